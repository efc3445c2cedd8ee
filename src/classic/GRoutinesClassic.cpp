// GRoutines, the classic edition's own part: its picture loading.
#include "classic/GRoutinesClassic.h"

#include <cstdlib>
#include <utility>

#include "GRoutines.h"

// An empty path ends the process here only (docs/DELIBERATE.md).
SDL_Surface* classic::LoadSurface(std::string path) {
    if (path.empty()) std::abort();
    return ::LoadSurface(std::move(path));
}
