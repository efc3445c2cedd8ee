// Missing, broken and absent things: every file gone, broken files, one file gone at a time,
// no display and no sound device. Nothing may crash, and a game is still played to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "Checks.h"
#include "Harness.h"
#include "Probes.h"
#include "Scenes.h"

using namespace e2e;

namespace {

// Runs the real program against damaged surroundings and checks that it still opens a window,
// plays a match and ends with status 0, or ends at once with status 1 when there is no display.
// Each test prepares its own AssetCopy, spoils it, starts a Game in that directory, plays blind
// because the pictures may be absent, and closes it before reading the output. Standard error is
// compared with texts that expectedErrors builds from the two picture lists below, so their order
// and repeats matter.
const char* kMainPictures[] = {"./gfx/tttboard.png", "./gfx/gbutton.png", "./gfx/bbutton.png",
                               "./gfx/x.png",        "./gfx/o.png",       "./gfx/tttboard.png",
                               "./gfx/obutton.png"};
// The board picture stands twice in each list because a missing one is reported twice. This list
// has no obutton.png, so its text has six parts at most against seven for the other.
const char* kClassicPictures[] = {"./images/tttboard.png", "./images/gbutton.png",
                                  "./images/bbutton.png",  "./images/x.png",
                                  "./images/o.png",        "./images/tttboard.png"};

// The error texts of the pictures that are missing, in the order they are loaded.
std::string expectedErrors(Edition edition, const std::string& missing) {
    std::string text;
    auto add = [&](const char* file) {
        // The lists hold paths as the program passes them, while the cases name files relative to
        // the asset directory. Dropping two characters turns "./gfx/x.png" into "gfx/x.png" for
        // the comparison, and "*" matches every entry.
        if (missing == "*" || missing == std::string(file).substr(2)) {
            text += missingFileError(file);
        }
    };
    if (edition == Edition::Main)
        for (const char* f : kMainPictures) add(f);
    else
        for (const char* f : kClassicPictures) add(f);
    // Fonts and sounds are in neither list, so a case such as "sound/x.wav" gets an empty text:
    // the program must stay silent about them.
    return text;
}

class FromNowhere : public ::testing::TestWithParam<Edition> {};

TEST_P(FromNowhere, EveryFileMissingStillPlaysAndEndsCleanly) {
    // The true asks for a directory with nothing copied into it.
    AssetCopy empty(true);
    Game g(GetParam(), empty.dir());
    ASSERT_TRUE(g.waitForWindow());
    // The window has its full width even though no picture could be loaded to take a size from.
    EXPECT_EQ(g.width(), 680);
    playBlind(g, GetParam());
    closeAndExpectEnded(g);
    // The whole of standard error is compared, so an extra line, a missing one or a changed order
    // fails.
    EXPECT_EQ(g.err(), expectedErrors(GetParam(), "*"));
    EXPECT_EQ(g.out(), "");
}

INSTANTIATE_TEST_SUITE_P(BothEditions, FromNowhere,
                         ::testing::Values(Edition::Main, Edition::Classic),
                         [](const auto& info) { return editionName(info.param); });

// ---- One file gone at a time ------------------------------------------------------------------

struct MissingCase {
    Edition edition;
    // Relative to the asset directory and without "./", as AssetCopy::remove and expectedErrors
    // take it.
    const char* file;
};
// GoogleTest finds this by argument lookup and uses it to name the case in a failure; otherwise it
// would show the raw bytes of the struct.
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << editionName(c.edition) << " without " << c.file;
}

class OneMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(OneMissing, TheGameGoesOnWithoutIt) {
    const MissingCase c = GetParam();
    AssetCopy assets;
    assets.remove(c.file);
    Game g(c.edition, assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    playBlind(g, c.edition);
    closeAndExpectEnded(g);
    // With "gfx/tttboard.png" gone the expected text holds the same error twice, with "gfx/x.png"
    // gone just one.
    EXPECT_EQ(g.err(), expectedErrors(c.edition, c.file));
    EXPECT_EQ(g.out(), "");
}

INSTANTIATE_TEST_SUITE_P(EveryAsset, OneMissing,
                         ::testing::Values(MissingCase{Edition::Main, "gfx/tttboard.png"},
                                           MissingCase{Edition::Main, "gfx/gbutton.png"},
                                           MissingCase{Edition::Main, "gfx/bbutton.png"},
                                           MissingCase{Edition::Main, "gfx/x.png"},
                                           MissingCase{Edition::Main, "gfx/o.png"},
                                           MissingCase{Edition::Main, "gfx/obutton.png"},
                                           MissingCase{Edition::Main, "font/arcade.ttf"},
                                           MissingCase{Edition::Main, "sound/x.wav"},
                                           MissingCase{Edition::Main, "sound/o.wav"},
                                           MissingCase{Edition::Classic, "images/tttboard.png"},
                                           MissingCase{Edition::Classic, "images/gbutton.png"},
                                           MissingCase{Edition::Classic, "images/bbutton.png"},
                                           MissingCase{Edition::Classic, "images/x.png"},
                                           MissingCase{Edition::Classic, "images/o.png"},
                                           MissingCase{Edition::Classic, "font/arcade.ttf"}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // the path must be rewritten: "gfx/x.png" becomes "gfx_x_png".
                             return testName(editionName(info.param.edition) + "_" +
                                             info.param.file);
                         });

// ---- Broken files -----------------------------------------------------------------------------

struct BrokenCase {
    Edition edition;
    const char* file;
    const char* how;  // "truncated", "random" or "header"
};
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << editionName(c.edition) << " with " << c.how << " " << c.file;
}

class Broken : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(Broken, AreRefusedWithoutACrash) {
    const BrokenCase c = GetParam();
    AssetCopy assets;
    const std::string how = c.how;
    std::string bytes = assets.read(c.file);
    if (how == "truncated") {
        // The beginning stays intact and the data stops early: of 9000 bytes the first 3000 are
        // kept.
        bytes.resize(bytes.size() / 3);
    } else if (how == "random") {
        // The fixed seed gives the same garbage on every run, so a failure can be repeated.
        std::mt19937 random(7);
        for (char& b : bytes) b = static_cast<char>(random());
        // A longer file is cut to 40000 bytes; a shorter one is filled up with zero bytes after
        // the random part.
        bytes.resize(40000);
    } else {
        // Bytes 0 to 7, the RIFF tag and the length, stay as they were, so only the inner header
        // is wrong.
        bytes.replace(8, 8, "XXXXJUNK");  // "WAVEfmt " spoiled
    }
    assets.write(c.file, bytes);
    Game g(c.edition, assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    playBlind(g, c.edition);
    closeAndExpectEnded(g);
    EXPECT_EQ(g.out(), "");
    // A refused picture is reported with the library's text, once per load of it; fonts and
    // sounds fail silently.
    const std::string err = g.err();
    if (std::string(c.file).find(".png") != std::string::npos) {
        // Only the presence of a message is asked for, because its wording depends on how the
        // library fails on the damaged bytes.
        EXPECT_FALSE(err.empty());
    } else {
        EXPECT_EQ(err, "");
    }
    // For a picture this matters on its own: a sanitizer report would also make the text non-empty
    // and pass the check above.
    EXPECT_EQ(err.find("Sanitizer"), std::string::npos) << err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, Broken,
    ::testing::Values(BrokenCase{Edition::Main, "gfx/tttboard.png", "truncated"},
                      BrokenCase{Edition::Main, "gfx/x.png", "truncated"},
                      BrokenCase{Edition::Main, "font/arcade.ttf", "random"},
                      BrokenCase{Edition::Main, "sound/x.wav", "header"},
                      BrokenCase{Edition::Main, "sound/o.wav", "truncated"},
                      BrokenCase{Edition::Classic, "images/o.png", "truncated"},
                      BrokenCase{Edition::Classic, "font/arcade.ttf", "random"}),
    [](const auto& info) {
        return testName(editionName(info.param.edition) + "_" + info.param.how + "_" +
                        info.param.file);
    });

// ---- No display, no sound device ------------------------------------------------------------

class NoDevice : public ::testing::TestWithParam<Edition> {};

TEST_P(NoDevice, WithoutADisplayTheProgramSaysSoAndEndsAtOnce) {
    AssetCopy assets;
    // A name without "=" removes the variable from the child's environment, so the program finds
    // no X server to connect to.
    Game g(GetParam(), assets.dir(), {"DISPLAY"});
    const auto start = std::chrono::steady_clock::now();
    // The limit is one second, stretched by TTT_SLOWDOWN. A program still running then is killed
    // and comes back with exited false and status -1.
    const Exit e = g.waitForExit(std::chrono::milliseconds(1000 * TTT_SLOWDOWN));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(e.exited) << "still running after "
                          << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
                          << " ms";
    EXPECT_EQ(e.status, 1);
    const std::string out = g.out();
    // Searching backwards from position 0 can only match at the very start, so nothing may be
    // printed before this message; the next one must begin a line of its own.
    EXPECT_EQ(out.rfind("SDL_Init failed: ", 0), 0u) << out;
    EXPECT_NE(out.find("\nSDL_SetVideoMode failed: "), std::string::npos) << out;
    EXPECT_EQ(g.err(), "");
}

TEST_P(NoDevice, WithoutASoundDeviceTheGameIsPlayedInSilence) {
    AssetCopy assets;
    EditionPictures look(GetParam());
    // This replaces the dummy driver that Game sets for its children by default.
    Game g(GetParam(), assets.dir(), {"SDL_AUDIODRIVER=no-such-device"});
    ASSERT_TRUE(g.waitForWindow());
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    g.press(300, 245);
    // The press on the menu must have taken effect before the next one, or the click meant for a
    // cell could still land on the menu.
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look); }));
    g.press(kCellX[4], kCellY[4]);
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 4); }));
    const bool main = GetParam() == Edition::Main;
    // The caption comes after the sound device in the main edition.
    EXPECT_EQ(g.caption(), main ? "(none)" : "Tic-Tac-Toe v1.0");
    closeAndExpectEnded(g);
    std::string out = g.out();
    // SDL 2 refuses to start at all without its audio driver, so sdl12-compat reports that too;
    // SDL 1.2.15 starts without the audio subsystem.
    if (ttt_probe::sdlInitFailsWithAudioDriver("no-such-device")) {
        ASSERT_EQ(out.rfind("SDL_Init failed: ", 0), 0u) << out;
        // Removing the first line with its line break leaves the same text to check for both
        // libraries.
        out.erase(0, out.find('\n') + 1);
    }
    if (main) {
        EXPECT_EQ(out.rfind("Mix_OpenAudio failed: ", 0), 0u) << out;
        // One line break in all means that nothing follows the sound message.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1);
    } else {
        EXPECT_EQ(out, "");
    }
    EXPECT_EQ(g.err(), "");
}

INSTANTIATE_TEST_SUITE_P(BothEditions, NoDevice, ::testing::Values(Edition::Main, Edition::Classic),
                         [](const auto& info) { return editionName(info.param); });

}  // namespace
