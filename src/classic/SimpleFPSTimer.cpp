// SimpleFPSTimer: a millisecond stopwatch over SDL's tick count.
#include "classic/SimpleFPSTimer.h"

void SimpleFPSTimer::Start() {
    isStarted = true;
    isPaused = false;
    startedAt = SDL_GetTicks();
}

void SimpleFPSTimer::Stop() {
    isStarted = false;
    isPaused = false;
}

void SimpleFPSTimer::Pause() {
    if (!isStarted || isPaused) return;
    isPaused = true;
    elapsedAtPause = SDL_GetTicks() - startedAt;
}

// Moving the start forward by the pause leaves the paused interval uncounted.
void SimpleFPSTimer::Unpause() {
    if (!isPaused) return;
    isPaused = false;
    startedAt = SDL_GetTicks() - elapsedAtPause;
    elapsedAtPause = 0;
}

Uint32 SimpleFPSTimer::Ticks() {
    if (!isStarted) return 0;
    if (isPaused) return elapsedAtPause;
    return SDL_GetTicks() - startedAt;
}
