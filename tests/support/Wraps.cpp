// Wraps: stand-ins for a few library calls, linked with -Wl,--wrap.
#include "Wraps.h"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace ttt_test::wraps {
bool failTtfInit = false;
bool quitAfterVideoMode = false;
int videoModeCalls = 0;
int mixOpenAudioCalls = 0;
int mixOpenAudioArgs[4] = {};
int imgLoadCalls = 0;
bool reportImgLoad = false;
Uint32 ticks = 0;
}  // namespace ttt_test::wraps

using namespace ttt_test::wraps;

extern "C" {
int __real_TTF_Init();
SDL_Surface* __real_SDL_SetVideoMode(int, int, int, Uint32);
int __real_Mix_OpenAudio(int, Uint16, int, int);
SDL_Surface* __real_IMG_LoadTyped_RW(SDL_RWops*, int, char*);

int __wrap_TTF_Init() {
    if (failTtfInit) {
        // Leaves a known text for a caller that reports the failure through SDL_GetError.
        SDL_SetError("forced");
        return -1;
    }
    return __real_TTF_Init();
}

SDL_Surface* __wrap_SDL_SetVideoMode(int w, int h, int bpp, Uint32 flags) {
    ++videoModeCalls;
    SDL_Surface* s = __real_SDL_SetVideoMode(w, h, bpp, flags);
    // Queued only once a window exists, so a program that then polls for events finds the close
    // request waiting.
    if (s != nullptr && quitAfterVideoMode) {
        SDL_Event quit;
        SDL_memset(&quit, 0, sizeof quit);
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    return s;
}

int __wrap_Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunk) {
    ++mixOpenAudioCalls;
    // Recorded before the real call, so they are there even if it fails; a later call overwrites
    // them.
    mixOpenAudioArgs[0] = frequency;
    mixOpenAudioArgs[1] = format;
    mixOpenAudioArgs[2] = channels;
    mixOpenAudioArgs[3] = chunk;
    return __real_Mix_OpenAudio(frequency, format, channels, chunk);
}

SDL_Surface* __wrap_IMG_LoadTyped_RW(SDL_RWops* src, int freesrc, char* type) {
    ++imgLoadCalls;
    if (reportImgLoad) std::fputs("IMG_LoadTyped_RW called\n", stderr);
    return __real_IMG_LoadTyped_RW(src, freesrc, type);
}

// Time stands still until a test changes ticks, so timing does not depend on the machine's speed.
Uint32 __wrap_SDL_GetTicks() {
    return ticks;
}
}
