// Fixtures: small picture and sound files made by the tests.
#include "Fixtures.h"

#include <zlib.h>

#include <algorithm>
#include <utility>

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
               be32(crc32(c.type + c.data) ^ (c.badCrc ? 1u : 0u));
    return out;
}

std::string deflated(const std::string& bytes) {
    uLongf size = compressBound(bytes.size());
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(&packed[0]), &size,
              reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(), Z_BEST_COMPRESSION);
    packed.resize(size);
    return packed;
}

Chunk compressedText(std::size_t inflated) {
    return {"zTXt", std::string("Comment\0\0", 9) + deflated(std::string(inflated, 'x'))};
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
    return riffWave(formatChunk(format, channels, rate, bits, blockAlign, extra) +
                    riffChunk("data", data, false));
}

std::string pcmWav(std::uint32_t rate, unsigned channels) {
    std::string data;
    for (int i = 0; i < 2000; ++i)
        data += le16(static_cast<unsigned>((i % 50 - 25) * 400) & 0xFFFF);
    return wav(1, channels, rate, 16, 2 * channels, "", data);
}

std::string riffChunk(const char* type, const std::string& data, bool pad) {
    std::string chunk = type + le32(static_cast<std::uint32_t>(data.size())) + data;
    if (pad && data.size() % 2 == 1) chunk += '\0';
    return chunk;
}

std::string formatChunk(unsigned format, unsigned channels, std::uint32_t rate, unsigned bits,
                        unsigned blockAlign, const std::string& extra) {
    return riffChunk("fmt ",
                     le16(format) + le16(channels) + le32(rate) + le32(rate * blockAlign) +
                         le16(blockAlign) + le16(bits) + extra,
                     false);
}

std::string pcmFormatChunk(std::uint32_t rate, unsigned channels) {
    return formatChunk(1, channels, rate, 16, 2 * channels);
}

std::string msAdpcmFields() {
    return std::string("\x20\x00\xf4\x01\x07\x00", 6) + std::string(28, '\1');
}

std::string endlessXcf() {
    return std::string("gimp xcf file\0\0\0\0\x10\0\0\0\x10\0\0\0\0", 26);
}

std::string riffWave(const std::string& chunks, const std::string& length) {
    return "RIFF" +
           (length.empty() ? le32(static_cast<std::uint32_t>(chunks.size() + 4)) : length) +
           "WAVE" + chunks;
}

std::string wavReadTwoWays(const std::string& sdl12Format, const std::string& sdl2Format) {
    // Both read a LIST of one byte at 12. SDL 1.2.15 reads on at 21: a LIST that covers all of
    // SDL 2's chunks, then its own format and data. SDL 2 skips a pad byte and reads at 22 a
    // chunk "IST" of length 0, as the length's top byte is the LIST's first data byte, 0, and
    // then its own chunks from 30, inside that LIST (of less than 256 bytes, for that).
    const std::string inner = std::string(1, '\0') + sdl2Format + riffChunk("data", "..");
    return riffWave(riffChunk("LIST", "x", false) + riffChunk("LIST", inner, false) + sdl12Format +
                    riffChunk("data", std::string(400, '\x10')));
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

namespace {

std::string randomBytes(std::mt19937& random, std::size_t n) {
    std::string b(n, '\0');
    for (char& c : b) c = static_cast<char>(random());
    return b;
}

template <typename T, std::size_t N>
T pick(std::mt19937& random, const T (&values)[N]) {
    return values[random() % N];
}

// Where a chunk goes, is dropped or doubled: any place in the list.
std::size_t anyPlace(std::mt19937& random, std::size_t size) {
    return size == 0 ? 0 : random() % size;
}

// One change to the list itself: two chunks swapped, one doubled or one dropped.
void reshuffle(std::vector<Chunk>& chunks, std::mt19937& random, std::string& how) {
    const std::size_t a = anyPlace(random, chunks.size());
    switch (random() % 3) {
        case 0: {
            const std::size_t b = anyPlace(random, chunks.size());
            std::swap(chunks[a], chunks[b]);
            how = "chunks " + std::to_string(a) + " and " + std::to_string(b) + " swapped";
            break;
        }
        case 1: {
            const std::size_t to = anyPlace(random, chunks.size() + 1);
            const Chunk copy = chunks[a];
            chunks.insert(chunks.begin() + static_cast<long>(to), copy);
            how = "chunk " + copy.type + " doubled at " + std::to_string(to);
            break;
        }
        default:
            how = "chunk " + chunks[a].type + " dropped";
            chunks.erase(chunks.begin() + static_cast<long>(a));
            break;
    }
}

std::string pngMutant(const std::string& bytes, std::mt19937& random, std::string& how) {
    std::vector<Chunk> chunks = pngChunks(bytes);
    switch (random() % 4) {
        case 0: {
            // A header field: a side, the depth, the colour type, compression, filter or
            // interlacing, to a value each reader treats differently.
            std::string& h = chunks[0].data;
            const std::size_t field = random() % 7;
            if (field < 2) {
                const std::uint32_t sides[] = {0,    1,     2,          4095,       4096,
                                               4097, 65535, 0x7FFFFFFF, 0xFFFFFFFF, 0};
                std::uint32_t v = pick(random, sides);
                if (v == 0 && random() % 2) v = random() % 5000;
                h.replace(4 * field, 4, be32(v));
                how = std::string(field == 0 ? "width" : "height") + " set to " + std::to_string(v);
            } else {
                const unsigned values[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 16, 255};
                const unsigned v = pick(random, values);
                h[6 + field] = static_cast<char>(v);
                how = "header byte " + std::to_string(6 + field) + " set to " + std::to_string(v);
            }
            break;
        }
        case 1:
            reshuffle(chunks, random, how);
            break;
        case 2: {
            const char* types[] = {"tEXt", "zTXt", "iTXt", "iCCP", "PLTE", "tRNS", "bKGD",
                                   "gAMA", "sBIT", "pHYs", "sRGB", "cHRM", "hIST", "sPLT",
                                   "tIME", "IDAT", "acTL", "fcTL", "eXIf", "oFFs"};
            const std::string type = pick(random, types);
            const std::size_t to = 1 + anyPlace(random, chunks.size());
            const std::size_t length = random() % 3 == 0 ? 0 : random() % 800;
            chunks.insert(chunks.begin() + static_cast<long>(to),
                          Chunk{type, randomBytes(random, length)});
            how = "chunk " + type + " of " + std::to_string(length) + " bytes added at " +
                  std::to_string(to);
            break;
        }
        default: {
            // One chunk's data changed, cut or lengthened, its CRC made right again.
            const std::size_t a = anyPlace(random, chunks.size());
            std::string& d = chunks[a].data;
            const unsigned what = random() % 3;
            if (what == 0 && !d.empty()) {
                const int n = 1 + static_cast<int>(random() % 8);
                for (int i = 0; i < n; ++i) d[random() % d.size()] = static_cast<char>(random());
                how = "chunk " + chunks[a].type + ": " + std::to_string(n) + " bytes changed";
            } else if (what == 1) {
                d.resize(d.empty() ? 0 : random() % d.size());
                how = "chunk " + chunks[a].type + " cut to " + std::to_string(d.size());
            } else {
                d += randomBytes(random, 1 + random() % 64);
                how = "chunk " + chunks[a].type + " lengthened to " + std::to_string(d.size());
            }
            break;
        }
    }
    return pngFromChunks(chunks);
}

std::vector<Chunk> riffChunks(const std::string& b) {
    std::vector<Chunk> chunks;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t n = readLe32(b, at + 4);
        if (n > b.size() - at - 8) break;
        chunks.push_back({b.substr(at, 4), b.substr(at + 8, n)});
        at += 8 + n + (n & 1);
    }
    return chunks;
}

std::size_t formatIndex(const std::vector<Chunk>& chunks) {
    for (std::size_t i = 0; i < chunks.size(); ++i)
        if (chunks[i].type == "fmt ") return i;
    return chunks.size();
}

std::string wavMutant(const std::string& bytes, std::mt19937& random, std::string& how) {
    std::vector<Chunk> chunks = riffChunks(bytes);
    const std::size_t f = formatIndex(chunks);
    std::string riffLength;
    bool pad = true;
    switch (f == chunks.size() ? 4 : random() % 5) {
        case 0: {
            // One field of the format chunk, to a value each reader treats differently.
            std::string& d = chunks[f].data;
            if (d.size() < 16) d.resize(16, '\0');
            struct Field {
                const char* name;
                std::size_t at;
                bool wide;
            };
            const Field fields[] = {{"format", 0, false},      {"channels", 2, false},
                                    {"rate", 4, true},         {"byte rate", 8, true},
                                    {"block size", 12, false}, {"bits", 14, false}};
            const Field field = pick(random, fields);
            const std::uint32_t values[] = {0,     1,     2,      3,     4,        7,         8,
                                            16,    17,    43,     255,   7999,     8000,      22050,
                                            96000, 96001, 0xFFFE, 65535, 11289600, 0xFFFFFFFF};
            std::uint32_t v = pick(random, values);
            if (!field.wide) v &= 0xFFFF;
            d.replace(field.at, field.wide ? 4 : 2, field.wide ? le32(v) : le16(v));
            how = std::string(field.name) + " set to " + std::to_string(v);
            break;
        }
        case 1: {
            // A whole ADPCM format, so that mutants reach the ADPCM decoders.
            const bool ms = random() % 2 == 0;
            const unsigned channels = 1 + random() % 2;
            const unsigned aligns[] = {0, 1, 7, 8, 14, 15, 16, 64, 256, 512, 2048, 65535};
            const unsigned align = pick(random, aligns);
            const unsigned perBlock =
                random() % 2 ? random() % 65536 : (align * 2) / channels + (random() % 5);
            std::string extra = le16(ms ? 32 : 2) + le16(perBlock);
            if (ms) {
                const unsigned coefficients = random() % 4 == 0 ? random() % 16 : 7;
                extra += le16(coefficients) + randomBytes(random, 4 * (random() % 10));
            }
            chunks[f].data = le16(ms ? 2 : 0x11) + le16(channels) + le32(22050) +
                             le32(22050 * align) + le16(align) + le16(4) + extra;
            for (Chunk& c : chunks)
                if (c.type == "data") c.data = randomBytes(random, random() % 4096);
            how = std::string(ms ? "Microsoft" : "IMA") + " ADPCM, " + std::to_string(channels) +
                  " channels, blocks of " + std::to_string(align) + ", " +
                  std::to_string(perBlock) + " samples a block";
            break;
        }
        case 2: {
            const char* types[] = {"LIST", "fact", "JUNK", "data", "fmt ", "cue ", "bext"};
            const std::string type = pick(random, types);
            const std::size_t length = random() % 40;
            const std::size_t to = random() % (f + 1);
            pad = random() % 2 == 0;
            chunks.insert(chunks.begin() + static_cast<long>(to),
                          Chunk{type, randomBytes(random, length)});
            how = "chunk " + type + " of " + std::to_string(length) + " bytes added at " +
                  std::to_string(to) + (pad ? "" : ", no pad bytes");
            break;
        }
        case 3:
            reshuffle(chunks, random, how);
            break;
        default: {
            const char* lengths[] = {"\0\0\0\0", "\4\0\0\0", "WAVE", "\xff\xff\xff\xff",
                                     "\x10\0\0\0"};
            riffLength = std::string(pick(random, lengths), 4);
            how = "RIFF length set to " + std::to_string(readLe32(riffLength, 0));
            break;
        }
    }
    std::string body;
    for (const Chunk& c : chunks) body += riffChunk(c.type.c_str(), c.data, pad);
    return riffWave(body, riffLength);
}

}  // namespace

std::string structuredMutant(const std::string& bytes, std::uint32_t seed, std::string& how) {
    std::mt19937 random(seed);
    if (bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return pngMutant(bytes, random, how);
    if (bytes.compare(0, 4, "RIFF") == 0) return wavMutant(bytes, random, how);
    return mutant(bytes, seed, how);
}

std::string foreignPicture(std::uint32_t seed, std::string& how) {
    std::mt19937 random(seed);
    const std::uint32_t sides[] = {0, 1, 16, 65535, 0x7FFF, 0xFFFFFFFF};
    const std::uint32_t w = pick(random, sides);
    const std::uint32_t h = pick(random, sides);
    struct Format {
        const char* name;
        std::string header;
    };
    const Format formats[] = {
        {"XPM", "/* XPM */\nstatic char *x[] = {\"" + std::to_string(w) + " " + std::to_string(h) +
                    " 1 1\", \"a c #000\", \""},
        {"XCF", std::string("gimp xcf file\0", 14) + be32(w) + be32(h) + be32(0)},
        {"PCX", std::string("\x0a\x05\x01\x08\0\0\0\0", 8) + le16(w) + le16(h)},
        {"GIF", "GIF89a" + le16(w) + le16(h) + std::string("\x80\0\0", 3)},
        {"BMP",
         "BM" + le32(0) + le32(0) + le32(54) + le32(40) + le32(w) + le32(h) + le16(1) + le16(8)},
        {"TIFF", std::string("II*\0\x08\0\0\0", 8) + le16(2) + le16(256) + le16(4) + le32(1) +
                     le32(w) + le16(257) + le16(4) + le32(1) + le32(h)},
        {"JPEG", std::string("\xff\xd8\xff\xc0\0\x11\x08", 7) + be32((h << 16) | (w & 0xFFFF))},
        {"LBM", "FORM" + be32(100) + "ILBMBMHD" + be32(20) + be32((w << 16) | (h & 0xFFFF))},
        {"PNM", "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n"},
        {"ICO", std::string("\0\0\1\0\1\0", 6) + std::string(1, char(w)) + std::string(1, char(h)) +
                    std::string(14, '\0')},
        {"WEBP", "RIFF" + le32(100) + "WEBPVP8 " + le32(80)},
    };
    const Format& f = pick(random, formats);
    const std::size_t tail = random() % 200;
    how = std::string(f.name) + " declaring " + std::to_string(w) + " x " + std::to_string(h) +
          ", " + std::to_string(tail) + " random bytes after";
    return f.header + randomBytes(random, tail);
}

}  // namespace ttt_fixture
