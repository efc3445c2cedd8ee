// Long play: thousands of random presses and motions over every screen, the process staying
// alive and its memory flat.
#include <gtest/gtest.h>

#include <random>

#include "Checks.h"
#include "Harness.h"
#include "Probes.h"
#include "Scenes.h"

using namespace e2e;

namespace {

bool inside(int x, int y, int rx, int ry, int w, int h) {
    return x > rx && x < rx + w && y > ry && y < ry + h;
}

// A random point anywhere but on the ways out (EXIT, QUIT) and into the options screen, which
// only closing leaves.
void randomPoint(std::mt19937& random, int& x, int& y) {
    do {
        x = static_cast<int>(random() % 680);
        y = static_cast<int>(random() % 360);
    } while (inside(x, y, 244, 309, 193, 32) || inside(x, y, 479, 259, 182, 92));
}

void soak(Edition edition, unsigned seed) {
    AssetCopy assets;
    Look look(edition);
    Game g(edition, assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    std::mt19937 random(seed);
    long warm = -1;
    for (int i = 0; i < 4000; ++i) {
        if (i % 400 == 0) {
            g.press(570, 230);  // MAIN MENU (nothing on the menu), then back into a match
            g.press(300, 245);
        }
        int x, y;
        randomPoint(random, x, y);
        const int kind = static_cast<int>(random() % 10);
        if (kind < 4)
            g.press(x, y);
        else if (kind == 4)
            g.press(x, y, 3);
        else
            g.move(x, y);
        if (i % 250 == 0) {
            ASSERT_TRUE(g.running()) << "after " << i << " events";
        }
        if (i == 800) {
            ASSERT_TRUE(g.settle());
            warm = g.rssKilobytes();
        }
    }
    ASSERT_TRUE(g.settle());
    const long end = g.rssKilobytes();
    ASSERT_GT(warm, 0);
    EXPECT_LE(end - warm, 1024) << "resident memory grew from " << warm << " kB to " << end;

    // Then the options screen (where the edition has one) and a last round of presses there.
    g.press(300, 245);
    g.press(570, 280);
    for (int i = 0; i < 200; ++i) {
        int x, y;
        randomPoint(random, x, y);
        g.press(x, y);
    }
    ASSERT_TRUE(g.settle());
    ASSERT_TRUE(g.running());
    g.requestClose();
    if (!g.endsWithin(std::chrono::seconds(5 * TTT_SLOWDOWN)) && ttt_probe::isSdl12Compat()) {
        // sdl12-compat on Debian 13's SDL 2 now and then loses the first close request after
        // such a flood of input (the game runs on; a second request ends it). SDL 1.2.15 must
        // honour the first.
        g.requestClose();
    }
    expectEnded(g);
    EXPECT_EQ(g.err(), "");
    EXPECT_EQ(g.out(), "");
}

TEST(Soak, MainEditionStaysUpWithFlatMemory) {
    soak(Edition::Main, 11);
}
TEST(Soak, ClassicEditionStaysUpWithFlatMemory) {
    soak(Edition::Classic, 12);
}

}  // namespace
