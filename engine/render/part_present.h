// Shows one rectangle of what a window's renderer drew, leaving the rest of the window as it
// shows: a frame that changed a strip costs a strip, not a whole window's copy. A GL window
// needs the driver's copy of a part of its back buffer (GLX's copy-sub-buffer extension); a
// software renderer draws into the window's own surface, which keeps its pixels and updates
// any rectangle of them.
#pragma once

struct SDL_Window;
struct _XDisplay;

namespace eng {

class PartPresent {
public:
    // onSurface: the window's renderer is SDL's software one, drawing into the window's surface.
    // Otherwise the extension is looked up for the window's current GL context (its renderer's).
    PartPresent(SDL_Window* window, bool onSurface);
    bool usable() const { return surface_ != nullptr || copy_ != nullptr; }
    // The rectangle in pixels from the top-left of a window that many pixels tall; what was
    // drawn must have been sent on to the target first.
    void show(int x, int y, int w, int h, int windowHeight) const;

private:
    using Copy = void (*)(_XDisplay* display, unsigned long drawable, int x, int y, int w, int h);
    using Current = unsigned long (*)();
    SDL_Window* surface_ = nullptr;  // the window whose surface is updated
    Copy copy_ = nullptr;
    Current drawable_ = nullptr;
    _XDisplay* display_ = nullptr;
};

}  // namespace eng
