// AssetFiles: the checks an asset file passes before any library opens it. Only regular files
// are opened, and pictures and sounds whose structure a library is known to mishandle (an
// endless loop in libpng, a stack overrun in SDL 1.2's audio conversion) are refused first.
#pragma once

#include <cstddef>
#include <string>

namespace assets {

// The largest picture accepted, in pixels a side; the board is 470 x 360.
constexpr unsigned long kMaxPictureSide = 4096;
// The largest asset file read for checking; ours are a few kilobytes.
constexpr long kMaxFileBytes = 16L * 1024 * 1024;

// What became of a look at a file.
enum class Look {
    Missing,  // nothing there (ENOENT, ENOTDIR): no library is handed it
    Refused,  // there, or not to be looked at, and not to be opened: `why` says why
    Read,     // a regular file, read
};

struct FileLook {
    Look look;
    std::string bytes;  // the file, when read
    std::string why;    // the reason, when refused
};

// Opens `path` for reading when it is a regular file of at most kMaxFileBytes, without opening
// anything else: a FIFO would block the open for ever, a device could be anything. `fd` is the
// open descriptor when `look` is Read, and -1 otherwise.
struct OpenedFile {
    Look look;
    int fd;
    std::string why;  // the reason, when refused
};
OpenedFile openRegularFile(const char* path);

// Looks at `path` as openRegularFile does, and reads it when it is a regular file.
FileLook readRegularFile(const char* path);

// What SDL's own open says of `path` when nothing is there, asked of SDL for a path that cannot
// exist rather than for `path`, which a library must not open unchecked.
std::string missingFileText(const std::string& path);

// Why these bytes are not a PNG file SDL_image's PNG loader can be given safely, or "" when
// they are. The game's pictures are PNG files: anything else is refused, for SDL_image would
// otherwise guess the format from the content and decode XPM, XCF, PCX, GIF and more, whose
// readers crash, allocate gigabytes or never finish on a few hostile bytes.
std::string pngProblem(const std::string& bytes);

// The PNG file as the picture loader is handed it: the chunks that make its pixels (IHDR,
// PLTE, tRNS, IDAT, IEND), their CRCs checked, and nothing else. Every other chunk is left out:
// none changes a pixel as SDL_image decodes, yet libpng inflates each compressed text (up to
// 8 MB each, however many) and writes a warning on standard error for each bad one (a million
// bad gAMA chunks made 33 MB of them per load). What libpng would ignore with a warning is left
// out too (a tRNS that does not fit, a palette in a picture without one, IDAT chunks after
// others, data in IEND), and what it would refuse is refused here, with `why` saying why.
// Needs bytes that pngProblem passed.
struct DecoderPng {
    std::string bytes;
    std::string why;  // "" unless refused
};
DecoderPng pngForDecoder(const std::string& bytes);

// The WAV loaders a sound may reach: SDL 1.2.15's own, or SDL 2's, to which sdl12-compat hands
// it (SDL 3's, under sdl2-compat, walks the chunks as SDL 2's does).
enum class WavLoader { Sdl12, Sdl2 };

// Where a loader takes the format and the data chunk of a RIFF WAVE file from: each chunk's
// offset, or std::string::npos for both when its walk of the chunk list fails, so that the
// loader refuses the file itself. Whether the format chunk is whole is the caller's to check.
struct WavChunks {
    std::size_t format = std::string::npos;
    std::size_t data = std::string::npos;
    bool operator==(const WavChunks& other) const {
        return format == other.format && data == other.data;
    }
};
WavChunks wavChunks(const std::string& bytes, WavLoader loader);

// Why these bytes are not a WAV file of a kind SDL 1.2 converts safely (PCM or ADPCM, 1 or 2
// channels, a sane rate and block size), or "" when they are. The chunks looked at are the
// ones both loaders would use: a file they would read differently is refused.
std::string wavProblem(const std::string& bytes);

}  // namespace assets
