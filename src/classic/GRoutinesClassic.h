// GRoutines, the classic edition's own part: its picture loading.
#pragma once

#include <SDL.h>

#include <string>

namespace classic {
// The classic edition treats an empty path as a programming error and aborts.
SDL_Surface* LoadSurface(std::string path);
}  // namespace classic
