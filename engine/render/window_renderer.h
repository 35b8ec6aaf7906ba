// Which SDL renderer draws a window.
#pragma once

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

enum class WindowRenderer {
    Auto,      // GL where the device rasterises it, else software on the window's own pixels
    Gpu,       // SDL's accelerated renderer (software only when none can be made)
    Software,  // SDL's software renderer drawing straight into the window's surface
};

// Makes the renderer chosen for the window; null when none can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, WindowRenderer choice, bool vsync);

}  // namespace eng
