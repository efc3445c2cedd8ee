// AssetChecks: what the libraries are handed of a picture or a sound.
#include "platform/AssetChecks.h"

#include <cstdint>
#include <cstring>

namespace platform {

namespace {

std::uint32_t bigEndian32(const unsigned char* b) {
    return (std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) |
           std::uint32_t(b[3]);
}

std::uint32_t littleEndian32(const unsigned char* b) {
    return std::uint32_t(b[0]) | (std::uint32_t(b[1]) << 8) | (std::uint32_t(b[2]) << 16) |
           (std::uint32_t(b[3]) << 24);
}

unsigned littleEndian16(const unsigned char* b) {
    return unsigned(b[0]) | (unsigned(b[1]) << 8);
}

void putLittleEndian32(unsigned char* b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}

bool is(const unsigned char* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

}  // namespace

std::size_t keepPixelChunks(unsigned char* bytes, std::size_t size) {
    if (size < sizeof kPngSignature || std::memcmp(bytes, kPngSignature, 8) != 0) return 0;
    std::size_t kept = sizeof kPngSignature;
    // A chunk cut short by the end of the file is left out: libpng, handed one, read on past the
    // end for ever. The decoder then meets the end of the stream, which it refuses.
    for (std::size_t at = kept; size - at >= 12;) {
        // Compared with what is left before anything is added: with a 32-bit size_t, 12 plus a
        // length near 2^32 wraps to a small number and the walk stops advancing.
        const std::uint32_t length = bigEndian32(bytes + at);
        if (length > size - at - 12) break;
        const std::size_t whole = 12 + std::size_t(length);
        const unsigned char* type = bytes + at + 4;
        if (is(type, "IHDR") || is(type, "PLTE") || is(type, "tRNS") || is(type, "IDAT") ||
            is(type, "IEND")) {
            std::memmove(bytes + kept, bytes + at, whole);
            kept += whole;
        }
        if (is(type, "IEND")) break;
        at += whole;
    }
    return kept;
}

namespace {

// Why SDL 1.2 cannot be handed this format chunk, or null when it can.
const char* formatProblem(const unsigned char* f, std::uint32_t length) {
    if (length < 16) return "WAVE format chunk too short";
    const unsigned format = littleEndian16(f);
    const unsigned channels = littleEndian16(f + 2);
    const std::uint32_t rate = littleEndian32(f + 4);
    const unsigned blockAlign = littleEndian16(f + 12);
    const unsigned bits = littleEndian16(f + 14);
    // No channels, or more than the device's two: SDL 1.2.15 overran its stack converting them.
    if (channels != 1 && channels != 2) return "WAVE sound has neither 1 nor 2 channels";
    // SDL 1.2 converts rates by repeated doubling and halving into a fixed list of steps; a
    // rate far from the device's overran it and jumped to a wild address.
    if (rate < 8000 || rate > 96000) return "WAVE sample rate out of range";
    // PCM and any other encoding are the library's to take or refuse: both SDLs refuse what they
    // cannot play (24-bit, floating point) and play PCM blocks of any size.
    switch (format) {
        case 2:       // Microsoft ADPCM: a block header of 7 bytes a channel, then samples
        case 0x11: {  // IMA ADPCM: a block header of 4 bytes a channel, then samples
            // SDL 1.2.15 divides by the block size, and decodes as many samples from each
            // block as the format chunk says, its coefficient pairs read from there too.
            if (bits != 4) return "WAVE ADPCM samples not 4 bits";
            const unsigned header = (format == 2 ? 7u : 4u) * channels;
            if (blockAlign <= header) return "WAVE ADPCM block size too small";
            const std::uint32_t needed = format == 2 ? 16 + 6 + 7 * 4 : 16 + 4;
            if (length < needed) return "WAVE ADPCM format chunk too short";
            const unsigned perBlock = littleEndian16(f + 18);
            const unsigned fits = (blockAlign - header) * 2 / channels + (format == 2 ? 2 : 1);
            if (perBlock == 0 || perBlock > fits)
                return "WAVE ADPCM block size does not fit its samples";
            return nullptr;
        }
        default:
            return nullptr;
    }
}

}  // namespace

std::size_t keepSoundChunks(unsigned char* bytes, std::size_t size, const char*& why) {
    why = nullptr;
    if (size < 12 || !is(bytes, "RIFF") || !is(bytes + 8, "WAVE")) {
        why = "not a RIFF WAVE file";
        return 0;
    }
    // The chunks as the format lays them out, each padded to an even length. SDL 1.2.15 and
    // SDL 2 walk them by different rules, so each is handed only these two, one after the other.
    std::size_t format = 0, formatLength = 0, data = 0, dataLength = 0;
    for (std::size_t at = 12; at + 8 <= size && data == 0;) {
        const std::size_t length = littleEndian32(bytes + at + 4);
        const std::size_t present = size - at - 8;
        if (format == 0 && is(bytes + at, "fmt ")) {
            if (length > present) break;
            format = at;
            formatLength = length;
        } else if (format != 0 && is(bytes + at, "data")) {
            data = at;
            dataLength = length < present ? length : present;
        }
        if (length > present) break;
        at += 8 + length + (length & 1);
    }
    if (format == 0 || data == 0 || dataLength == 0) {
        why = "WAVE format or data chunk missing or cut short";
        return 0;
    }
    why = formatProblem(bytes + format + 8, static_cast<std::uint32_t>(formatLength));
    if (why != nullptr) return 0;
    // Moved to the front, in order: each lands at or before where it was. The format chunk keeps
    // an even length (its pad byte counted in), since SDL 1.2.15 skips no pad byte.
    const std::size_t paddedFormat = formatLength + (formatLength & 1);
    std::memmove(bytes + 12, bytes + format, 8 + formatLength);
    if (paddedFormat != formatLength) bytes[12 + 8 + formatLength] = 0;
    putLittleEndian32(bytes + 16, static_cast<std::uint32_t>(paddedFormat));
    const std::size_t out = 12 + 8 + paddedFormat;
    std::memmove(bytes + out, bytes + data, 8 + dataLength);
    putLittleEndian32(bytes + out + 4, static_cast<std::uint32_t>(dataLength));
    const std::size_t total = out + 8 + dataLength;
    putLittleEndian32(bytes + 4, static_cast<std::uint32_t>(total - 8));
    return total;
}

}  // namespace platform
