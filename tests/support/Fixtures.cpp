// Fixtures: small picture and sound files made by the tests.
#include "Fixtures.h"

#include <algorithm>

#include "Files.h"

namespace ttt_fixture {

using ttt_files::be32;
using ttt_files::le16;
using ttt_files::le32;
using ttt_files::readBe32;
using ttt_files::readLe32;

namespace {

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

// zlib data made of stored blocks: no compression is needed to be a valid stream.
std::string zlibStored(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        out += char(last ? 1 : 0);
        out += le16(static_cast<unsigned>(n));
        out += le16(static_cast<unsigned>(~n & 0xFFFF));
        out.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return out + be32((b << 16) | a);
}

}  // namespace

std::string pngFromChunks(const std::vector<Chunk>& chunks) {
    std::string out = "\x89PNG\r\n\x1a\n";
    for (const Chunk& c : chunks)
        out += be32(static_cast<std::uint32_t>(c.data.size())) + c.type + c.data +
               be32(crc32(c.type + c.data));
    return out;
}

std::vector<Chunk> pngChunks(const std::string& file) {
    std::vector<Chunk> chunks;
    std::size_t at = 8;
    while (at + 12 <= file.size()) {
        const std::uint32_t n = readBe32(file, at);
        chunks.push_back({file.substr(at + 4, 4), file.substr(at + 8, n)});
        at += 12 + n;
    }
    return chunks;
}

std::string png(unsigned width, unsigned height, int colourType, int depth, bool interlaced) {
    const int samples = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const std::size_t pixelBytes = static_cast<std::size_t>(samples) * depth / 8;
    // Every pixel the same middling value; each pass of an interlaced picture is a small
    // picture of its own, scanlines with filter 0.
    struct Pass {
        unsigned x0, y0, dx, dy;
    };
    const Pass adam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    const Pass whole[] = {{0, 0, 1, 1}};
    std::string raw;
    for (const Pass& p :
         interlaced ? std::vector<Pass>(adam7, adam7 + 7) : std::vector<Pass>(whole, whole + 1)) {
        const unsigned w = width > p.x0 ? (width - p.x0 + p.dx - 1) / p.dx : 0;
        const unsigned h = height > p.y0 ? (height - p.y0 + p.dy - 1) / p.dy : 0;
        if (w == 0 || h == 0) continue;
        for (unsigned y = 0; y < h; ++y) {
            raw += '\0';
            raw += std::string(w * pixelBytes, colourType == 3 ? '\0' : '\x80');
        }
    }
    const std::string header = be32(width) + be32(height) + char(depth) + char(colourType) + '\0' +
                               '\0' + char(interlaced ? 1 : 0);
    std::vector<Chunk> chunks = {{"IHDR", header}};
    if (colourType == 3) chunks.push_back({"PLTE", "\x20\x80\xC0"});
    chunks.push_back({"IDAT", zlibStored(raw)});
    chunks.push_back({"IEND", ""});
    return pngFromChunks(chunks);
}

std::string wav(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits,
                unsigned blockAlign, const std::string& extra, const std::string& data) {
    const std::string fmt = le16(format) + le16(channels) + le32(rate) + le32(rate * blockAlign) +
                            le16(blockAlign) + le16(bits) + extra;
    const std::string body = "WAVE" + std::string("fmt ") +
                             le32(static_cast<std::uint32_t>(fmt.size())) + fmt + "data" +
                             le32(static_cast<std::uint32_t>(data.size())) + data;
    return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

std::string pcmWav(std::uint32_t rate, unsigned channels) {
    std::string data;
    for (int i = 0; i < 2000; ++i)
        data += le16(static_cast<unsigned>((i % 50 - 25) * 400) & 0xFFFF);
    return wav(1, channels, rate, 16, 2 * channels, "", data);
}

namespace {

// Where the length fields of a PNG's or a RIFF file's chunks are.
std::vector<std::size_t> lengthFields(const std::string& b) {
    std::vector<std::size_t> at;
    if (b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        for (std::size_t i = 8; i + 12 <= b.size();) {
            at.push_back(i);
            const std::uint32_t n = readBe32(b, i);
            if (n > b.size()) break;
            i += 12 + n;
        }
    } else if (b.compare(0, 4, "RIFF") == 0) {
        at.push_back(4);
        for (std::size_t i = 12; i + 8 <= b.size();) {
            at.push_back(i + 4);
            const std::uint32_t n = readLe32(b, i + 4);
            if (n > b.size()) break;
            i += 8 + n + (n & 1);
        }
    }
    return at;
}

}  // namespace

std::string mutant(const std::string& bytes, std::uint32_t seed, std::string& how) {
    std::mt19937 random(seed);
    std::string b = bytes;
    const std::vector<std::size_t> fields = lengthFields(b);
    switch (random() % 3) {
        case 0: {
            const int n = 1 + static_cast<int>(random() % 8);
            how = "flipped " + std::to_string(n) + " bytes";
            for (int i = 0; i < n; ++i) b[random() % b.size()] = static_cast<char>(random());
            break;
        }
        case 1: {
            const std::size_t keep = random() % b.size();
            how = "cut to " + std::to_string(keep) + " bytes";
            b.resize(keep);
            break;
        }
        default: {
            if (fields.empty()) {
                b[random() % b.size()] ^= static_cast<char>(1u << (random() % 8));
                how = "flipped a bit";
                break;
            }
            const std::size_t at = fields[random() % fields.size()];
            // Small changes, huge values and zero: each reaches a different path in a reader.
            const std::uint32_t values[] = {0, 1, 0xFFFFFFFFu, 0x7FFFFFFFu,
                                            static_cast<std::uint32_t>(random() % 65536)};
            const std::uint32_t v = values[random() % 5];
            const bool big = b[0] == '\x89';
            for (int i = 0; i < 4; ++i)
                b[at + i] = static_cast<char>(v >> (big ? 24 - 8 * i : 8 * i));
            how = "chunk length at " + std::to_string(at) + " set to " + std::to_string(v);
            break;
        }
    }
    return b;
}

}  // namespace ttt_fixture
