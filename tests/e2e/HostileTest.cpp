// Hostile files and odd environments, in a real window: pictures and sounds that libraries
// mishandle, FIFOs in place of assets, a closed standard error, and seeded mutants of
// every asset. The program must reach its first frame and close with status 0 on the close
// request.
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>

#include "Checks.h"
#include "Fixtures.h"
#include "Harness.h"
#include "Scenes.h"

using namespace e2e;
namespace fx = ttt_fixture;

namespace {

// Starts the program, plays a little and closes it: every step within its time.
void expectPlayableAndClosed(Game& g, Edition edition) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(g.waitForWindow(std::chrono::seconds(10 * TTT_SLOWDOWN)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5 * TTT_SLOWDOWN))
        << "the first frame came late";
    playBlind(g, edition);
    closeAndExpectEnded(g);
    EXPECT_EQ(g.out(), "");
    EXPECT_EQ(g.err().find("Sanitizer"), std::string::npos) << g.err();
    EXPECT_EQ(g.err().find("runtime error"), std::string::npos) << g.err();
}

std::string original(const std::string& relative) {
    return ttt_files::readFile(assetDir() + "/" + relative);
}

// A PNG whose header declares 16383 x 16383 pixels, with a little data behind it.
std::string hugeDeclaredPng() {
    std::vector<fx::Chunk> chunks = fx::pngChunks(fx::png(64, 64, 2, 8, false));
    chunks[0].data.replace(0, 8, std::string("\0\0\x3f\xff\0\0\x3f\xff", 8));
    return fx::pngFromChunks(chunks);
}

// ---- Files that libraries mishandle -------------------------------------------------------------

struct HostileCase {
    const char* name;
    Edition edition;
    const char* file;
    std::function<std::string()> bytes;
    std::function<std::string()> error;  // what standard error must say; "" for silence
};
void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, IsRefusedAndTheGameGoesOn) {
    const HostileCase& c = GetParam();
    AssetCopy assets;
    assets.write(c.file, c.bytes());
    Game g(c.edition, assets.dir());
    expectPlayableAndClosed(g, c.edition);
    EXPECT_EQ(g.err(), c.error());
}

const std::string kImaBlocks(512, '\x11');

std::function<std::string()> says(const char* text) {
    return [text] { return std::string(text); };
}

// What libpng and SDL_image say of a PNG stream of `handed` bytes and then zeros, as the game's
// streams end, `loads` times over: asked of the libraries in this process, since libpng words
// the same refusal differently from one release to the next ("invalid chunk type" in 1.6.39,
// "bad header (invalid type)" later).
std::function<std::string()> decoderSays(std::function<std::string()> handed, int loads = 1) {
    return [handed, loads] {
        const std::string padded = handed() + std::string(1 << 16, '\0');
        ttt_files::TempDir temp("decoder");
        const std::string said = temp.path("stderr");
        std::fflush(stderr);
        const int saved = dup(2);
        const int to = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(to, 2);
        close(to);
        SDL_RWops* stream = SDL_RWFromConstMem(padded.data(), static_cast<int>(padded.size()));
        SDL_Surface* surface = IMG_LoadPNG_RW(stream);
        SDL_RWclose(stream);
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        SDL_FreeSurface(surface);
        const std::string once = ttt_files::readFile(said) + SDL_GetError();
        std::string all;
        for (int i = 0; i < loads; ++i) all += once;
        return all;
    };
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileFile,
    ::testing::Values(
        // Cut inside the chunk after the header: the cut chunk is not handed on, libpng refuses
        // what is left in its own words, and the load ends (handed a chunk cut short, libpng
        // read on past the end for ever).
        HostileCase{"Main_o_png_cut_inside_PLTE", Edition::Main, "gfx/o.png",
                    [] { return original("gfx/x.png").substr(0, 41); },
                    decoderSays([] { return original("gfx/x.png").substr(0, 33); })},
        HostileCase{"Classic_board_cut_after_its_header", Edition::Classic, "images/tttboard.png",
                    [] { return original("images/tttboard.png").substr(0, 41); },
                    decoderSays([] { return original("images/tttboard.png").substr(0, 33); }, 2)},
        // A picture that declares 16383 x 16383 pixels and holds 64 x 64 is refused by libpng.
        HostileCase{"Main_x_png_declaring_16383_square", Edition::Main, "gfx/x.png",
                    hugeDeclaredPng, decoderSays(hugeDeclaredPng)},
        // SDL 1.2's rate conversion overruns its list of steps and jumps to a wild address.
        HostileCase{"Main_x_wav_at_2_Hz", Edition::Main, "sound/x.wav",
                    [] { return fx::pcmWav(2); }, says("")},
        // A division by the block size in SDL 1.2's IMA ADPCM decoder.
        HostileCase{"Main_o_wav_IMA_ADPCM_blocks_of_0", Edition::Main, "sound/o.wav",
                    [] {
                        return fx::wav(0x11, 1, 22050, 4, 0, std::string("\x02\x00\xf9\x01", 4),
                                       kImaBlocks);
                    },
                    says("")},
        // Chunk lists that SDL 1.2.15 and a pad-aware walk read differently: SDL 1.2.15 took a
        // format chunk the check never saw, of no channels at 1 Hz (a stack overrun) or of
        // Microsoft ADPCM blocks of 0 bytes (a division by zero).
        HostileCase{"Main_x_wav_read_two_ways_at_1_Hz", Edition::Main, "sound/x.wav",
                    [] {
                        return fx::wavReadTwoWays(fx::formatChunk(1, 0, 1, 16, 2),
                                                  fx::pcmFormatChunk(22050));
                    },
                    says("")},
        HostileCase{"Main_o_wav_read_two_ways_with_ADPCM_blocks_of_0", Edition::Main, "sound/o.wav",
                    [] {
                        return fx::wavReadTwoWays(
                            fx::formatChunk(2, 1, 22050, 4, 0, fx::msAdpcmFields()),
                            fx::pcmFormatChunk(22050));
                    },
                    says("")},
        // Other formats in a picture slot, which SDL_image would recognise by content: a NULL
        // read in its XPM reader, an endless XCF load, a GIF declaring 65535 x 65535.
        HostileCase{
            "Main_x_png_holding_XPM", Edition::Main, "gfx/x.png",
            [] { return std::string("/* XPM */\nstatic char *x[] = {\"1 1 1 1\", \"a\"};\n"); },
            says("Refused ./gfx/x.png: not a PNG picture")},
        HostileCase{"Classic_o_png_holding_XCF", Edition::Classic, "images/o.png",
                    [] { return fx::endlessXcf(); },
                    says("Refused ./images/o.png: not a PNG picture")},
        HostileCase{"Main_board_holding_GIF", Edition::Main, "gfx/tttboard.png",
                    [] {
                        return std::string("GIF89a\xff\xff\xff\xff\x80\0\0", 13) +
                               std::string(22, '\0');
                    },
                    says("Refused ./gfx/tttboard.png: not a PNG picture"
                         "Refused ./gfx/tttboard.png: not a PNG picture")},
        HostileCase{"Main_x_wav_holding_AIFF", Edition::Main, "sound/x.wav",
                    [] {
                        return std::string(
                            "FORM\0\0\0\x40"
                            "AIFFCOMM\0\0\0\x12",
                            20);
                    },
                    says("")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Text chunks that take minutes to inflate ------------------------------------------------

class TextChunkBomb : public ::testing::TestWithParam<Edition> {};

// Every picture with 999 zTXt chunks, each inflating to 7.9 MB: libpng took 35 s over one such
// picture, and the game ignored SIGTERM for minutes. The game starts in its usual time, and
// its menu shows the pictures as they are without the text chunks.
TEST_P(TextChunkBomb, EveryPictureFullOfCompressedTextStillStartsAtOnce) {
    const Edition edition = GetParam();
    const fx::Chunk text = fx::compressedText(7900000);
    AssetCopy assets;
    const char* dir = edition == Edition::Main ? "gfx" : "images";
    for (const char* name : {"tttboard", "gbutton", "bbutton", "x", "o", "obutton"}) {
        const std::string file = std::string(dir) + "/" + name + ".png";
        if (edition == Edition::Classic && std::string(name) == "obutton") continue;
        std::vector<fx::Chunk> chunks = fx::pngChunks(original(file));
        chunks.insert(chunks.begin() + 1, 999, text);
        assets.write(file, fx::pngFromChunks(chunks));
    }
    EditionPictures look(edition);
    Game g(edition, assets.dir());
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(g.waitForWindow(std::chrono::seconds(10 * TTT_SLOWDOWN)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5 * TTT_SLOWDOWN))
        << "the first frame came late";
    EXPECT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    closeAndExpectEnded(g);
    EXPECT_EQ(g.err(), "");
}

INSTANTIATE_TEST_SUITE_P(BothEditions, TextChunkBomb,
                         ::testing::Values(Edition::Main, Edition::Classic),
                         [](const auto& info) { return editionName(info.param); });

class ChunkWarningFlood : public ::testing::TestWithParam<Edition> {};

// The board with 200,000 gAMA chunks whose CRCs are wrong, and standard error a pipe that
// nobody reads: libpng warned of each bad chunk, 6 MB a load, and the game waited for ever
// on the full pipe before its first frame, deaf to SIGTERM. No such chunk reaches libpng.
TEST_P(ChunkWarningFlood, BadAncillaryChunksNeverReachTheDecoderNorStandardError) {
    const Edition edition = GetParam();
    AssetCopy assets;
    const std::string file = edition == Edition::Main ? "gfx/tttboard.png" : "images/tttboard.png";
    std::vector<fx::Chunk> chunks = fx::pngChunks(original(file));
    chunks.insert(chunks.begin() + 1, 200000, fx::Chunk{"gAMA", std::string(4, '\x01'), true});
    assets.write(file, fx::pngFromChunks(chunks));
    const std::string starter = assets.path("start-undrained.sh");
    // A FIFO opened both ways and never read: standard error fills after 64 KB.
    std::ofstream(starter) << "#!/bin/sh\nmkfifo undrained && exec 3<>undrained && exec '"
                           << programPath(edition) << "' 2>&3\n";
    chmod(starter.c_str(), 0755);
    Game g(starter, assets.dir());
    expectPlayableAndClosed(g, edition);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ChunkWarningFlood,
                         ::testing::Values(Edition::Main, Edition::Classic),
                         [](const auto& info) { return editionName(info.param); });

// ---- Things that are not regular files ----------------------------------------------------------

struct FifoCase {
    Edition edition;
    const char* file;
};
void PrintTo(const FifoCase& c, std::ostream* os) {
    *os << editionName(c.edition) << " " << c.file;
}

class Fifo : public ::testing::TestWithParam<FifoCase> {};

// An open of a FIFO blocks until a writer comes, which would be never.
TEST_P(Fifo, InPlaceOfAnAssetIsRefusedWithoutOpeningIt) {
    const FifoCase c = GetParam();
    AssetCopy assets;
    assets.remove(c.file);
    ASSERT_EQ(mkfifo(assets.path(c.file).c_str(), 0644), 0);
    Game g(c.edition, assets.dir());
    expectPlayableAndClosed(g, c.edition);
    const std::string file = c.file;
    if (file.find(".png") != std::string::npos) {
        EXPECT_NE(g.err().find("Refused ./" + file + ": not a regular file"), std::string::npos)
            << g.err();
    } else {
        EXPECT_EQ(g.err(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, Fifo,
                         ::testing::Values(FifoCase{Edition::Main, "gfx/tttboard.png"},
                                           FifoCase{Edition::Main, "font/arcade.ttf"},
                                           FifoCase{Edition::Main, "sound/o.wav"},
                                           FifoCase{Edition::Classic, "images/x.png"},
                                           FifoCase{Edition::Classic, "font/arcade.ttf"}),
                         [](const auto& info) {
                             return testName(editionName(info.param.edition) + "_" +
                                             info.param.file);
                         });

// ---- A file swapped between the look and the load ----------------------------------------------

struct SwapCase {
    Edition edition;
    const char* file;
    bool fifo;  // a FIFO put in its place; otherwise a sound at 1 Hz, or an XCF picture
};
void PrintTo(const SwapCase& c, std::ostream* os) {
    *os << editionName(c.edition) << " " << c.file << (c.fifo ? " swapped for a FIFO" : "");
}

class SwappedFile : public ::testing::TestWithParam<SwapCase> {};

// Another file is put in place of an asset the moment the game has first opened it, after its
// look at the file and before the library loads it. The library must load what was looked at:
// an open of its own would block on the FIFO for ever, or hand it the file the check never saw.
// So the path is never opened but by the game's own non-blocking look, and the game plays as
// with the intact file. The two fonts are one file: the second look, after the swap, finds the
// FIFO and refuses it without opening it.
TEST_P(SwappedFile, IsNeverOpenedAgainBetweenTheLookAndTheLoad) {
    const SwapCase c = GetParam();
    AssetCopy assets;
    const std::string file = c.file;
    const std::string swap = assets.path("swap-in");
    if (c.fifo) {
        ASSERT_EQ(mkfifo(swap.c_str(), 0644), 0);
    } else if (file.find(".wav") != std::string::npos) {
        assets.write("swap-in", fx::pcmWav(1));
    } else {
        assets.write("swap-in", fx::endlessXcf());
    }
    const std::string log = assets.path("swap.log");
    Game g(c.edition, assets.dir(),
           preloaded(TTT_SWAP_ON_OPEN,
                     {"TTT_SWAP_PATH=./" + file, "TTT_SWAP_WITH=" + swap, "TTT_SWAP_LOG=" + log}));
    expectPlayableAndClosed(g, c.edition);
    EXPECT_EQ(g.err(), "");
    // "look" for each of the game's own opens, "open" for any other.
    EXPECT_EQ(ttt_files::readFile(log), "look\nswapped\n");
}

INSTANTIATE_TEST_SUITE_P(Assets, SwappedFile,
                         ::testing::Values(SwapCase{Edition::Main, "sound/x.wav", false},
                                           SwapCase{Edition::Main, "sound/o.wav", true},
                                           SwapCase{Edition::Main, "gfx/x.png", true},
                                           SwapCase{Edition::Main, "gfx/o.png", false},
                                           SwapCase{Edition::Main, "font/arcade.ttf", true},
                                           SwapCase{Edition::Classic, "images/o.png", true},
                                           SwapCase{Edition::Classic, "font/arcade.ttf", true}),
                         [](const auto& info) {
                             return testName(
                                 editionName(info.param.edition) + "_" + info.param.file +
                                 (info.param.fifo ? "_for_a_FIFO" : "_for_another_file"));
                         });

// ---- A leased picture ---------------------------------------------------------------------------

class LeasedPicture : public ::testing::TestWithParam<Edition> {};

// A lease held on a picture: the game's non-blocking look fails at once, and the picture is
// refused with that reason. Counted as missing, it went to the library's own blocking open,
// which waited for the lease's holder (45 s by default) before the first frame.
TEST_P(LeasedPicture, IsRefusedAtOnceWithItsReason) {
    AssetCopy assets;
    const std::string file = GetParam() == Edition::Main ? "gfx/x.png" : "images/x.png";
    const ttt_files::Lease lease(assets.path(file));
    if (!lease.held()) GTEST_SKIP() << "no lease can be taken here: " << lease.why();
    // Ended before the lease, which it outlives.
    Game g(GetParam(), assets.dir());
    expectPlayableAndClosed(g, GetParam());
    EXPECT_NE(g.err().find("Refused ./" + file + ": resource temporarily unavailable"),
              std::string::npos)
        << g.err();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, LeasedPicture,
                         ::testing::Values(Edition::Main, Edition::Classic),
                         [](const auto& info) { return editionName(info.param); });

// ---- A closed standard error
// ----------------------------------------------------------------------

class ClosedStandardError : public ::testing::TestWithParam<Edition> {};

// With descriptor 2 closed, the X connection would take it, and the picture's error text would be
// written into the X protocol: the program froze in its first X round trip.
TEST_P(ClosedStandardError, AMissingPictureStillLeavesThePlayableGame) {
    AssetCopy assets;
    assets.remove(GetParam() == Edition::Main ? "gfx/x.png" : "images/x.png");
    const std::string starter = assets.path("start-closed.sh");
    std::ofstream(starter) << "#!/bin/sh\nexec '" << programPath(GetParam()) << "' 2>&-\n";
    chmod(starter.c_str(), 0755);
    Game g(starter, assets.dir());
    expectPlayableAndClosed(g, GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ClosedStandardError,
                         ::testing::Values(Edition::Main, Edition::Classic),
                         [](const auto& info) { return editionName(info.param); });

// ---- Seeded mutants -----------------------------------------------------------------------------

struct MutantCase {
    Edition edition;
    const char* file;
};
void PrintTo(const MutantCase& c, std::ostream* os) {
    *os << editionName(c.edition) << " " << c.file;
}

class Mutants : public ::testing::TestWithParam<MutantCase> {};

// A few mutants of each kind of file per run, in the real program, some byte by byte and some
// keeping the file's structure; the headless suite runs many more through the same loading
// routines. A failing seed is printed, to be kept as a case above.
TEST_P(Mutants, LeaveTheGamePlayable) {
    const MutantCase c = GetParam();
    const std::string intact = original(c.file);
    struct Run {
        std::string (*make)(const std::string&, std::uint32_t, std::string&);
        std::uint32_t first, count;
    };
    const Run runs[] = {{fx::mutant, 20261222, 6}, {fx::structuredMutant, 20261224, 3}};
    for (const Run& run : runs)
        for (std::uint32_t seed : ttt_files::seedRange(run.first, run.count)) {
            std::string how;
            AssetCopy assets;
            assets.write(c.file, run.make(intact, seed, how));
            SCOPED_TRACE(std::string(c.file) + ", " + ttt_files::seedNote(seed) + ": " + how);
            Game g(c.edition, assets.dir());
            expectPlayableAndClosed(g, c.edition);
            if (HasFailure()) return;
        }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfFile, Mutants,
                         ::testing::Values(MutantCase{Edition::Main, "gfx/x.png"},
                                           MutantCase{Edition::Main, "gfx/tttboard.png"},
                                           MutantCase{Edition::Main, "sound/o.wav"},
                                           MutantCase{Edition::Main, "font/arcade.ttf"},
                                           MutantCase{Edition::Classic, "images/o.png"},
                                           MutantCase{Edition::Classic, "font/arcade.ttf"}),
                         [](const auto& info) {
                             return testName(editionName(info.param.edition) + "_" +
                                             info.param.file);
                         });

}  // namespace
