#include "engine/render/part_present.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>
#include <string_view>

namespace eng {

namespace {

// A name in a space-separated extension list.
bool listed(const char* list, std::string_view name) {
    if (!list) return false;
    std::string_view all(list);
    for (std::size_t at = all.find(name); at != std::string_view::npos;
         at = all.find(name, at + 1)) {
        const bool starts = at == 0 || all[at - 1] == ' ';
        const std::size_t end = at + name.size();
        if (starts && (end == all.size() || all[end] == ' ')) return true;
    }
    return false;
}

}  // namespace

PartPresent::PartPresent(SDL_Window* window) {
    SDL_SysWMinfo wm;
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
    if (!listed(extensions(d, DefaultScreen(d)), "GLX_MESA_copy_sub_buffer")) return;
    display_ = d;
    drawable_ = drawable;
    copy_ = copy;
}

void PartPresent::show(int x, int y, int w, int h, int windowHeight) const {
    if (!copy_) return;
    // GL counts rows from the bottom.
    copy_(display_, drawable_(), x, windowHeight - (y + h), w, h);
}

}  // namespace eng
