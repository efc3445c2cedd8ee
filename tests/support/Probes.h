// Probes: what the SDL 1.2 in use (SDL 1.2.15 itself, or sdl12-compat on SDL 2) says or does,
// asked at run time, where the two differ only in wording or in a limit of a driver.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ttt_probe {

// True when the SDL 1.2 in use is sdl12-compat (it reports versions from 1.2.50 up).
bool isSdl12Compat();

// True when SDL_Init fails as a whole for want of the named audio driver. SDL 1.2.15 starts
// without the audio subsystem; SDL 2 refuses to start.
bool sdlInitFailsWithAudioDriver(const char* driver);

// What SDL's disk audio driver writes on standard error when it opens a device writing to `file`.
std::string diskAudioNotice(const std::string& file);

// True when frames that a program hands to SDL's disk audio driver at 22050 Hz, signed 16-bit
// stereo, reach its file unchanged. sdl12-compat's reach it resampled.
bool diskAudioKeepsSamples();

// The samples of a WAV file as the library converts them for a device of 22050 Hz, signed
// 16-bit little-endian, stereo: what the mixer plays of it at full volume.
std::vector<int16_t> convertedForDevice(const std::string& wavPath);

// The environment of a start without a display: no SDL_VIDEODRIVER, no WAYLAND_DISPLAY, and a
// DISPLAY where no X server runs; TERM set, so that a text-mode driver can start.
void setDeadDisplayEnvironment();
// The video driver SDL starts in that environment, or "" when it starts none. SDL 1.2.15 falls
// back to its text-mode driver caca, SDL 2 under sdl12-compat to offscreen.
std::string fallbackVideoDriver();

// True when the library can build a cursor on the video driver in use (SDL 2's dummy driver,
// under sdl12-compat, cannot). Needs the video subsystem started.
bool canCreateCursors();

}  // namespace ttt_probe
