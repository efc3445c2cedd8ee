// Stream: the emulation's streams are its own records, found by number, so the stream over our
// bytes is one of web/library_ttt.js's, which frees them when it is closed.
#include "platform/Stream.h"

extern "C" SDL_RWops* TTT_RWFromOwnedMem(unsigned char* bytes, int size, const char* name);

namespace platform {

SDL_RWops* memoryStream(unsigned char* bytes, std::size_t size, const char* name) {
    return TTT_RWFromOwnedMem(bytes, static_cast<int>(size), name);
}

}  // namespace platform
