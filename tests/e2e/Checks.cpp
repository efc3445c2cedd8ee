// Checks: the expectations that end most real-window tests.
#include "Checks.h"

#include <cctype>
#include <cstdlib>

#include "Probes.h"
#include "Scenes.h"

namespace e2e {

void expectEnded(Game& g) {
    const Exit e = g.waitForExit();
    EXPECT_TRUE(e.exited) << "the program did not end by itself";
    EXPECT_EQ(e.status, 0);
}

void closeAndExpectEnded(Game& g) {
    g.requestClose();
    expectEnded(g);
}

// Plays a short match whatever is on screen: a win for X, MAIN MENU, a new match, one mark.
// The main edition's pointer shows that the match screen is reached even with nothing drawn.
void playBlind(Game& g, Edition edition) {
    ASSERT_TRUE(g.settle());
    g.press(300, 245);
    ASSERT_TRUE(g.settle());
    if (edition == Edition::Main) {
        g.move(200, 200);
        EXPECT_TRUE(g.waitUntil([&] { return g.pointer() == Pointer::Player1; }));
    }
    for (int cell : {0, 3, 1, 4, 2}) g.press(kCellX[cell], kCellY[cell]);
    ASSERT_TRUE(g.settle());
    if (edition == Edition::Main) {
        // Nothing may show the five marks; the pointer says they were taken.
        EXPECT_TRUE(g.waitUntil([&] { return g.pointer() == Pointer::Player2; }));
    }
    g.press(570, 230);
    ASSERT_TRUE(g.settle());
    g.press(300, 245);
    g.press(kCellX[4], kCellY[4]);
    ASSERT_TRUE(g.settle());
    EXPECT_TRUE(g.running());
}

std::string diskDriverNotice(const std::string& file) {
    // Its wording is the library's own and differs between SDL 1.2.15 and sdl12-compat.
    return ttt_probe::diskAudioNotice(file);
}

std::vector<std::string> preloaded(const std::string& library, std::vector<std::string> settings) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    settings.push_back("LD_PRELOAD=" + library);
    settings.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                       "verify_asan_link_order=0");
    return settings;
}

std::string testName(std::string words) {
    for (char& c : words)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return words;
}

}  // namespace e2e
