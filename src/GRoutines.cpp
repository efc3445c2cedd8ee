// GRoutines: loading pictures, filling and blitting surfaces.
#include "GRoutines.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "platform/AssetFiles.h"

SDL_Surface* LoadSurface(std::string path) {
    // A file the library must not be handed is refused like a file it could not load. A missing
    // one is said to be missing in the library's own words, and never handed to it.
    const assets::FileLook file = assets::readRegularFile(path.c_str());
    std::string why = file.look == assets::Look::Read ? assets::pngProblem(file.bytes) : file.why;
    assets::DecoderPng picture;
    if (file.look == assets::Look::Read && why.empty()) {
        picture = assets::pngForDecoder(file.bytes);
        why = picture.why;
    }
    if (!why.empty()) {
        SDL_SetError("Refused %s: %s", path.c_str(), why.c_str());
        std::fprintf(stderr, "%s", SDL_GetError());
        return nullptr;
    }
    SDL_Surface* loaded = nullptr;
    if (file.look == assets::Look::Missing) {
        SDL_SetError("%s", assets::missingFileText(path).c_str());
    } else {
        // Decoded from the very bytes that were checked, by the PNG loader alone: the file is
        // not opened again, so it cannot be swapped for another in between.
        SDL_RWops* stream =
            SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
        loaded = stream != nullptr ? IMG_LoadPNG_RW(stream) : nullptr;
        // Closed, not merely freed: under sdl12-compat the stream holds one of SDL 2's.
        if (stream != nullptr) SDL_RWclose(stream);
    }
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

// An empty path ends the process here only (docs/DELIBERATE.md).
SDL_Surface* classic::LoadSurface(std::string path) {
    if (path.empty()) std::abort();
    return ::LoadSurface(std::move(path));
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
