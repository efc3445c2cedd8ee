// Platform: all the game uses of our own layer between it and the system. Behind this header
// stand one implementation for Linux (src/platform/linux), one for the web (src/platform/web)
// and one for Windows (src/platform/windows); what more than one of them uses is in src/platform
// itself, and what Linux and the web share in src/platform/posix.
#pragma once

#include <SDL.h>

// ---- The process entry --------------------------------------------------------------------
// SDL 1.2 on Linux brings no start-up code of its own, and its start-up code on Windows writes
// the program's messages into files beside it, so each program defines this and our entry calls
// it, then ends the process with its result. The entry also turns SIGINT and SIGTERM (on
// Windows, a console's Ctrl-C and Ctrl-Break) into the quit event.
extern "C" int SDL_main(int argc, char* argv[]);

namespace platform {

// Each program names the id of its desktop entry, which the entry hands SDL, where the player
// has not set one, as the window's class on X11 and its app id on Wayland: docks and task
// switchers then show the entry's name and icon for the window.
extern const char kDesktopId[];

// ---- Asset files --------------------------------------------------------------------------
// The largest asset file read; ours are a few kilobytes.
constexpr long kMaxAssetBytes = 16L * 1024 * 1024;

// The file at `path` as a stream for a library to read and close: a regular file of at most
// kMaxAssetBytes, opened without blocking and close-on-exec (in binary; on Windows never a
// device), and read whole; a link is followed. Null when there is no such file, with SDL's
// error set to SDL 1.2's words for a missing file ("Couldn't open PATH"), or to
// "Refused PATH: REASON" for a file that is there and must not be read.
SDL_RWops* openAsset(const char* path);
// The same for a PNG picture: anything else is refused, and only the chunks that make its pixels
// are in the stream.
SDL_RWops* openPicture(const char* path);
// The same for a WAV sound: refused unless SDL 1.2 converts its format safely, and only its
// format and data chunks are in the stream.
SDL_RWops* openSound(const char* path);

// ---- Video --------------------------------------------------------------------------------
// The name of the video driver SDL fell back to for want of a display, one that shows no window
// (text in the terminal, or nothing at all), copied into `name`; null when the driver shows a
// window or the user chose it with SDL_VIDEODRIVER.
const char* windowlessVideoDriver(char (&name)[32]);
// True in a Wayland session: WAYLAND_DISPLAY names a display.
bool waylandSession();
// Stops SDL's video, and with it the event queue, so that no quit is posted into the queue while
// it goes.
void stopVideo();

}  // namespace platform
