#include <SDL.h>

#include <mutex>

#include "engine/system/system.h"

namespace eng::system {

namespace {
// Stands in for the desktop clipboard while SDL has no video subsystem.
std::mutex gMutex;
std::string gLocal;
}  // namespace

void setClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0) return;
    std::lock_guard lock(gMutex);
    gLocal = text;
}

std::string clipboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
    std::lock_guard lock(gMutex);
    return gLocal;
}

}  // namespace eng::system
