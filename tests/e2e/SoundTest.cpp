// What the main edition sends to the sound device, read back through SDL's disk audio driver;
// and the classic edition opening no device at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "Checks.h"
#include "Harness.h"
#include "Probes.h"
#include "Scenes.h"

using namespace e2e;

namespace {

TEST(Sound, SilentUntilTheFirstMarkThenTheXSoundThenTheOSound) {
    AssetCopy assets;
    EditionPictures look(Edition::Main);
    const std::string raw = assets.dir() + "/device.raw";
    Game g(Edition::Main, assets.dir(), {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw});
    ASSERT_TRUE(g.waitForWindow());
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    // A few device buffers pass before anything is played.
    ASSERT_TRUE(g.waitUntil([&] { return deviceOutput(raw).size() > 3 * 2 * 4096; }));
    g.press(300, 245);
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look); }));
    const std::vector<int16_t> before = deviceOutput(raw);
    EXPECT_EQ(firstSound(before, 0), -1);

    const std::vector<int16_t> x = played("sound/x.wav");
    const std::vector<int16_t> o = played("sound/o.wav");
    g.press(kCellX[0], kCellY[0]);
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 0); }));
    long xAt = -1;
    ASSERT_TRUE(g.waitUntil([&] {
        const std::vector<int16_t> out = deviceOutput(raw);
        xAt = firstSound(out, 0);
        return xAt >= 0 && frames(out) > xAt + frames(x) + 4096;
    }));
    // sdl12-compat resamples what reaches the device, so there the sound cannot be followed
    // sample for sample; when it comes is still checked.
    const bool exact = ttt_probe::diskAudioKeepsSamples();
    if (exact) {
        EXPECT_TRUE(carries(deviceOutput(raw), xAt, x));
    }
    EXPECT_GE(xAt, static_cast<long>(before.size() / 2)) << "sound before the mark";

    g.press(kCellX[4], kCellY[4]);
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.o, 4); }));
    long oAt = -1;
    ASSERT_TRUE(g.waitUntil([&] {
        const std::vector<int16_t> out = deviceOutput(raw);
        oAt = firstSound(out, xAt + frames(x));
        return oAt >= 0 && frames(out) > oAt + frames(o) + 4096;
    }));
    if (exact) {
        EXPECT_TRUE(carries(deviceOutput(raw), oAt, o));
    }

    closeAndExpectEnded(g);
    // SDL's disk driver announces itself; the game adds nothing.
    EXPECT_EQ(g.err(), diskDriverNotice(raw));
    if (!exact)
        GTEST_SKIP() << "this SDL resamples what reaches its disk audio driver, so the samples "
                        "were not compared";
}

TEST(Sound, TheClassicEditionOpensNoAudioDevice) {
    AssetCopy assets;
    EditionPictures look(Edition::Classic);
    const std::string raw = assets.dir() + "/device.raw";
    Game g(Edition::Classic, assets.dir(), {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + raw});
    ASSERT_TRUE(g.waitForWindow());
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    g.press(300, 245);
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look); }));
    g.press(kCellX[0], kCellY[0]);
    ASSERT_TRUE(g.waitUntil([&] { return markShown(g, look.x, 0); }));
    closeAndExpectEnded(g);
    EXPECT_FALSE(std::ifstream(raw).good());
}

}  // namespace
