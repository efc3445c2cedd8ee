// The generated assets: sizes that fit the layout, texts that fit their pictures, and sounds
// that are short, distinct and free of clicks.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "Cursor.h"
#include "GRoutines.h"
#include "GameResources.h"
#include "GameStates.h"
#include "TestSupport.h"
#include "main/CursorMain.h"
#include "main/GameResourcesMain.h"
#include "main/GameStatesMain.h"

using namespace ttt_test;

namespace {

class AssetsTest : public MainTables {};

TEST_F(AssetsTest, PicturesHaveTheSizesTheScreensAssume) {
    const struct {
        std::size_t slot;
        int w, h;
    } sizes[] = {{kBoardPicture, 470, 360},     {kSideButtonPicture, 180, 40},
                 {kMenuButtonPicture, 191, 30}, {kCurrentMark, 60, 60},
                 {kNextMark, 60, 60},           {kCleanBoard, 470, 360}};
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
        {kPlayerVsPlayerText, 260, 235, kMenuButtonPicture, 245, 230},
        {kPlayerVsComputerText, 250, 275, kMenuButtonPicture, 245, 270},
        {kExitText, 315, 315, kMenuButtonPicture, 245, 310},
        {kPlayer1Text, 535, 5, kDisplay, 0, 0},
        {kPlayer2Text, 535, 55, kDisplay, 0, 0},
        {kComputerText, 535, 55, kDisplay, 0, 0},
        {kTiesText, 550, 110, kDisplay, 0, 0},
        {kMainMenuText, 530, 220, kSideButtonPicture, 480, 210},
        {kOptionsText, 535, 270, kSideButtonPicture, 480, 260},
        {kQuitText, 550, 320, kSideButtonPicture, 480, 310},
        {kOptionsTitleText, 170, 10, kDisplay, 0, 0},
        {kGoBackText, 305, 315, kMenuButtonPicture, 245, 310},
        {kResolutionText, 250, 115, kDisplay, 0, 0},
        {kWindowModeText, 400, 145, kOptionPicture, 360, 140},
        {kFullscreenText, 170, 145, kOptionPicture, 130, 140},
        {kSoundText, 310, 225, kDisplay, 0, 0},
        {kOnText, 215, 255, kOptionPicture, 130, 250},
        {kOffText, 440, 255, kOptionPicture, 360, 250},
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
    EXPECT_LE(275 + w, 245 + images[kMenuButtonPicture]->w);
    EXPECT_LE(315 + h, 310 + images[kMenuButtonPicture]->h);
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

// ---- The board picture against the press zones --------------------------------------------------

// The cell a press at (x, y) of the window marks, as the match screen decides it, or -1.
int cellPressedAt(int x, int y) {
    const SDL_Event e = press(x, y);
    if (!cursorOverArea(e, kBoardArea)) return -1;
    for (int i = 0; i < 9; ++i)
        if (cursorOverArea(e, kCellAreas[i])) return i;
    return -1;
}

// The board is drawn at the window's top-left corner. Every region painted in the cells' colour
// must press one cell and one only, a different one for each of the nine regions, and hold the
// whole square that the cell's mark is drawn in.
TEST(BoardPicture, EveryPixelDrawnAsACellPressesThatCell) {
    for (const char* file : {"gfx/tttboard.png", "images/tttboard.png"}) {
        SCOPED_TRACE(file);
        SDL_Surface* board = IMG_Load((assetDir() + "/" + file).c_str());
        ASSERT_NE(board, nullptr);
        const int w = board->w, h = board->h;
        const SDL_Color cell =
            colourAt(board, kDrawingPoints[0].row + 30, kDrawingPoints[0].column + 30);
        std::vector<int> region(static_cast<std::size_t>(w) * h, -1);
        std::vector<int> cellOfRegion;
        for (int y0 = 0; y0 < h; ++y0) {
            for (int x0 = 0; x0 < w; ++x0) {
                if (region[y0 * w + x0] != -1 || !sameColour(colourAt(board, x0, y0), cell))
                    continue;
                // A new region: flood it, and find which cells its pixels press.
                const int id = static_cast<int>(cellOfRegion.size());
                std::vector<std::pair<int, int>> todo = {{x0, y0}};
                region[y0 * w + x0] = id;
                std::set<int> pressed;
                while (!todo.empty()) {
                    const auto [x, y] = todo.back();
                    todo.pop_back();
                    pressed.insert(cellPressedAt(x, y));
                    const std::pair<int, int> next[] = {
                        {x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
                    for (const auto& [nx, ny] : next) {
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || region[ny * w + nx] != -1)
                            continue;
                        if (!sameColour(colourAt(board, nx, ny), cell)) continue;
                        region[ny * w + nx] = id;
                        todo.push_back({nx, ny});
                    }
                }
                ASSERT_EQ(pressed.size(), 1u) << "the region from " << x0 << "," << y0
                                              << " presses " << pressed.size() << " cells or none";
                ASSERT_NE(*pressed.begin(), -1)
                    << "the region from " << x0 << "," << y0 << " presses nothing";
                cellOfRegion.push_back(*pressed.begin());
            }
        }
        ASSERT_EQ(cellOfRegion.size(), 9u);
        EXPECT_EQ(std::set<int>(cellOfRegion.begin(), cellOfRegion.end()).size(), 9u);
        // Each mark's square lies in its own cell's region.
        for (int i = 0; i < 9; ++i) {
            const int x = kDrawingPoints[i].row, y = kDrawingPoints[i].column;
            for (int dy = 0; dy < 60; ++dy)
                for (int dx = 0; dx < 60; ++dx) {
                    const int r = region[(y + dy) * w + x + dx];
                    ASSERT_TRUE(r != -1 && cellOfRegion[r] == i)
                        << "mark " << i << " at " << x + dx << "," << y + dy;
                }
        }
        SDL_FreeSurface(board);
    }
}

// ---- Palette pictures -----------------------------------------------------------------------

// Every picture of 256 colours or fewer is written as an 8-bit palette PNG, and the game's
// loader turns it into exactly the surface that the same picture in 24-bit colour gives.
TEST(PalettePictures, ConvertToTheSameSurfaceAsTheirTrueColourOriginals) {
    const char* files[] = {"gfx/tttboard.png",    "gfx/gbutton.png",    "gfx/bbutton.png",
                           "gfx/x.png",           "gfx/o.png",          "gfx/obutton.png",
                           "images/tttboard.png", "images/gbutton.png", "images/bbutton.png",
                           "images/x.png",        "images/o.png"};
    for (const char* f : files) {
        SCOPED_TRACE(f);
        std::ifstream in(assetDir() + "/" + f, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        ASSERT_GT(bytes.size(), 26u);
        EXPECT_EQ(bytes[25], 3) << "not a palette PNG";
        SDL_Surface* palette = LoadSurface(assetDir() + "/" + f);
        SDL_Surface* truecolour = LoadSurface(std::string(TTT_TRUECOLOUR_DIR) + "/" + f);
        ASSERT_NE(palette, nullptr);
        ASSERT_NE(truecolour, nullptr);
        EXPECT_EQ(palette->flags, truecolour->flags);
        EXPECT_EQ(palette->format->BitsPerPixel, truecolour->format->BitsPerPixel);
        EXPECT_EQ(palette->format->Rmask, truecolour->format->Rmask);
        EXPECT_EQ(palette->format->Gmask, truecolour->format->Gmask);
        EXPECT_EQ(palette->format->Bmask, truecolour->format->Bmask);
        EXPECT_EQ(palette->format->Amask, truecolour->format->Amask);
        ASSERT_EQ(palette->w, truecolour->w);
        ASSERT_EQ(palette->h, truecolour->h);
        ASSERT_EQ(palette->pitch, truecolour->pitch);
        const std::size_t row =
            static_cast<std::size_t>(palette->w) * palette->format->BytesPerPixel;
        for (int y = 0; y < palette->h; ++y)
            ASSERT_EQ(
                std::memcmp(static_cast<Uint8*>(palette->pixels) + y * palette->pitch,
                            static_cast<Uint8*>(truecolour->pixels) + y * truecolour->pitch, row),
                0)
                << "row " << y;
        SDL_FreeSurface(palette);
        SDL_FreeSurface(truecolour);
    }
}

namespace {

// The icon at `path` as 32-bit pixels with alpha, or null.
SDL_Surface* loadArgb(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* like = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0x00FF0000, 0x0000FF00,
                                             0x000000FF, 0xFF000000);
    SDL_Surface* argb = like != nullptr ? SDL_ConvertSurface(loaded, like->format, 0) : nullptr;
    SDL_FreeSurface(like);
    SDL_FreeSurface(loaded);
    return argb;
}

Uint32 pixelAt(const SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

}  // namespace

// The web apps' icons, as launchers use them: a launcher may cut the maskable icon down to the
// circle of 40 % of its side in radius, so nothing of its picture lies outside; iOS puts the
// Apple touch icon on a tile of its own and shows a transparent pixel as black, so none is.
TEST(WebIcons, MaskableKeepsToTheSafeCircleAndAppleIsOpaque) {
    for (const char* name : {"tictactoe", "tictactoe-classic"}) {
        SCOPED_TRACE(name);
        const std::string web = std::string(TTT_ICON_DIR) + "/web/" + name;
        SDL_Surface* maskable = loadArgb(web + "-maskable.png");
        ASSERT_NE(maskable, nullptr) << IMG_GetError();
        const double centre = maskable->w / 2.0;
        const double safe = 0.4 * maskable->w;
        const Uint32 background = pixelAt(maskable, 0, 0);
        int outside = 0;
        for (int y = 0; y < maskable->h; ++y)
            for (int x = 0; x < maskable->w; ++x) {
                const double dx = x + 0.5 - centre;
                const double dy = y + 0.5 - centre;
                if (dx * dx + dy * dy > safe * safe && pixelAt(maskable, x, y) != background)
                    ++outside;
            }
        EXPECT_EQ(outside, 0) << "pixels of the picture outside the safe circle";
        SDL_FreeSurface(maskable);

        SDL_Surface* apple = loadArgb(web + "-apple.png");
        ASSERT_NE(apple, nullptr) << IMG_GetError();
        EXPECT_EQ(apple->w, 180);
        int transparent = 0;
        for (int y = 0; y < apple->h; ++y)
            for (int x = 0; x < apple->w; ++x)
                if ((pixelAt(apple, x, y) >> 24) != 0xFF) ++transparent;
        EXPECT_EQ(transparent, 0) << "pixels that are not opaque";
        SDL_FreeSurface(apple);
    }
}
