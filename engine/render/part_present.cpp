/*
 * Picks one of two ways to show a rectangle at construction, SDL's window surface or GLX's
 * sub-buffer copy, and show() then follows that choice. If a GLX check fails, the members stay
 * null, usable() is false and show() does nothing.
 */
#include "engine/render/part_present.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "engine/render/gl_extensions.h"

namespace eng {

PartPresent::PartPresent(SDL_Window* window, bool onSurface) {
    if (onSurface) {
        surface_ = window;
        return;
    }
    SDL_SysWMinfo wm;
    // SDL_GetWindowWMInfo reads the version from the struct, so it must be filled in first.
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 ||
        !SDL_GL_GetCurrentContext())
        return;
    using Extensions = const char* (*)(Display*, int);
    auto display = reinterpret_cast<Display* (*)()>(SDL_GL_GetProcAddress("glXGetCurrentDisplay"));
    auto drawable = reinterpret_cast<Current>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
    auto extensions =
        reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    auto copy = reinterpret_cast<Copy>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    // A context made through EGL has no GLX display: nothing to copy with.
    Display* d = display ? display() : nullptr;
    if (!d || d != wm.info.x11.display || !drawable || !drawable() || !extensions || !copy) return;
    // A non-null function address does not prove support; the extension list does.
    if (!extensionListed(extensions(d, DefaultScreen(d)), "GLX_MESA_copy_sub_buffer")) return;
    display_ = d;
    drawable_ = drawable;
    copy_ = copy;
}

// The drawable is asked for on each GL call, so the window's context must be current. With
// windowHeight 600, y 10 and h 20, GL's y is 570.
void PartPresent::show(int x, int y, int w, int h, int windowHeight) const {
    if (surface_) {
        const SDL_Rect part{x, y, w, h};
        SDL_UpdateWindowSurfaceRects(surface_, &part, 1);
        return;
    }
    if (!copy_) return;
    // GL counts rows from the bottom.
    copy_(display_, drawable_(), x, windowHeight - (y + h), w, h);
}

}  // namespace eng
