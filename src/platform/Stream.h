// Stream: a stream over bytes in memory that it owns, made the way each platform's SDL makes
// streams of the program's own.
#pragma once

#include <SDL.h>

#include <cstddef>

namespace platform {

// A stream over the `size` bytes at `bytes` (from std::malloc), which it frees when it is closed.
// A read past the end leaves zeros in the rest of the reader's buffer. Null when it cannot be
// made; the bytes are then still the caller's. `name` is the file they came from: the web page
// tells its players what the game shows by the pictures' names.
SDL_RWops* memoryStream(unsigned char* bytes, std::size_t size, const char* name);

}  // namespace platform
