// AssetFiles: the checks an asset file passes before any library opens it.
#include "AssetFiles.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace assets {

namespace {

std::uint32_t bigEndian32(const std::string& b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) |
           (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

std::uint32_t littleEndian32(const std::string& b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 3])) << 24);
}

unsigned littleEndian16(const std::string& b, std::size_t at) {
    return unsigned(std::uint8_t(b[at])) | (unsigned(std::uint8_t(b[at + 1])) << 8);
}

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";

}  // namespace

namespace {

// Only a path that is not there is missing; any other failure (a lease held on the file, no
// descriptor left, a loop of links, no permission) is a refusal with its reason.
OpenedFile failed(int error) {
    if (error == ENOENT || error == ENOTDIR) return {Look::Missing, -1, ""};
    std::string why = std::strerror(error);
    if (!why.empty() && why[0] >= 'A' && why[0] <= 'Z') why[0] = char(why[0] - 'A' + 'a');
    return {Look::Refused, -1, why};
}

}  // namespace

OpenedFile openRegularFile(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0) return failed(errno);
    if (!S_ISREG(st.st_mode)) return {Look::Refused, -1, "not a regular file"};
    if (st.st_size > kMaxFileBytes) return {Look::Refused, -1, "file too large"};
    // Non-blocking, and looked at again once open, in case the path changed in between.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(errno);
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFileBytes) {
        close(fd);
        return {Look::Refused, -1, S_ISREG(st.st_mode) ? "file too large" : "not a regular file"};
    }
    return {Look::Read, fd, ""};
}

std::string missingFileText(const std::string& path) {
    // An empty path the library refuses by its own check, opening nothing.
    if (path.empty()) {
        SDL_RWops* stream = SDL_RWFromFile("", "rb");
        if (stream != nullptr) SDL_RWclose(stream);
        return SDL_GetError();
    }
    // Otherwise the library's words for a path in an empty directory of our own, which cannot
    // be there, with the path put back: the same words, and no second look at the real path.
    const char* top = std::getenv("TMPDIR");
    std::string dir =
        std::string(top != nullptr && *top != '\0' ? top : "/tmp") + "/ttt-probe-XXXXXX";
    std::string text;
    if (mkdtemp(&dir[0]) != nullptr) {
        const std::string probe = dir + "/missing";
        SDL_RWops* stream = SDL_RWFromFile(probe.c_str(), "rb");
        if (stream == nullptr)
            text = SDL_GetError();
        else
            SDL_RWclose(stream);
        rmdir(dir.c_str());
        const std::size_t at = text.find(probe);
        text = at == std::string::npos ? "" : text.replace(at, probe.size(), path);
    }
    return text.empty() ? "Couldn't open " + path : text;
}

FileLook readRegularFile(const char* path) {
    const OpenedFile opened = openRegularFile(path);
    if (opened.look != Look::Read) return {opened.look, "", opened.why};
    const int fd = opened.fd;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (static_cast<long>(bytes.size()) > kMaxFileBytes) {
            close(fd);
            return {Look::Refused, "", "file too large"};
        }
    }
    close(fd);
    return {Look::Read, std::move(bytes), ""};
}

std::string pngProblem(const std::string& bytes) {
    const std::size_t signature = sizeof kPngSignature - 1;
    if (bytes.size() < signature || bytes.compare(0, signature, kPngSignature) != 0)
        return "not a PNG picture";
    // Every chunk: length, type, data, CRC. The first is IHDR; the last must be IEND.
    std::size_t at = signature;
    bool first = true;
    while (true) {
        const std::size_t remaining = bytes.size() - at;
        if (remaining == 0)
            return first ? "PNG file does not start with its header" : "PNG file has no IEND chunk";
        if (remaining < 8) return "PNG file ends inside a chunk";
        const std::uint32_t length = bigEndian32(bytes, at);
        if (length > 0x7FFFFFFFu || remaining < 12 || length > remaining - 12)
            return "PNG chunk runs past the end of the file";
        const std::string type = bytes.substr(at + 4, 4);
        if (first) {
            if (type != "IHDR" || length != 13) return "PNG file does not start with its header";
            const std::uint32_t width = bigEndian32(bytes, at + 8);
            const std::uint32_t height = bigEndian32(bytes, at + 12);
            if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
                return "PNG picture too large";
            first = false;
        }
        at += 12 + length;
        if (type == "IEND") return "";
    }
}

namespace {

// The PNG format's CRC-32, a byte at a time.
constexpr std::array<std::uint32_t, 256> crcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = crcTable();

std::uint32_t crc32(const std::string& b, std::size_t at, std::size_t count) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = at; i < at + count; ++i)
        c = kCrcTable[(c ^ std::uint8_t(b[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

DecoderPng pngForDecoder(const std::string& bytes) {
    const std::size_t signature = sizeof kPngSignature - 1;
    DecoderPng out{bytes.substr(0, signature), ""};
    const auto refused = [](const char* why) { return DecoderPng{"", why}; };
    // IHDR comes first (pngProblem saw to it); its colour type says which chunks fit. Fields
    // libpng would refuse, with a warning before its error, are refused here.
    const std::size_t fields = signature + 8;
    const unsigned depth = std::uint8_t(bytes[fields + 8]);
    const unsigned colourType = std::uint8_t(bytes[fields + 9]);
    const bool depthFits =
        (colourType == 0 &&
         (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
        (colourType == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
        ((colourType == 2 || colourType == 4 || colourType == 6) && (depth == 8 || depth == 16));
    if (!depthFits || bytes[fields + 10] != 0 || bytes[fields + 11] != 0 ||
        std::uint8_t(bytes[fields + 12]) > 1)
        return refused("PNG header invalid");
    enum class Idat { Before, Within, After } idat = Idat::Before;
    bool header = false, palette = false, transparency = false;
    unsigned colours = 0;
    // The chunk walk has been made by pngProblem: every length fits, and IEND ends it.
    for (std::size_t at = signature; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian32(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        const std::size_t whole = 12 + std::size_t(length);
        at += whole;
        const std::size_t start = at - whole;
        // A run of IDAT chunks ends at the first other chunk. The loader reads nothing after it
        // (libpng ignores any later IDAT, and SDL_image never asks for the chunks that follow),
        // so none of it is handed on, or looked at.
        if (type == "IDAT" && idat != Idat::After) {
            idat = Idat::Within;
        } else if (idat != Idat::Before) {
            idat = Idat::After;
            if (type != "IEND") continue;
        }
        for (char c : type)
            if (!letter(c)) return refused("PNG chunk type not four letters");
        const bool critical = type[0] >= 'A' && type[0] <= 'Z';
        const bool known =
            type == "IHDR" || type == "PLTE" || type == "tRNS" || type == "IDAT" || type == "IEND";
        if (critical && !known) return refused("PNG file has an unknown critical chunk");
        const bool intact = crc32(bytes, start + 4, 4 + length) == bigEndian32(bytes, at - 4);
        // IEND is never read by the loader, and written anew below.
        if (critical && !intact && type != "IEND") return refused("PNG chunk fails its CRC check");
        bool keep = false;
        if (type == "IHDR") {
            if (header) return refused("PNG file has a second header");
            header = keep = true;
        } else if (type == "PLTE") {
            // Only a palette picture uses one; libpng ignores it, or notes it, in the others.
            if (colourType == 3) {
                if (palette) return refused("PNG file has a second palette");
                if (length == 0 || length % 3 != 0 || length > 3 * 256)
                    return refused("PNG palette invalid");
                palette = keep = true;
                colours = length / 3;
            }
        } else if (type == "tRNS") {
            // As libpng takes it; one that does not fit it ignores with a warning.
            const bool fits = (colourType == 0 && length == 2) ||
                              (colourType == 2 && length == 6) ||
                              (colourType == 3 && palette && length > 0 && length <= colours);
            keep = intact && fits && !transparency;
            transparency = transparency || keep;
        } else if (type == "IDAT") {
            if (colourType == 3 && !palette) return refused("PNG palette missing");
            keep = true;
        } else if (type == "IEND") {
            // Empty and intact, as libpng would take it: its data it ignores, with a warning.
            out.bytes += std::string("\0\0\0\0IEND\xae\x42\x60\x82", 12);
            return out;
        }
        if (keep) out.bytes.append(bytes, start, whole);
    }
    return out;
}

namespace {

// SDL 1.2.15 takes the first chunk that is neither LIST nor fact for the format chunk, and the
// first "data" chunk after it for the data, with no pad byte after an odd length. It reads
// every chunk up to the data whole, and fails on an empty one, whose read of nothing fails.
WavChunks sdl12Chunks(const std::string& b) {
    // A RIFF length that reads "WAVE" passes for a file without its RIFF tag: the form type then
    // stands where the first chunk should, and the file fails.
    if (b.compare(4, 4, "WAVE") == 0) return {};
    WavChunks found;
    for (std::size_t at = 12; b.size() >= at + 8;) {
        const bool skipped = b.compare(at, 4, "LIST") == 0 || b.compare(at, 4, "fact") == 0;
        if (found.format == std::string::npos && b.compare(at, 4, "fmt ") == 0)
            found.format = at;
        else if (found.format == std::string::npos && !skipped)
            return {};
        const std::uint32_t length = littleEndian32(b, at + 4);
        if (length == 0 || length > b.size() - at - 8) return {};
        if (found.format != at && b.compare(at, 4, "data") == 0) {
            found.data = at;
            return found;
        }
        at += 8 + length;
    }
    return {};
}

// SDL 2 skips chunks of any kind, each padded to an even length, for as far as the RIFF length
// reaches (all the way when it is 0), and gives up after 10,000 of them. It takes the first
// format chunk, and the first data chunk, which must come after it; the data may run past the
// end of the file. Its hints can only make it stop sooner or look further along this same walk,
// so where it finds the chunks it finds these.
WavChunks sdl2Chunks(const std::string& b) {
    const std::uint64_t riff = littleEndian32(b, 4);
    const std::uint64_t end = 8 + (riff == 0 ? 0xFFFFFFFFu : riff);
    WavChunks found;
    std::uint64_t at = 12;
    for (int count = 0; end > at; ++count) {
        if (count >= 10000 || at + 8 > b.size()) return {};
        if (b.compare(at, 4, "fmt ") == 0 && found.format == std::string::npos) {
            found.format = at;
        } else if (b.compare(at, 4, "data") == 0) {
            if (found.format == std::string::npos) return {};
            found.data = at;
            return found;
        }
        const std::uint32_t length = littleEndian32(b, at + 4);
        at += 8 + std::uint64_t(length) + (length & 1);
    }
    return {};
}

}  // namespace

WavChunks wavChunks(const std::string& bytes, WavLoader loader) {
    if (bytes.size() < 12) return {};
    return loader == WavLoader::Sdl12 ? sdl12Chunks(bytes) : sdl2Chunks(bytes);
}

std::string wavProblem(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return "not a RIFF WAVE file";
    // The fields checked must be the ones the library then reads, whichever SDL 1.2 is in use:
    // a file the two would read differently is refused (docs/DELIBERATE.md).
    const WavChunks chunks = wavChunks(bytes, WavLoader::Sdl2);
    if (!(chunks == wavChunks(bytes, WavLoader::Sdl12)))
        return "WAVE chunks read differently by SDL 1.2 and SDL 2";
    if (chunks.format == std::string::npos) return "WAVE format or data chunk missing or cut short";
    // SDL 1.2.15 reads the format chunk whole, so it is all there.
    const std::size_t at = chunks.format;
    const std::uint32_t length = littleEndian32(bytes, at + 4);
    if (length < 16) return "WAVE format chunk too short";
    const std::size_t f = at + 8;
    const unsigned format = littleEndian16(bytes, f);
    const unsigned channels = littleEndian16(bytes, f + 2);
    const std::uint32_t rate = littleEndian32(bytes, f + 4);
    const unsigned blockAlign = littleEndian16(bytes, f + 12);
    const unsigned bits = littleEndian16(bytes, f + 14);
    if (channels != 1 && channels != 2) return "WAVE sound has neither 1 nor 2 channels";
    // SDL 1.2 converts rates by repeated doubling and halving into a fixed list of steps; a
    // rate far from the device's overruns it.
    if (rate < 8000 || rate > 96000) return "WAVE sample rate out of range";
    switch (format) {
        case 1:  // PCM
            if (bits != 8 && bits != 16) return "WAVE samples neither 8 nor 16 bits";
            if (blockAlign != channels * bits / 8)
                return "WAVE block size does not fit its samples";
            return "";
        case 2:       // Microsoft ADPCM: a block header of 7 bytes a channel, then samples
        case 0x11: {  // IMA ADPCM: a block header of 4 bytes a channel, then samples
            if (bits != 4) return "WAVE ADPCM samples not 4 bits";
            const unsigned header = (format == 2 ? 7u : 4u) * channels;
            if (blockAlign <= header) return "WAVE ADPCM block size too small";
            // SDL reads the samples per block, and for Microsoft ADPCM its seven coefficient
            // pairs, from the format chunk, and decodes that many samples from each block.
            const std::uint32_t needed = format == 2 ? 16 + 6 + 7 * 4 : 16 + 4;
            if (length < needed) return "WAVE ADPCM format chunk too short";
            const unsigned perBlock = littleEndian16(bytes, f + 18);
            const unsigned fits = (blockAlign - header) * 2 / channels + (format == 2 ? 2 : 1);
            if (perBlock == 0 || perBlock > fits)
                return "WAVE ADPCM block size does not fit its samples";
            return "";
        }
        default:
            return "WAVE encoding not PCM or ADPCM";
    }
}

}  // namespace assets
