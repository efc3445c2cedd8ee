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

void soak(Edition edition, std::uint32_t fixedSeed) {
    if (!Game::canSeeUnreadInput())
        GTEST_SKIP() << "this kernel does not report sockets' unread bytes (unix_diag), so the "
                        "soak cannot tell when the game has read its input";
    const std::uint32_t seed = ttt_files::seeds({fixedSeed}).front();
    SCOPED_TRACE(ttt_files::seedNote(seed));
    AssetCopy assets;
    EditionPictures look(edition);
    // No D-Bus session bus: where dbus-x11 is installed, SDL 2 would start one for the private
    // display and inhibit its screensaver through it, and that traffic grows the game's heap
    // (4.5 MB over the soak, against 1.1 to 1.7 MB without), which is not the game's to measure.
    Game g(edition, assets.dir(),
           {"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/ttt-no-session-bus"});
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
    // SDL 1.2.15 stays flat (4 kB over 13,000 events). Under sdl12-compat SDL 2's heap settles in
    // steps over the first 11,000 or so and then stays: measured 1.1 to 1.7 MB from event 800 to
    // 4,000 in the classic edition on Debian 12's SDL 2.26, and 0.2 to 2.8 MB there with the
    // game's cores loaded; on Debian 13's SDL 2.32, with the web tests' packages installed, up
    // to 4.1 MB. LeakSanitizer finds nothing of ours there, only fixed allocations of libSDL2
    // and libdbus. The game's code is the same on both, so the tight bound on SDL 1.2.15 is the
    // one that catches a leak of ours; the other only bounds SDL 2's own plateau.
    const long allowed = ttt_probe::isSdl12Compat() ? 6 * 1024 : 1024;
    EXPECT_LE(end - warm, allowed) << "resident memory grew from " << warm << " kB to " << end;

    // Then the options screen (where the edition has one) and a last round of presses there,
    // in bursts of ten, each sent once the game has read the one before. SDL 1.2 keeps at most
    // 128 events and drops what arrives while its queue is full: 200 presses sent at once on
    // the options screen (600 X events) and the close request straight after lost the request
    // in 5 runs of 5 on SDL 1.2.15 and on sdl12-compat. Sent once the game had read them, the
    // request reached SDL 1.2.15 in 10 of 10 and sdl12-compat in 1 of 10, for SDL 2 reads the
    // socket ahead of the 1.2 queue; in bursts of ten it reached both in 10 of 10. The game
    // cannot mend that: its loop takes whatever the queue gives it.
    g.press(300, 245);
    g.press(570, 280);
    for (int i = 0; i < 200; ++i) {
        int x, y;
        randomPoint(random, x, y);
        g.press(x, y);
        if (i % 10 == 9) {
            ASSERT_TRUE(g.inputRead(std::chrono::seconds(10 * TTT_SLOWDOWN)));
        }
    }
    ASSERT_TRUE(g.running());
    closeAndExpectEnded(g);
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
