// AssetChecks: what the libraries are handed of a picture or a sound, worked out from its bytes.
// Each check prevents a failure seen on a library Debian ships (docs/DELIBERATE.md, "What the
// libraries are handed of an asset"); everything else is left to the library's own rules.
#pragma once

#include <cstddef>

namespace platform {

// Keeps, in place, the chunks that make a PNG picture's pixels (IHDR, PLTE, tRNS, IDAT, IEND)
// and drops every other, up to the end of the first IEND. Returns the size kept, or 0 when the
// bytes do not start with the PNG signature: SDL_image would otherwise pick a decoder by content.
std::size_t keepPixelChunks(unsigned char* bytes, std::size_t size);

// Rewrites a RIFF WAVE sound in place as its format chunk and its data chunk alone, each where
// every SDL looks for it, after checking that SDL 1.2 converts such a format safely. Returns the
// size kept, or 0 with `why` set.
std::size_t keepSoundChunks(unsigned char* bytes, std::size_t size, const char*& why);

}  // namespace platform
