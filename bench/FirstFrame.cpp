// FirstFrame: preloaded into a program, reports the time to its first SDL_Flip on stderr and
// ends the process there. The time counts from the exec when the program was started through
// exec-at (TTT_EXEC_AT_NS), else from the moment this probe was loaded. Used by
// bench/process-figures.
#include <SDL.h>
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

long long monotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

const long long loadedAt = monotonicNs();

}  // namespace

extern "C" int SDL_Flip(SDL_Surface* screen) {
    using Flip = int (*)(SDL_Surface*);
    static const Flip real = reinterpret_cast<Flip>(dlsym(RTLD_NEXT, "SDL_Flip"));
    const int result = real(screen);
    const char* execAt = std::getenv("TTT_EXEC_AT_NS");
    const long long from = execAt != nullptr ? std::atoll(execAt) : loadedAt;
    std::fprintf(stderr, "first-frame-us %lld\n", (monotonicNs() - from) / 1000);
    _exit(0);
    return result;
}
