// FirstFrame: preloaded into a program, reports the time from the program's load to its
// first SDL_Flip on stderr and ends the process there. Used by bench/process-figures.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace {
const auto loadedAt = std::chrono::steady_clock::now();
}

extern "C" int SDL_Flip(SDL_Surface* screen) {
    using Flip = int (*)(SDL_Surface*);
    static const Flip real = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    const int result = real(screen);
    const auto took = std::chrono::steady_clock::now() - loadedAt;
    std::fprintf(stderr, "first-frame-us %lld\n",
                 static_cast<long long>(
                     std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    _exit(0);
    return result;
}
