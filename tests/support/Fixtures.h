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

// The chunks of a PNG file: type and data, without length and CRC.
struct Chunk {
    std::string type;
    std::string data;
};
std::vector<Chunk> pngChunks(const std::string& file);
std::string pngFromChunks(const std::vector<Chunk>& chunks);

// A WAV file: format tag (1 PCM, 2 Microsoft ADPCM, 0x11 IMA ADPCM), channels, rate, bits,
// block size, extra bytes of the format chunk, and the sound data.
std::string wav(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits,
                unsigned blockAlign, const std::string& extra, const std::string& data);
// A short PCM sound, 16-bit mono at the given rate.
std::string pcmWav(std::uint32_t rate, unsigned channels = 1);

// A mutant of an asset file: a few bytes changed, the file cut short, or, in a PNG or RIFF file,
// one chunk's length field rewritten. `how` tells which.
std::string mutant(const std::string& bytes, std::uint32_t seed, std::string& how);

}  // namespace ttt_fixture
