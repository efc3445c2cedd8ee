// GRoutines: loading pictures, filling and blitting surfaces.
#include "GRoutines.h"

#include <SDL_image.h>

#include <cstdio>

#include "platform/Platform.h"

SDL_Surface* LoadSurface(std::string path) {
    // Opened by our own checks, so that a FIFO cannot block the start and only the PNG decoder
    // is ever reached; their refusal, or the library's words for a missing file, is the error.
    static char png[] = "PNG";
    SDL_RWops* file = platform::openPicture(path.c_str());
    SDL_Surface* loaded = file != nullptr ? IMG_LoadTyped_RW(file, 1, png) : nullptr;
    if (loaded == nullptr) {
        // Bare text, no newline: several failures in a row read as one line.
        std::fprintf(stderr, "%s", SDL_GetError());
        return nullptr;
    }
    // SDL 1.2 reads the display inside SDL_DisplayFormat without checking that there is one;
    // with no display the conversion simply fails.
    SDL_Surface* converted = SDL_GetVideoSurface() != nullptr ? SDL_DisplayFormat(loaded) : nullptr;
    SDL_FreeSurface(loaded);
    return converted;
}

void FillWholeRect(SDL_Surface* surface, SDL_Color colour) {
    const Uint32 pixel = SDL_MapRGB(surface->format, colour.r, colour.g, colour.b);
    SDL_FillRect(surface, &surface->clip_rect, pixel);
}

// The clip is taken and never used (docs/DELIBERATE.md, "Parameters taken and unused").
void PlaceSurface(short x, short y, SDL_Surface* source, SDL_Surface* destination,
                  SDL_Rect* /*clip*/) {
    if (source == nullptr || destination == nullptr) return;
    SDL_Rect at;
    at.x = x;
    at.y = y;
    at.w = 0;
    at.h = 0;
    SDL_BlitSurface(source, nullptr, destination, &at);
}
