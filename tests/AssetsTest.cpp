// The generated assets: sizes that fit the layout, texts that fit their pictures, and sounds
// that are short, distinct and free of clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "GameResources.h"
#include "TestSupport.h"

using namespace ttt_test;

namespace {

class AssetsTest : public MainTables {};

TEST_F(AssetsTest, PicturesHaveTheSizesTheScreensAssume) {
    const struct {
        std::size_t slot;
        int w, h;
    } sizes[] = {{kBoardPicture, 470, 360}, {kSideButton, 180, 40}, {kMenuButton, 191, 30},
                 {kCurrentMark, 60, 60},    {kNextMark, 60, 60},    {kCleanBoard, 470, 360}};
    for (const auto& s : sizes) {
        EXPECT_EQ(images[s.slot]->w, s.w) << s.slot;
        EXPECT_EQ(images[s.slot]->h, s.h) << s.slot;
    }
    // The mark pictures carry the board's own background, so a mark looks drawn on the board.
    EXPECT_TRUE(
        sameColour(colourAt(images[kCurrentMark], 1, 1), colourAt(images[kBoardPicture], 41, 31)));
    EXPECT_TRUE(
        sameColour(colourAt(images[kNextMark], 58, 58), colourAt(images[kBoardPicture], 438, 328)));
}

// Every text lies wholly inside the picture it is drawn on, and every title inside the window.
TEST_F(AssetsTest, EveryTextFitsItsPicture) {
    const struct {
        std::size_t text;
        int x, y;
        std::size_t picture;  // or kDisplay for the window itself
        int px, py;
    } placed[] = {
        {kTitleText, 75, 10, kDisplay, 0, 0},
        {kPlayerVsPlayerText, 260, 235, kMenuButton, 245, 230},
        {kPlayerVsComputerText, 250, 275, kMenuButton, 245, 270},
        {kExitText, 315, 315, kMenuButton, 245, 310},
        {kPlayer1Text, 535, 5, kDisplay, 0, 0},
        {kPlayer2Text, 535, 55, kDisplay, 0, 0},
        {kComputerText, 535, 55, kDisplay, 0, 0},
        {kTiesText, 550, 110, kDisplay, 0, 0},
        {kMainMenuText, 530, 220, kSideButton, 480, 210},
        {kOptionsText, 535, 270, kSideButton, 480, 260},
        {kQuitText, 550, 320, kSideButton, 480, 310},
        {kOptionsTitleText, 170, 10, kDisplay, 0, 0},
        {kGoBackText, 305, 315, kMenuButton, 245, 310},
        {kResolutionText, 250, 115, kDisplay, 0, 0},
        {kWindowModeText, 400, 145, kOptionButton, 360, 140},
        {kFullscreenText, 170, 145, kOptionButton, 130, 140},
        {kSoundText, 310, 225, kDisplay, 0, 0},
        {kOnText, 215, 255, kOptionButton, 130, 250},
        {kOffText, 440, 255, kOptionButton, 360, 250},
    };
    for (const auto& p : placed) {
        SCOPED_TRACE(kStringRows[p.text].text);
        SDL_Surface* text = strings[p.text];
        SDL_Surface* under = images[p.picture];
        ASSERT_NE(text, nullptr);
        EXPECT_GE(p.x, p.px);
        EXPECT_GE(p.y, p.py);
        EXPECT_LE(p.x + text->w, p.px + under->w);
        EXPECT_LE(p.y + text->h, p.py + under->h);
    }
    // The classic edition's longer bottom label on the same button picture.
    TTF_Font* font = fonts[kTextFont];
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeText(font, "SAVE AND EXIT", &w, &h), 0);
    EXPECT_LE(275 + w, 245 + images[kMenuButton]->w);
    EXPECT_LE(315 + h, 310 + images[kMenuButton]->h);
}

std::vector<int16_t> wav(const std::string& file, int& rate) {
    std::ifstream in(assetDir() + "/" + file, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), {});
    EXPECT_GT(b.size(), 44u);
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    int16_t channels = 0, bits = 0;
    std::memcpy(&channels, b.data() + 22, 2);
    std::memcpy(&rate, b.data() + 24, 4);
    std::memcpy(&bits, b.data() + 34, 2);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(bits, 16);
    std::vector<int16_t> s((b.size() - 44) / 2);
    std::memcpy(s.data(), b.data() + 44, s.size() * 2);
    return s;
}

// Sign changes per second: a rough pitch, enough to tell the two sounds apart.
double crossingsPerSecond(const std::vector<int16_t>& s, int rate) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n * static_cast<double>(rate) / s.size();
}

TEST(Sounds, AreShortDistinctAndStartAndEndInSilence) {
    int rateX = 0, rateO = 0;
    const std::vector<int16_t> x = wav("sound/x.wav", rateX);
    const std::vector<int16_t> o = wav("sound/o.wav", rateO);
    for (const auto* s : {&x, &o}) {
        const int rate = s == &x ? rateX : rateO;
        const double ms = 1000.0 * s->size() / rate;
        EXPECT_GE(ms, 100);
        EXPECT_LE(ms, 250);
        int peak = 0;
        for (int16_t v : *s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 8000) << "audible";
        EXPECT_EQ(s->front(), 0);
        EXPECT_EQ(s->back(), 0);
        // No click: the first and last millisecond stay well below the peak.
        const std::size_t edge = rate / 1000;
        for (std::size_t i = 0; i < edge; ++i) {
            EXPECT_LT(std::abs(int((*s)[i])), peak / 4);
            EXPECT_LT(std::abs(int((*s)[s->size() - 1 - i])), peak / 4);
        }
    }
    EXPECT_GT(crossingsPerSecond(x, rateX), 1.5 * crossingsPerSecond(o, rateO));
}

}  // namespace
