// The PNG chunk walk as the web build compiles it, where size_t has 32 bits: a chunk whose
// declared length runs past the end of the file, up to the largest a length can be, ends the walk
// with the signature alone kept. Prints each case and exits 1 on a wrong size; a walk that wraps
// never ends, which the caller's timeout shows.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/AssetChecks.h"

int main() {
    const std::uint32_t lengths[] = {0xFFFFFFF4u, 0xFFFFFFF5u, 0xFFFFFFFFu, 0x7FFFFFFFu, 13u};
    int failed = 0;
    for (std::uint32_t length : lengths) {
        unsigned char bytes[8 + 12 + 4] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        for (int i = 0; i < 4; ++i)
            bytes[8 + i] = static_cast<unsigned char>(length >> (24 - 8 * i));
        std::memcpy(bytes + 12, "tEXt", 4);
        const std::size_t kept = platform::keepPixelChunks(bytes, sizeof bytes);
        std::printf("length %#x: kept %zu of %zu (size_t of %zu bits)\n", unsigned(length), kept,
                    sizeof bytes, 8 * sizeof(std::size_t));
        if (kept != 8) failed = 1;
    }
    return failed;
}
