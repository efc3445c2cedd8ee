// Counting: surfaces handed to the game and freed by it.
#include "Counting.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace ttt_bench {
// Both totals only ever grow, so a reader takes the difference across the work it measures, as
// countSurfaces in Bench.cpp does. They are plain longs without locking, which suits calls from
// one thread.
long surfacesMade = 0;
long surfacesFreed = 0;
}  // namespace ttt_bench

using ttt_bench::surfacesFreed;
using ttt_bench::surfacesMade;

namespace {
// A null result means the load or render failed and left nothing to free, so counting it would
// upset the balance of made against freed.
SDL_Surface* counted(SDL_Surface* s) {
    if (s != nullptr) ++surfacesMade;
    return s;
}
}  // namespace

extern "C" {
SDL_Surface* __real_TTF_RenderText_Solid(TTF_Font*, const char*, SDL_Color);
SDL_Surface* __real_TTF_RenderText_Shaded(TTF_Font*, const char*, SDL_Color, SDL_Color);
SDL_Surface* __real_TTF_RenderText_Blended(TTF_Font*, const char*, SDL_Color);
SDL_Surface* __real_IMG_Load(const char*);
SDL_Surface* __real_IMG_LoadTyped_RW(SDL_RWops*, int, char*);
SDL_Surface* __real_SDL_DisplayFormat(SDL_Surface*);
void __real_SDL_FreeSurface(SDL_Surface*);

SDL_Surface* __wrap_TTF_RenderText_Solid(TTF_Font* f, const char* t, SDL_Color c) {
    return counted(__real_TTF_RenderText_Solid(f, t, c));
}
SDL_Surface* __wrap_TTF_RenderText_Shaded(TTF_Font* f, const char* t, SDL_Color c, SDL_Color b) {
    return counted(__real_TTF_RenderText_Shaded(f, t, c, b));
}
SDL_Surface* __wrap_TTF_RenderText_Blended(TTF_Font* f, const char* t, SDL_Color c) {
    return counted(__real_TTF_RenderText_Blended(f, t, c));
}
SDL_Surface* __wrap_IMG_Load(const char* file) {
    return counted(__real_IMG_Load(file));
}
SDL_Surface* __wrap_IMG_LoadTyped_RW(SDL_RWops* stream, int freesrc, char* type) {
    return counted(__real_IMG_LoadTyped_RW(stream, freesrc, type));
}
SDL_Surface* __wrap_SDL_DisplayFormat(SDL_Surface* s) {
    return counted(__real_SDL_DisplayFormat(s));
}
void __wrap_SDL_FreeSurface(SDL_Surface* s) {
    // SDL keeps its own display surface; freeing it is a no-op and not counted.
    if (s != nullptr && s != SDL_GetVideoSurface()) ++surfacesFreed;
    __real_SDL_FreeSurface(s);
}
}
