// The floor a start is measured against: SDL with a software renderer, the CJK font opened and
// one line drawn, then exit.
#include <SDL.h>
#include <SDL_ttf.h>

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 32);
    if (!renderer || !font) return 1;
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "奶茶 Milk Tea", {0, 0, 0, 255});
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, text);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, tex, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(tex);
    SDL_FreeSurface(text);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
