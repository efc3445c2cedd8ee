// SimpleFPSTimer: a millisecond stopwatch over SDL's tick count. Carried, never used
// (docs/DELIBERATE.md, "The frame timer that nothing calls").
#pragma once

#include <SDL.h>

class SimpleFPSTimer {
  public:
    SimpleFPSTimer() : startedAt(0), elapsedAtPause(0), isPaused(false), isStarted(false) {}

    void Start();
    void Stop();
    void Pause();
    void Unpause();
    // Elapsed milliseconds: 0 when stopped, frozen while paused.
    Uint32 Ticks();

  private:
    Uint32 startedAt;
    Uint32 elapsedAtPause;
    bool isPaused;
    bool isStarted;
};
