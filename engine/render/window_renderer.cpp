#include "engine/render/window_renderer.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl_probe.h"

namespace eng {

namespace {

// GL drawn by the CPU costs more than SDL's own software drawing and holds the driver's tens of
// megabytes besides; only the X display's driver can be asked here.
bool glRasterisedByTheCpu() {
    const char* video = SDL_GetCurrentVideoDriver();
    if (!video || std::strcmp(video, "x11") != 0) return false;
    return askGlAcceleration() == GlAcceleration::Unaccelerated;
}

SDL_Renderer* softwareRenderer(SDL_Window* window) {
    // Straight into the window's own surface, which keeps its pixels from frame to frame; SDL
    // would otherwise stream that surface through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window, WindowRenderer choice, bool vsync) {
    bool software = choice == WindowRenderer::Software;
    if (choice == WindowRenderer::Auto && glRasterisedByTheCpu()) {
        log::info("GL here is drawn by the CPU: the window draws with the software renderer");
        software = true;
    }
    if (!software) {
        const Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
    }
    return softwareRenderer(window);
}

}  // namespace eng
