// The streams our platform layer hands the libraries: only regular files, read whole; of a PNG
// picture only its whole pixel chunks, of a WAV sound only its format and data chunks in a
// format SDL 1.2 converts safely. Intact files still load as before, and what a library refuses
// it refuses in its own words.
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

#include "Files.h"
#include "Fixtures.h"
#include "GRoutines.h"
#include "GameResources.h"
#include "Probes.h"
#include "TRoutines.h"
#include "TestSupport.h"
#include "platform/AssetChecks.h"
#include "platform/Platform.h"

using namespace ttt_test;
using ttt_files::writeFile;
namespace fx = ttt_fixture;

namespace {

unsigned char* bytesOf(std::string& s) {
    return reinterpret_cast<unsigned char*>(&s[0]);
}

// What keepPixelChunks keeps of `bytes`: "" when it refuses them.
std::string pixelChunksOf(std::string bytes) {
    bytes.resize(platform::keepPixelChunks(bytesOf(bytes), bytes.size()));
    return bytes;
}

// What keepSoundChunks keeps of `bytes` ("" when it refuses them), and why it refused them.
struct KeptSound {
    std::string bytes;
    std::string why;
};
KeptSound soundChunksOf(std::string bytes) {
    const char* why = nullptr;
    bytes.resize(platform::keepSoundChunks(bytesOf(bytes), bytes.size(), why));
    return {bytes, why != nullptr ? why : ""};
}

// Ends the test binary, naming the case, unless disarmed within `limit`: a loader that hangs
// on a mutant fails at once with its seed, not at the suite's timeout with none.
class Watchdog {
  public:
    Watchdog(std::string what, std::chrono::seconds limit)
        : what_(std::move(what)), thread_([this, limit] {
              std::unique_lock<std::mutex> lock(mutex_);
              if (!done_.wait_for(lock, limit, [this] { return disarmed_; })) {
                  std::fprintf(stderr, "%s: no end within %lld s\n", what_.c_str(),
                               static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            disarmed_ = true;
        }
        done_.notify_one();
        thread_.join();
    }

  private:
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool disarmed_ = false;
    std::thread thread_;
};

// ---- PNG --------------------------------------------------------------------------------------

// An intact picture with its header's size replaced.
std::string declaring(unsigned width, unsigned height) {
    std::vector<fx::Chunk> chunks = fx::pngChunks(fx::png(4, 4, 2, 8, false));
    std::string& h = chunks[0].data;
    for (int i = 0; i < 4; ++i) {
        h[i] = char(width >> (24 - 8 * i));
        h[4 + i] = char(height >> (24 - 8 * i));
    }
    return fx::pngFromChunks(chunks);
}

TEST(OpenPicture, IntactPicturesOfEveryKindStillLoad) {
    struct Kind {
        int colourType, depth;
        bool interlaced;
    };
    const Kind kinds[] = {{2, 8, false}, {2, 16, false}, {0, 8, false}, {0, 16, false},
                          {3, 8, false}, {4, 8, false},  {6, 8, false}, {6, 16, false},
                          {2, 8, true},  {6, 8, true},   {3, 8, true}};
    const ttt_files::TempDir temp;
    const std::string dir = temp.path();
    for (const Kind& k : kinds) {
        SCOPED_TRACE(testing::Message() << "colour type " << k.colourType << ", depth " << k.depth
                                        << (k.interlaced ? ", interlaced" : ""));
        const std::string bytes = fx::png(21, 13, k.colourType, k.depth, k.interlaced);
        writeFile(dir + "/p.png", bytes);
        SDL_Surface* s = LoadSurface(dir + "/p.png");
        ASSERT_NE(s, nullptr) << SDL_GetError();
        EXPECT_EQ(s->w, 21);
        EXPECT_EQ(s->h, 13);
        SDL_FreeSurface(s);
    }
    // Ours are handed on whole.
    for (const char* f : {"gfx/tttboard.png", "gfx/x.png", "gfx/o.png", "images/tttboard.png"}) {
        const std::string bytes = ttt_files::readFile(assetDir() + "/" + f);
        EXPECT_EQ(pixelChunksOf(bytes), bytes) << f;
    }
}

// Pictures cut short or absurd: each load ends, and fails in libpng's and SDL_image's words.
// Handed as they are, the three cut inside or after an ancillary chunk kept libpng reading on
// past the end of the file for ever.
TEST(OpenPicture, CutOrAbsurdPicturesEndAndFailInTheLibrarysWords) {
    const std::string x = ttt_files::readFile(assetDir() + "/gfx/x.png");
    const std::vector<fx::Chunk> plain = fx::pngChunks(fx::png(4, 4, 2, 8, false));
    const std::string signatureAndHeader = fx::pngFromChunks({plain[0]}).substr(0, 33);
    const std::string transparency =
        fx::pngFromChunks({{"tRNS", std::string(6, '\1')}}).substr(8, 18);
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut inside an ancillary chunk's data", signatureAndHeader + "\0\0\0\x64tEXtabc"},
        {"cut after an ancillary chunk's type",
         signatureAndHeader + std::string("\0\0\0\6bKGD", 8)},
        {"a whole tRNS, then the end", signatureAndHeader + transparency},
        {"cut inside the chunk after the header", x.substr(0, 41)},
        {"cut inside a chunk's length", x.substr(0, 36)},
        {"the signature alone", x.substr(0, 8)},
        {"a length past the end", x.substr(0, 33) + "\x7f\xff\xff\xf0IDAT" + x.substr(41)},
        {"16383 x 16383 declared", declaring(16383, 16383)},
        {"no height", declaring(10, 0)},
    };
    const ttt_files::TempDir temp;
    WorkIn in(temp.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Watchdog bound(c.what, std::chrono::seconds(30));
        writeFile("o.png", c.bytes);
        CapturedStream err(2);
        EXPECT_EQ(LoadSurface("./o.png"), nullptr);
        const std::string said = err.text();
        EXPECT_NE(said.find("Error reading the PNG file."), std::string::npos) << said;
    }
}

// What SDL_image would otherwise recognise by content and decode, a few bytes of each: readers
// that crash, allocate gigabytes or never finish on such files.
struct OtherFormat {
    const char* what;
    std::string bytes;
};
std::vector<OtherFormat> otherFormats() {
    return {
        {"XPM", "/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \"a c #000000\", \"a\"};\n"},
        {"PCX", std::string("\x0a\x05\x01\x08", 4) + std::string(140, '\xff')},
        {"XCF", fx::endlessXcf()},
        {"GIF of 65535 x 65535",
         std::string("GIF89a\xff\xff\xff\xff\x80\0\0", 13) + std::string(22, '\0')},
        {"BMP", std::string("BM6\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18) + std::string(40, '\x7f')},
        {"JPEG", std::string("\xff\xd8\xff\xe0\0\x10JFIF\0", 11)},
        {"TIFF", std::string("II*\0\x08\0\0\0", 8)},
        {"a PNG signature one byte off",
         std::string("\x89PNG\r\n\x1a\x0b", 8) + std::string(40, '\0')},
        {"nothing", ""},
    };
}

TEST(LoadSurface, AnotherFormatInAPictureSlotIsRefused) {
    const ttt_files::TempDir temp;
    WorkIn in(temp.path());
    for (const OtherFormat& f : otherFormats()) {
        SCOPED_TRACE(f.what);
        writeFile("o.png", f.bytes);
        CapturedStream err(2);
        EXPECT_EQ(LoadSurface("./o.png"), nullptr);
        EXPECT_EQ(err.text(), "Refused ./o.png: not a PNG picture");
    }
}

// The picture as libpng decodes the file's own bytes, unchanged, converted as LoadSurface
// converts it; null when it fails.
SDL_Surface* decodedAsIs(const std::string& bytes) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(stream);
    SDL_RWclose(stream);
    if (loaded == nullptr) return nullptr;
    SDL_Surface* converted = SDL_DisplayFormat(loaded);
    SDL_FreeSurface(loaded);
    return converted;
}

// Only the chunks that make the pixels reach the decoder: every other chunk is left out, and the
// picture is the same as libpng makes of the whole file. A flood of bad ancillary chunks made
// libpng write megabytes of warnings, and a game whose standard error nobody read waited on it
// for ever. Each case is a picture with chunks put in before its IDAT (`before`) or after it
// (`after`).
TEST(LoadSurface, OnlyTheChunksThatMakeThePixelsReachTheDecoder) {
    const auto bad = [](fx::Chunk c) {
        c.badCrc = true;
        return c;
    };
    // A zTXt of keyword "k" holding "x", compressed as a stored zlib block.
    const fx::Chunk zText = {"zTXt",
                             std::string("k\0\0\x78\x01\x01\x01\0\xfe\xffx\0\x79\0\x79", 15)};
    const fx::Chunk gamma = {"gAMA", ttt_files::be32(45455)};
    struct Case {
        const char* what;
        int colourType;
        std::vector<fx::Chunk> before, after;
        fx::Chunk end = {"IEND", ""};
    };
    std::vector<fx::Chunk> texts = {{"tEXt", std::string("Title\0x", 7)},
                                    {"iTXt", std::string("k\0\0\0\0\0x", 7)}};
    for (int i = 0; i < 999; ++i) texts.push_back(zText);
    std::vector<fx::Chunk> badGammas(2000, bad(gamma));
    const Case cases[] = {
        {"a thousand texts", 2, texts, {}},
        {"gAMA chunks with bad CRCs", 2, badGammas, badGammas},
        {"unknown ancillary chunks", 6, {{"prVt", "x"}, {"sBIT", "\x08\x08\x08\x08"}}, {}},
        {"chunks after the image data, which the loader never reads",
         2,
         {},
         {gamma, {"CRIT", "x"}, {"a1b2", "x"}}},
    };
    const ttt_files::TempDir temp;
    WorkIn in(temp.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string plain = fx::png(21, 13, c.colourType, 8, false);
        std::vector<fx::Chunk> chunks = fx::pngChunks(plain);
        std::vector<fx::Chunk> with = {chunks.front()};
        with.insert(with.end(), c.before.begin(), c.before.end());
        with.insert(with.end(), chunks.begin() + 1, chunks.end() - 1);
        with.insert(with.end(), c.after.begin(), c.after.end());
        with.push_back(c.end);
        const std::string file = fx::pngFromChunks(with);
        EXPECT_EQ(pixelChunksOf(file), plain);
        writeFile("o.png", file);
        CapturedStream err(2);
        SDL_Surface* ours = LoadSurface("./o.png");
        EXPECT_EQ(err.text(), "") << "libpng spoke";
        SDL_Surface* whole = decodedAsIs(file);
        ASSERT_NE(ours, nullptr);
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(sameSurface(ours, whole));
        SDL_FreeSurface(ours);
        SDL_FreeSurface(whole);
    }
}

// What libpng refuses in a whole file it refuses in what it is handed, in its own words.
TEST(LoadSurface, WhatLibpngRefusesItRefusesInItsOwnWords) {
    const std::string plain = fx::png(21, 13, 3, 8, false);
    const std::vector<fx::Chunk> chunks = fx::pngChunks(plain);
    const auto with = [&](std::size_t at, const fx::Chunk& c) {
        std::vector<fx::Chunk> all = chunks;
        all.insert(all.begin() + at, c);
        return fx::pngFromChunks(all);
    };
    // With the CRC of `type` made wrong, and the chunk at `drop` left out.
    const auto damaged = [&](const std::string& type, std::size_t drop = 0) {
        std::vector<fx::Chunk> all = chunks;
        for (fx::Chunk& c : all)
            if (c.type == type) c.badCrc = true;
        if (drop > 0) all.erase(all.begin() + drop);
        return fx::pngFromChunks(all);
    };
    const auto withHeaderByte = [&](std::size_t at, char value) {
        std::vector<fx::Chunk> all = chunks;
        all.front().data[at] = value;
        return fx::pngFromChunks(all);
    };
    struct Case {
        const char* what;
        std::string file;
        const char* why;
    };
    const Case cases[] = {
        {"an IDAT with a bad CRC", damaged("IDAT"), "IDAT: CRC error"},
        {"a PLTE with a bad CRC", damaged("PLTE"), "PLTE: CRC error"},
        {"a second header", with(1, chunks.front()), "IHDR: out of place"},
        {"a palette of no whole colours", with(1, {"PLTE", "ab"}), "PLTE: invalid"},
        {"no palette in a palette picture", damaged("none", 1), "Missing PLTE before IDAT"},
        {"a depth its colour type cannot have", withHeaderByte(8, 16), "Invalid IHDR data"},
        {"an unknown filter method", withHeaderByte(11, 1), "Unknown filter method"},
    };
    ASSERT_EQ(chunks[1].type, "PLTE");
    const ttt_files::TempDir temp;
    WorkIn in(temp.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("o.png", c.file);
        CapturedStream err(2);
        EXPECT_EQ(LoadSurface("./o.png"), nullptr);
        const std::string said = err.text();
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_NE(said.find("Error reading the PNG file."), std::string::npos) << said;
        // libpng fails on each of them too.
        CapturedStream libpng(2);
        EXPECT_EQ(decodedAsIs(c.file), nullptr);
        libpng.text();
    }
}

TEST(LoadSurface, ARefusedPictureIsReportedLikeOneThatFailedToLoad) {
    const ttt_files::TempDir temp;
    const std::string dir = temp.path();
    writeFile(dir + "/o.png", "GIF89a");
    WorkIn in(dir);
    CapturedStream err(2);
    EXPECT_EQ(LoadSurface("./o.png"), nullptr);
    const std::string text = err.text();
    EXPECT_EQ(text, "Refused ./o.png: not a PNG picture");
    EXPECT_EQ(text, SDL_GetError());
}

// ---- Regular files ------------------------------------------------------------------------------

// What openAsset makes of `path`: the bytes read, or the error it set.
struct Opened {
    bool read;
    std::string bytes;
    std::string error;
};
Opened opened(const std::string& path) {
    SDL_ClearError();
    SDL_RWops* stream = platform::openAsset(path.c_str());
    if (stream == nullptr) return {false, "", SDL_GetError()};
    std::string bytes;
    char buffer[65536];
    for (int n; (n = SDL_RWread(stream, buffer, 1, sizeof buffer)) > 0;) bytes.append(buffer, n);
    SDL_RWclose(stream);
    return {true, bytes, ""};
}

// A refusal's words as SDL keeps them, each part cut to the length it keeps.
std::string refusal(const std::string& path, const char* why) {
    SDL_SetError("Refused %s: %s", path.c_str(), why);
    return SDL_GetError();
}

// SDL 1.2's words for a missing `path`, as SDL keeps them; an empty path is SDL's to refuse.
std::string missingWords(const std::string& path) {
    if (path.empty()) {
        if (SDL_RWops* stream = SDL_RWFromFile(path.c_str(), "rb")) SDL_RWclose(stream);
    } else {
        SDL_SetError("Couldn't open %s", path.c_str());
    }
    return SDL_GetError();
}

TEST(OpenAsset, OnlyRegularFilesAreRead) {
    const ttt_files::TempDir temp;
    const std::string dir = temp.path();
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
    writeFile(dir + "/file", "bytes");
    ASSERT_EQ(symlink((dir + "/file").c_str(), (dir + "/link").c_str()), 0);
    // Sparse files: their size costs no disk.
    for (const auto& [name, size] :
         {std::pair<const char*, off_t>{"/largest", platform::kMaxAssetBytes},
          {"/too-large", platform::kMaxAssetBytes + 1}}) {
        writeFile(dir + name, "");
        ASSERT_EQ(truncate((dir + name).c_str(), size), 0);
    }
    ASSERT_EQ(symlink("/proc/self/mem", (dir + "/unreadable").c_str()), 0);
    const auto refused = refusal;
    struct Case {
        std::string path;
        std::string error;  // "" when read
        std::size_t size;   // when read
    };
    const Case cases[] = {
        {dir + "/fifo", refused(dir + "/fifo", "not a regular file"), 0},  // an open would block
        {dir, refused(dir, "not a regular file"), 0},
        {"/dev/zero", refused("/dev/zero", "not a regular file"), 0},
        {dir + "/none", missingWords(dir + "/none"), 0},
        {"", missingWords(""), 0},
        {dir + "/file", "", 5},
        {dir + "/link", "", 5},  // the installed font is a link
        {dir + "/largest", "", std::size_t(platform::kMaxAssetBytes)},
        {dir + "/too-large", refused(dir + "/too-large", "file too large"), 0},
        // A read that fails is no end of the file: /proc/self/mem reads nothing at 0.
        {dir + "/unreadable", refused(dir + "/unreadable", "input/output error"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Opened file = opened(c.path);
        EXPECT_EQ(file.read, c.error.empty());
        EXPECT_EQ(file.error, c.error);
        EXPECT_EQ(file.bytes.size(), c.size);
        if (c.size == 5) {
            EXPECT_EQ(file.bytes, "bytes");
        }
    }
}

// Only a path with nothing there is missing, in the library's own words; every other failure is
// a refusal with its reason.
TEST(OpenAsset, OnlyAbsenceIsMissing) {
    const ttt_files::TempDir temp;
    const std::string dir = temp.path();
    writeFile(dir + "/file", "bytes");
    ASSERT_EQ(symlink((dir + "/loop").c_str(), (dir + "/loop").c_str()), 0);
    const std::string tooLong = dir + "/" + std::string(300, 'n');
    const std::pair<std::string, std::string> cases[] = {
        {dir + "/none", missingWords(dir + "/none")},
        {dir + "/none/deeper", missingWords(dir + "/none/deeper")},
        {dir + "/file/under-a-file", missingWords(dir + "/file/under-a-file")},  // ENOTDIR
        {dir + "/loop", "Refused " + dir + "/loop: too many levels of symbolic links"},
        {tooLong, refusal(tooLong, "file name too long")},
    };
    for (const auto& [path, error] : cases) EXPECT_EQ(opened(path).error, error) << path;
    // They are the words of the SDL in use for a file it cannot open, which SDL 2.32 and SDL 3
    // follow with the system's reason.
    if (SDL_RWops* stream = SDL_RWFromFile((dir + "/none").c_str(), "rb")) SDL_RWclose(stream);
    EXPECT_EQ(std::string(SDL_GetError()).rfind(missingWords(dir + "/none"), 0), 0u);
}

TEST(OpenAsset, NoDescriptorLeftIsARefusalNotAMissingFile) {
    const ttt_files::TempDir temp;
    const std::string file = temp.path("file");
    writeFile(file, "bytes");
    const auto look = [&] {
        // Every descriptor taken: the open fails with EMFILE.
        rlimit limit{16, 16};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) std::_Exit(3);
        while (open("/dev/null", O_RDONLY) >= 0) {
        }
        std::fprintf(stderr, "%s", opened(file).error.c_str());
        std::_Exit(0);
    };
    EXPECT_EXIT(look(), testing::ExitedWithCode(0), ": too many open files$");
}

// An allocation that fails is a refusal of that file, never an abort.
TEST(OpenAsset, NoMemoryForTheFileIsARefusal) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit left here";
#else
    const ttt_files::TempDir temp;
    const std::string file = temp.path("large");
    writeFile(file, "");
    ASSERT_EQ(truncate(file.c_str(), platform::kMaxAssetBytes), 0);
    // In a fresh run of this binary: after other tests, this thread's heap may already hold
    // the room (a thread arena's reserve), and the limit would not be met.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto look = [&] {
        // Room for what is mapped already, and less than the file's 16 MiB more.
        rlimit limit{};
        getrlimit(RLIMIT_AS, &limit);
        std::ifstream status("/proc/self/status");
        std::string line;
        unsigned long kilobytes = 0;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0) kilobytes = std::stoul(line.substr(7));
        limit.rlim_cur = (kilobytes + 8192) * 1024;
        if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
        const std::string said = opened(file).error;
        // This run of the binary ends here, without unwinding: its own directory goes first.
        unlink(file.c_str());
        rmdir(temp.path().c_str());
        std::fprintf(stderr, "%s", said.c_str());
        std::_Exit(0);
    };
    EXPECT_EXIT(look(), testing::ExitedWithCode(0), ": out of memory$");
#endif
}

// A lease on the file: a non-blocking open fails with EWOULDBLOCK at once, where a blocking
// one, as a library's own, waits until the holder lets go (45 s by default).
TEST(OpenAsset, ALeasedFileIsRefusedAtOnce) {
    const ttt_files::TempDir temp;
    const std::string file = temp.path("file");
    writeFile(file, "bytes");
    const ttt_files::Lease lease(file);
    if (!lease.held()) GTEST_SKIP() << "no lease can be taken here: " << lease.why();
    // From another process, for the holder's own opens do not break its lease; ended after 5 s
    // if the look waits.
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    const pid_t child = fork();
    if (child == 0) {
        alarm(5);
        const std::string said = opened(file).error;
        const bool written = write(ends[1], said.data(), said.size()) >= 0;
        _exit(written ? 0 : 1);
    }
    close(ends[1]);
    std::string said;
    char buffer[128];
    for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status)) << "the look waited for the lease";
    EXPECT_EQ(said, "Refused " + file + ": resource temporarily unavailable");
}

TEST(OpenAsset, ARefusedPictureFontOrSoundLeavesItsSlotEmpty) {
    const ttt_files::TempDir temp;
    const std::string dir = temp.path();
    for (const char* sub : {"/gfx", "/font", "/sound"}) mkdir((dir + sub).c_str(), 0755);
    for (const char* f : {"/gfx/x.png", "/font/arcade.ttf", "/sound/o.wav"})
        ASSERT_EQ(mkfifo((dir + f).c_str(), 0644), 0);
    WorkIn in(dir);
    ImageTable images{};
    FontTable fonts{};
    StringTable strings{};
    SoundTable sounds{};
    const std::string errors = initCapturingErrors(images, fonts, strings, sounds);
    EXPECT_EQ(images[kCurrentMark], nullptr);
    EXPECT_NE(errors.find("Refused ./gfx/x.png: not a regular file"), std::string::npos) << errors;
    for (TTF_Font* f : fonts) EXPECT_EQ(f, nullptr);
    EXPECT_EQ(sounds[kOSound], nullptr);
    cleanUp(images, fonts, strings, sounds);
}

// ---- WAV --------------------------------------------------------------------------------------

// The sound as SDL's own loader reads what keepSoundChunks keeps of it: its rate, or 0.
std::uint32_t keptRate(const std::string& file) {
    const std::string bytes = soundChunksOf(file).bytes;
    if (bytes.empty()) return 0;
    SDL_AudioSpec sound;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const SDL_AudioSpec* loaded =
        SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &sound,
                       &buffer, &length);
    if (loaded == nullptr) return 0;
    SDL_FreeWAV(buffer);
    return std::uint32_t(loaded->freq);
}

TEST(KeepSoundChunks, OnlySoundsSdlConvertsSafelyAreKept) {
    const std::string adpcmData(512, '\x11');
    const std::string samples(12, '\0');  // whole frames for every layout below
    // IMA ADPCM: a block of 256 bytes holds 4 header bytes and 505 samples (mono).
    const std::string ima505 = std::string("\x02\x00\xf9\x01", 4);
    const std::string ima2000 = std::string("\x02\x00\xd0\x07", 4);
    const std::string ms = fx::msAdpcmFields();
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"our X sound", ttt_files::readFile(assetDir() + "/sound/x.wav"), ""},
        {"our O sound", ttt_files::readFile(assetDir() + "/sound/o.wav"), ""},
        {"8-bit PCM", fx::wav(1, 1, 11025, 8, 1, "", std::string(100, '\x80')), ""},
        {"stereo 16-bit at 44100", fx::pcmWav(44100, 2), ""},
        {"IMA ADPCM", fx::wav(0x11, 1, 22050, 4, 256, ima505, adpcmData), ""},
        {"Microsoft ADPCM", fx::wav(2, 1, 22050, 4, 256, ms, adpcmData), ""},
        // SDL 1.2's converter overruns its list of steps at these rates: a wild jump.
        {"a rate of 2 Hz", fx::pcmWav(2), "WAVE sample rate out of range"},
        {"a rate of 43 Hz", fx::pcmWav(43), "WAVE sample rate out of range"},
        {"a rate of 11289600 Hz", fx::pcmWav(11289600), "WAVE sample rate out of range"},
        {"no channels", fx::wav(1, 0, 22050, 16, 2, "", samples),
         "WAVE sound has neither 1 nor 2 channels"},
        {"six channels", fx::wav(1, 6, 22050, 16, 12, "", samples),
         "WAVE sound has neither 1 nor 2 channels"},
        // The library's own to refuse or play (below).
        {"24-bit samples", fx::wav(1, 1, 22050, 24, 3, "", samples), ""},
        {"a block size that misfits", fx::wav(1, 2, 22050, 16, 2, "", samples), ""},
        {"floating point", fx::wav(3, 1, 22050, 32, 4, "", samples), ""},
        // A division by the block size in SDL's IMA ADPCM decoder: SIGFPE.
        {"IMA ADPCM with blocks of 0", fx::wav(0x11, 1, 22050, 4, 0, ima505, adpcmData),
         "WAVE ADPCM block size too small"},
        {"IMA ADPCM with more samples than a block holds",
         fx::wav(0x11, 1, 22050, 4, 256, ima2000, adpcmData),
         "WAVE ADPCM block size does not fit its samples"},
        {"IMA ADPCM without its samples per block", fx::wav(0x11, 1, 22050, 4, 256, "", adpcmData),
         "WAVE ADPCM format chunk too short"},
        {"Microsoft ADPCM without its coefficients",
         fx::wav(2, 1, 22050, 4, 256, ms.substr(0, 6), adpcmData),
         "WAVE ADPCM format chunk too short"},
        {"AIFF",
         "FORM\0\0\0\x40"
         "AIFFCOMM\0\0\0\x12",
         "not a RIFF WAVE file"},
        {"VOC", "Creative Voice File\x1a\x1a\0", "not a RIFF WAVE file"},
        {"the header cut short", fx::pcmWav(22050).substr(0, 30),
         "WAVE format or data chunk missing or cut short"},
        {"no format chunk", std::string("RIFF\4\0\0\0WAVE", 12),
         "WAVE format or data chunk missing or cut short"},
        // The pad byte after an odd chunk may be missing at the end of the file.
        {"an odd last chunk without its pad byte",
         std::string("RIFF\x0d\0\0\0WAVELIST\1\0\0\0x", 21),
         "WAVE format or data chunk missing or cut short"},
        {"a format chunk too short",
         std::string("RIFF\x1e\0\0\0WAVEfmt \x08\0\0\0", 20) + std::string(8, '\1') +
             std::string("data\2\0\0\0xx", 10),
         "WAVE format chunk too short"},
    };
    for (const Case& c : cases) EXPECT_EQ(soundChunksOf(c.bytes).why, c.problem) << c.what;
}

// What the checks leave to the library it refuses itself or plays: each SDL refuses 24-bit and
// floating-point samples (SDL_mixer then has no sound), and plays PCM whatever its block size.
TEST(KeepSoundChunks, WhatIsLeftToTheLibraryItRefusesOrPlays) {
    const std::string samples(12, '\0');
    const struct {
        const char* what;
        std::string bytes;
        bool plays;
    } cases[] = {
        {"24-bit samples", fx::wav(1, 1, 22050, 24, 3, "", samples), false},
        {"floating point", fx::wav(3, 1, 22050, 32, 4, "", samples), false},
        {"a block size that misfits", fx::wav(1, 2, 22050, 16, 2, "", samples), true},
    };
    for (const auto& c : cases) EXPECT_EQ(keptRate(c.bytes) == 22050, c.plays) << c.what;
}

std::string dataChunk() {
    return fx::riffChunk("data", std::string(400, '\x10'));
}

constexpr std::uint32_t kGood = 22050;   // the format chunk one loader takes
constexpr std::uint32_t kDecoy = 11025;  // the one the other may take instead

std::string lists(int count) {
    std::string b;
    for (int i = 0; i < count; ++i) b += fx::riffChunk("LIST", "INFO");
    return b;
}

// SDL 1.2.15 and SDL 2 walk a chunk list by different rules (SDL 1.2.15 skips only LIST and fact
// chunks, and no pad byte), so that a check reading one chunk let the other SDL read another: a
// format of no channels at 1 Hz, which overran SDL 1.2.15's stack. Handed only the format and
// the data chunk the standard walk finds, each SDL reads those.
TEST(KeepSoundChunks, EverySdlReadsTheChunksThatWereChecked) {
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t rate;  // of the format chunk read, 0 for a refused file
    };
    const std::string good = fx::pcmFormatChunk(kGood) + dataChunk();
    const Case cases[] = {
        {"the format chunk first", fx::riffWave(good), kGood},
        {"an even LIST chunk first", fx::riffWave(fx::riffChunk("LIST", "INFO") + good), kGood},
        {"a fact chunk first", fx::riffWave(fx::riffChunk("fact", "\x90\x01\0\0") + good), kGood},
        {"an odd LIST chunk and its pad byte first",
         fx::riffWave(fx::riffChunk("LIST", "abc") + good), kGood},
        {"an odd LIST chunk read as two chunk lists",
         fx::wavReadTwoWays(fx::pcmFormatChunk(kDecoy), fx::pcmFormatChunk(kGood)), kGood},
        {"a format at 1 Hz that only SDL 1.2.15 would read",
         fx::wavReadTwoWays(fx::formatChunk(1, 0, 1, 16, 2), fx::pcmFormatChunk(kGood)), kGood},
        {"two format chunks", fx::riffWave(fx::pcmFormatChunk(kDecoy) + good), kDecoy},
        {"another kind of chunk first", fx::riffWave(fx::riffChunk("JUNK", "JUNK") + good), kGood},
        {"an odd chunk between the format and the data",
         fx::riffWave(fx::pcmFormatChunk(kGood) + fx::riffChunk("JUNK", "abc") + dataChunk()),
         kGood},
        {"a RIFF length that ends before the first chunk", fx::riffWave(good, ttt_files::le32(4)),
         kGood},
        {"the data cut short", fx::riffWave(good).substr(0, 100), kGood},
        {"9,999 LIST chunks first", fx::riffWave(lists(9999) + good), kGood},
        {"a data chunk before the format too", fx::riffWave(dataChunk() + good), kGood},
        {"the data before the format only", fx::riffWave(dataChunk() + fx::pcmFormatChunk(kGood)),
         0},
        {"no data", fx::riffWave(fx::pcmFormatChunk(kGood)), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(keptRate(c.bytes), c.rate) << c.what;
}

TEST(OpenSound, ARefusedSoundIsSilentAndTheOtherStillLoads) {
    const ttt_files::TempDir temp;
    const std::string dir = temp.path();
    mkdir((dir + "/sound").c_str(), 0755);
    writeFile(dir + "/sound/x.wav", fx::pcmWav(2));
    writeFile(dir + "/sound/o.wav", ttt_files::readFile(assetDir() + "/sound/o.wav"));
    WorkIn in(dir);
    SoundTable sounds{};
    CapturedStream out(1);
    CapturedStream err(2);
    initSoundData(sounds);
    EXPECT_EQ(sounds[kXSound], nullptr);
    EXPECT_NE(sounds[kOSound], nullptr);
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(out.text(), "");
    for (Mix_Chunk* c : sounds) Mix_FreeChunk(c);
}

}  // namespace

// ---- Mutants ------------------------------------------------------------------------------------

// Seeded mutants of every kind of asset, through the same loading routines the programs use.
// None may crash or hang the loader, each within its own bound; each is loaded, or refused
// with a reason: by the checks, or by the library, which then says why.
TEST(AssetMutants, NoMutantCrashesOrHangsALoader) {
    const ttt_files::TempDir temp;
    const std::string dir = temp.path();
    for (const char* sub : {"/gfx", "/font", "/sound"}) mkdir((dir + sub).c_str(), 0755);
    const char* files[] = {"gfx/x.png", "gfx/tttboard.png", "sound/x.wav", "sound/o.wav",
                           "font/arcade.ttf"};
    for (const char* f : files) writeFile(dir + "/" + f, ttt_files::readFile(assetDir() + "/" + f));
    WorkIn in(dir);
    for (const char* f : files) {
        const std::string original = ttt_files::readFile(assetDir() + "/" + f);
        const std::string file = f;
        for (std::uint32_t seed : ttt_files::seedRange(20261222, 150)) {
            std::string how;
            const std::string bytes = fx::mutant(original, seed, how);
            writeFile(file, bytes);
            const std::string what = file + ", " + ttt_files::seedNote(seed) + ": " + how;
            SCOPED_TRACE(what);
            // Milliseconds each, also under the sanitizers.
            const Watchdog bound(what, std::chrono::seconds(30));
            SDL_ClearError();
            CapturedStream err(2);
            bool loaded = false;
            std::string why;  // what said why, when it was not loaded
            if (file.find(".png") != std::string::npos) {
                SDL_Surface* surface = LoadSurface("./" + file);
                loaded = surface != nullptr;
                why = err.text();
                SDL_FreeSurface(surface);
            } else if (file.find(".wav") != std::string::npos) {
                SoundTable sounds{};
                initSoundData(sounds);
                loaded = sounds[file == "sound/x.wav" ? kXSound : kOSound] != nullptr;
                for (Mix_Chunk* c : sounds) Mix_FreeChunk(c);
                // The other slot loads after this one, and on SDL 3 a load that succeeds clears
                // the error: the reason is asked again of this file alone, loaded as there.
                if (!loaded) {
                    SDL_ClearError();
                    SDL_RWops* stream = platform::openSound(file.c_str());
                    Mix_Chunk* again = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
                    why = SDL_GetError();
                    Mix_FreeChunk(again);
                }
            } else {
                FontTable fonts{};
                initFontData(fonts);
                loaded = fonts[kTextFont] != nullptr;
                why = TTF_GetError();
                for (TTF_Font* font : fonts) {
                    SDL_FreeSurface(
                        RenderTTF(font, "PLAYER  1", SDL_Color{255, 255, 255, 0}, TextMode::Solid));
                    TTF_CloseFont(font);
                }
            }
            err.text();
            // A slot left empty without a word would be neither loaded nor refused.
            if (!loaded) {
                EXPECT_NE(why.find_first_not_of(" \n"), std::string::npos) << "no reason";
            }
        }
        writeFile(file, original);
    }
}

// Mutants that keep the structure of a PNG (CRCs and lengths made right) or a WAV, so that they
// reach libpng and SDL's WAV loader, and pictures of other formats in a picture slot. None may
// crash or hang; one in ten at least must reach the decoders, or the fuzz tests nothing but the
// checks.
TEST(AssetMutants, StructuredMutantsReachTheDecodersAndNeverCrashThem) {
    const ttt_files::TempDir temp;
    const std::string dir = temp.path();
    for (const char* sub : {"/gfx", "/sound"}) mkdir((dir + sub).c_str(), 0755);
    WorkIn in(dir);
    const char* files[] = {"gfx/x.png", "gfx/tttboard.png", "sound/x.wav", "sound/o.wav"};
    const std::vector<std::uint32_t> seeds = ttt_files::seedRange(20261224, 300);
    for (const char* f : files) {
        const std::string original = ttt_files::readFile(assetDir() + "/" + f);
        const std::string file = f;
        const bool picture = file.find(".png") != std::string::npos;
        std::size_t reached = 0;
        for (std::uint32_t seed : seeds) {
            std::string how;
            const std::string bytes = fx::structuredMutant(original, seed, how);
            writeFile(file, bytes);
            const std::string what = file + ", " + ttt_files::seedNote(seed) + ": " + how;
            SCOPED_TRACE(what);
            const Watchdog bound(what, std::chrono::seconds(30));
            CapturedStream err(2);
            if (picture) {
                reached += !pixelChunksOf(bytes).empty();
                SDL_FreeSurface(LoadSurface("./" + file));
            } else {
                reached += soundChunksOf(bytes).why.empty();
                SoundTable sounds{};
                initSoundData(sounds);
                for (Mix_Chunk* c : sounds) Mix_FreeChunk(c);
            }
            err.text();
        }
        if (seeds.size() > 1) {
            EXPECT_GT(reached, seeds.size() / 10) << file;
        }
    }
    for (std::uint32_t seed : seeds) {
        std::string how;
        writeFile("gfx/x.png", fx::foreignPicture(seed, how));
        SCOPED_TRACE(ttt_files::seedNote(seed) + ": " + how);
        CapturedStream err(2);
        EXPECT_EQ(LoadSurface("./gfx/x.png"), nullptr);
        EXPECT_EQ(err.text(), "Refused ./gfx/x.png: not a PNG picture");
    }
}
