// Wraps: stand-ins for a few library calls, linked with -Wl,--wrap so a test can force a
// failure the real libraries cannot be made to produce, or drive the clock.
#pragma once

#include <SDL.h>

namespace ttt_test::wraps {
extern bool failTtfInit;         // TTF_Init returns -1 with the error text "forced"
extern bool quitAfterVideoMode;  // a close request is queued as soon as the window is open
extern int videoModeCalls;
extern int mixOpenAudioCalls;
extern int mixOpenAudioArgs[4];  // frequency, format, channels, chunk of the last call
extern int imgLoadCalls;
extern bool reportImgLoad;  // IMG_LoadTyped_RW says on stderr that it was called
extern Uint32 ticks;        // what SDL_GetTicks answers
}  // namespace ttt_test::wraps
