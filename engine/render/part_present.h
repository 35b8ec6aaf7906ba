// Shows one rectangle of a GL window's back buffer without swapping, where the driver offers
// that (GLX's copy-sub-buffer extension): the rest of the window keeps what it shows, so a
// frame that changed a strip costs a strip, not a whole window's copy.
#pragma once

struct SDL_Window;
struct _XDisplay;

namespace eng {

class PartPresent {
public:
    // Looks the extension up for the window's current GL context (made by its renderer).
    explicit PartPresent(SDL_Window* window);
    bool usable() const { return copy_ != nullptr; }
    // The rectangle in pixels from the top-left of a window that many pixels tall; what was
    // drawn to the back buffer is sent to the driver first.
    void show(int x, int y, int w, int h, int windowHeight) const;

private:
    using Copy = void (*)(_XDisplay* display, unsigned long drawable, int x, int y, int w, int h);
    using Current = unsigned long (*)();
    Copy copy_ = nullptr;
    Current drawable_ = nullptr;
    _XDisplay* display_ = nullptr;
};

}  // namespace eng
