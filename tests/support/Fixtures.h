// Fixtures: small picture and sound files made by the tests, intact or broken on purpose.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace ttt_fixture {

// A PNG file of one colour. Colour types and depths as the PNG format numbers them:
// 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGB with alpha; depth 8 or 16 (palette 8).
std::string png(unsigned width, unsigned height, int colourType, int depth, bool interlaced);

// The chunks of a PNG file: type and data, without length and CRC, which pngFromChunks writes
// (wrong on purpose where `badCrc` says so).
struct Chunk {
    std::string type;
    std::string data;
    bool badCrc = false;
};
std::vector<Chunk> pngChunks(const std::string& file);
std::string pngFromChunks(const std::vector<Chunk>& chunks);
// Bytes as zlib compresses them at its best.
std::string deflated(const std::string& bytes);
// A zTXt chunk whose text inflates to `inflated` bytes, at zlib's best compression.
Chunk compressedText(std::size_t inflated);

// A WAV file: format tag (1 PCM, 2 Microsoft ADPCM, 0x11 IMA ADPCM), channels, rate, bits,
// block size, extra bytes of the format chunk, and the sound data.
std::string wav(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits,
                unsigned blockAlign, const std::string& extra, const std::string& data);
// A short PCM sound, 16-bit mono at the given rate.
std::string pcmWav(std::uint32_t rate, unsigned channels = 1);
// The fields of a Microsoft ADPCM format after the common ones: their size, 500 samples a
// block and seven coefficient pairs.
std::string msAdpcmFields();

// RIFF WAVE files chunk by chunk: a chunk, padded to an even length unless `pad` is false; a
// format chunk with its header (the fields as wav takes them, no pad byte); a mono or stereo
// 16-bit PCM one; a file of `chunks` whose RIFF length is its own unless given.
std::string riffChunk(const char* type, const std::string& data, bool pad = true);
std::string formatChunk(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits,
                        unsigned blockAlign, const std::string& extra = "");
std::string pcmFormatChunk(std::uint32_t rate, unsigned channels = 1);
std::string riffWave(const std::string& chunks, const std::string& length = "");
// A WAVE file that SDL 1.2.15 (no pad byte after an odd chunk, only LIST and fact skipped) and
// SDL 2 (a pad byte, any chunk skipped) read as two chunk lists, each with a format chunk of
// its own. Each format chunk is given whole, with its header; SDL 2's under 200 bytes.
std::string wavReadTwoWays(const std::string& sdl12Format, const std::string& sdl2Format);

// A mutant of an asset file: a few bytes changed, the file cut short, or, in a PNG or RIFF file,
// one chunk's length field rewritten. `how` tells which.
std::string mutant(const std::string& bytes, std::uint32_t seed, std::string& how);

// A mutant that keeps the file's structure well enough to reach the decoders: in a PNG, a
// header field, the chunks' order, a chunk added, dropped, doubled or changed, and every CRC
// and length made right again; in a WAV, a format field (or a whole ADPCM format), chunks
// added before the format, reordered, doubled or dropped, the RIFF length or the data cut.
std::string structuredMutant(const std::string& bytes, std::uint32_t seed, std::string& how);

// An XCF header of 26 bytes, on which SDL_image's XCF reader never finishes loading.
std::string endlessXcf();

// A small file of another picture format than PNG (XPM, XCF, PCX, GIF, BMP, TIFF, JPEG, LBM,
// PNM, ICO, WEBP), with a header that declares odd sizes and random bytes after it.
std::string foreignPicture(std::uint32_t seed, std::string& how);

}  // namespace ttt_fixture
