// Loading, filling, blitting and rendering text.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "GRoutines.h"
#include "GameResources.h"
#include "TRoutines.h"
#include "TestSupport.h"
#include "main/GameResourcesMain.h"

using namespace ttt_test;

namespace {

// SDL's error text is read straight after the call, before anything else can replace it, and then
// compared with all that went to descriptor 2, standard error.
TEST(LoadSurface, MissingFileWritesExactlySdlsErrorTextAndReturnsNull) {
    CapturedStream err(2);
    SDL_Surface* s = LoadSurface("./no/such/picture.png");
    const std::string expected = SDL_GetError();
    EXPECT_EQ(s, nullptr);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(err.text(), expected);  // no file name, no newline
}

// Here an empty path ends like a missing file: a null result and the library's text, with the
// program still running.
TEST(LoadSurface, EmptyPathInTheMainEditionGoesToTheLoaderAndFails) {
    CapturedStream err(2);
    EXPECT_EQ(LoadSurface(""), nullptr);
    EXPECT_EQ(err.text(), std::string(SDL_GetError()));
}

TEST(LoadSurface, ConvertsToTheDisplayFormatWithoutAlpha) {
    WorkIn in(assetDir());
    SDL_Surface* s = LoadSurface("./gfx/x.png");
    ASSERT_NE(s, nullptr);
    SDL_Surface* display = SDL_GetVideoSurface();
    // Matching depth and red mask show that the picture was converted to the screen's pixel
    // layout. With no alpha mask and neither flag set, a later blit copies every pixel as it is,
    // including any that were transparent in the file.
    EXPECT_EQ(s->format->BitsPerPixel, display->format->BitsPerPixel);
    EXPECT_EQ(s->format->Rmask, display->format->Rmask);
    EXPECT_EQ(s->format->Amask, 0u);
    EXPECT_EQ(s->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY), 0u);
    SDL_FreeSurface(s);
}

TEST(FillWholeRect, PaintsEveryPixel) {
    // Sides of different length and three different channel values make a swapped axis or a
    // swapped colour channel show up.
    SDL_Surface* s = solid(7, 5, 10, 20, 30);
    FillWholeRect(s, SDL_Color{200, 100, 50, 0});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_TRUE(sameColour(colourAt(s, x, y), SDL_Color{200, 100, 50, 0})) << x << "," << y;
    SDL_FreeSurface(s);
}

// Blits a 4x4 red square onto a 10x10 black surface and counts the red pixels and where they are.
struct PlaceCase {
    // Signed 16-bit, like the position in an SDL_Rect, so a square can start left of or above the
    // surface.
    short x, y;
    int redPixels;
    int firstX, firstY;  // top-left red pixel, when any
};

// Only the overlap is drawn. At -2,-2 the lower right 2 by 2 of the square remains, 4 pixels from
// 0,0; at -3,9 one column and one row remain, a single pixel at 0,9. At -4,0 and 10,10 nothing
// overlaps, and the first position stays at -1,-1.
TEST(PlaceSurface, ClipsToTheDestination) {
    const PlaceCase cases[] = {
        {3, 3, 16, 3, 3},   {-2, -2, 4, 0, 0},   {8, 0, 8, 8, 0},  {0, 8, 8, 0, 8},
        {-4, 0, 0, -1, -1}, {10, 10, 0, -1, -1}, {-3, 9, 1, 0, 9},
    };
    SDL_Surface* red = solid(4, 4, 255, 0, 0);
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y);
        SDL_Surface* dst = solid(10, 10, 0, 0, 0);
        PlaceSurface(c.x, c.y, red, dst, nullptr);
        // The scan goes row by row from the top, so the first red pixel it meets is the top left
        // one. The count goes up for every red pixel, but the position is stored only while it is
        // still 0.
        int count = 0, fx = -1, fy = -1;
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                if (colourAt(dst, x, y).r == 255 && count++ == 0) fx = x, fy = y;
        EXPECT_EQ(count, c.redPixels);
        EXPECT_EQ(fx, c.firstX);
        EXPECT_EQ(fy, c.firstY);
        SDL_FreeSurface(dst);
    }
    SDL_FreeSurface(red);
}

// The rectangle asks for a single pixel, yet the whole 4 by 4 square arrives at 2 to 5 on both
// axes. 6,6 is the first pixel past its corner and stays black, and the caller's rectangle is left
// as it was.
TEST(PlaceSurface, TheSourceRectangleTakesNoPart) {
    SDL_Surface* red = solid(4, 4, 255, 0, 0);
    SDL_Surface* dst = solid(10, 10, 0, 0, 0);
    SDL_Rect part = {1, 1, 1, 1};
    PlaceSurface(2, 2, red, dst, &part);
    EXPECT_TRUE(sameArea(dst, 2, 2, red, 0, 0, 4, 4));
    EXPECT_EQ(colourAt(dst, 6, 6).r, 0);
    EXPECT_EQ(part.x, 1);
    EXPECT_EQ(part.w, 1);
    SDL_FreeSurface(dst);
    SDL_FreeSurface(red);
}

// Covers a missing source and a missing destination in turn; either one makes the call do nothing.
TEST(PlaceSurface, NullSurfacesDrawNothing) {
    SDL_Surface* dst = solid(4, 4, 0, 0, 0);
    PlaceSurface(0, 0, nullptr, dst, nullptr);
    PlaceSurface(0, 0, dst, nullptr, nullptr);
    EXPECT_EQ(colourAt(dst, 0, 0).r, 0);
    SDL_FreeSurface(dst);
}

// Opens the font anew for each test at the size of the ordinary labels, and keeps it open until
// the test ends.
class RenderTTFTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WorkIn in(assetDir());
        font = TTF_OpenFont(kFontFile, kTextPoints);
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override { TTF_CloseFont(font); }
    TTF_Font* font = nullptr;
    const SDL_Color white = {255, 255, 255, 0};
};

TEST_F(RenderTTFTest, ModesOutsideTheThreeAndNullFontsRenderNothing) {
    // 3 and -1 lie just past either end of the valid modes, and neither may fall through to one of
    // them.
    EXPECT_EQ(RenderTTF(font, "EXIT", white, static_cast<TextMode>(3)), nullptr);
    EXPECT_EQ(RenderTTF(font, "EXIT", white, static_cast<TextMode>(-1)), nullptr);
    EXPECT_EQ(RenderTTF(nullptr, "EXIT", white, TextMode::Solid), nullptr);
    EXPECT_EQ(RenderTTF(nullptr, "EXIT", white, TextMode::Shaded), nullptr);
}

TEST_F(RenderTTFTest, EachModeMatchesItsLibraryCall) {
    SDL_Surface* solidText = RenderTTF(font, "EXIT", white, TextMode::Solid);
    SDL_Surface* blended = RenderTTF(font, "EXIT", white, TextMode::Blended);
    ASSERT_NE(solidText, nullptr);
    ASSERT_NE(blended, nullptr);
    // The modes are told apart by the kind of surface they return, not by comparing pixels.
    EXPECT_EQ(solidText->format->BitsPerPixel, 8);  // solid text is a palette picture
    EXPECT_EQ(blended->format->BitsPerPixel, 32);   // blended text carries alpha
    EXPECT_NE(blended->format->Amask, 0u);
    SDL_FreeSurface(solidText);
    SDL_FreeSurface(blended);
}

TEST_F(RenderTTFTest, ShadedTextStandsOnTheFixedGreenBox) {
    SDL_Surface* s = RenderTTF(font, "EXIT", white, TextMode::Shaded);
    ASSERT_NE(s, nullptr);
    // The corner lies in the margin around the letters, so it shows the box and not the white
    // text. The box colour is not an argument of RenderTTF, so it has to come from the function
    // itself.
    const SDL_Color corner = colourAt(s, 0, 0);
    EXPECT_TRUE(sameColour(corner, SDL_Color{83, 220, 49, 0}))
        << int(corner.r) << "," << int(corner.g) << "," << int(corner.b);
    SDL_FreeSurface(s);
}

}  // namespace
