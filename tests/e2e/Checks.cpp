// Checks: the expectations that end most real-window tests.
#include "Checks.h"

#include <cctype>

#include "Probes.h"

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

std::string diskDriverNotice(const std::string& file) {
    // Its wording is the library's own and differs between SDL 1.2.15 and sdl12-compat.
    return ttt_probe::diskAudioNotice(file);
}

std::string testName(std::string words) {
    for (char& c : words)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return words;
}

}  // namespace e2e
