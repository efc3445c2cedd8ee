// Checks: the expectations that end most real-window tests.
#include "Checks.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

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

// A sound as the device should receive it: the library's own conversion of our WAV file to the
// device's format, stereo 16-bit frames.
std::vector<int16_t> played(const std::string& relative) {
    return ttt_probe::convertedForDevice(assetDir() + "/" + relative);
}

// Stereo 16-bit frames as the disk driver wrote them.
std::vector<int16_t> deviceOutput(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The index of the first stereo frame from `from` on that is not silent, or -1.
long firstSound(const std::vector<int16_t>& out, long from) {
    for (long f = from; 2 * f + 1 < static_cast<long>(out.size()); ++f)
        if (out[2 * f] != 0 || out[2 * f + 1] != 0) return f;
    return -1;
}

// The number of stereo frames in `sound`.
long frames(const std::vector<int16_t>& sound) {
    return static_cast<long>(sound.size() / 2);
}

// True when the output, from frame `at`, carries the sound frame for frame on both channels
// (from the sound's first non-silent frame on).
bool carries(const std::vector<int16_t>& out, long at, const std::vector<int16_t>& sound) {
    const long k = std::max(firstSound(sound, 0), 0L);
    for (long i = 0; k + i < frames(sound); ++i) {
        const std::size_t f = at + i;
        if (2 * f + 1 >= out.size()) return false;
        if (out[2 * f] != sound[2 * (k + i)] || out[2 * f + 1] != sound[2 * (k + i) + 1])
            return false;
    }
    return true;
}

}  // namespace e2e
