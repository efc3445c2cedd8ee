// TestSupport: events, boards, pixels and captured output for the headless tests.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "GameResources.h"
#include "Mark.h"
#include "Probes.h"
#include "classic/BoardClassic.h"
#include "classic/GRoutinesClassic.h"
#include "classic/GameResourcesClassic.h"
#include "classic/GameStatesClassic.h"
#include "classic/InputClassic.h"
#include "classic/StatsClassic.h"
#include "main/GameResourcesMain.h"

// Skips the test where the SDL in use builds no cursors on its dummy video driver (SDL 2's,
// under sdl12-compat): there every pointer is null, and comparing pointers would check nothing.
#define TTT_SKIP_WITHOUT_CURSORS()                                                    \
    if (!ttt_probe::canCreateCursors())                                               \
    GTEST_SKIP() << "this SDL builds no cursors on its dummy video driver, so there " \
                    "is no pointer to compare: "                                      \
                 << SDL_GetError()

namespace ttt_test {

// The game's words for a picture that is not there, on every SDL: SDL 1.2's own.
inline std::string missingFileWords(const std::string& path) {
    return "Couldn't open " + path;
}

SDL_Event press(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
SDL_Event release(int x, int y, Uint8 button = SDL_BUTTON_LEFT);
SDL_Event motion(int x, int y);
SDL_Event quitEvent();
SDL_Event keyDown();

// Boards as nine characters, row by row: 'X', 'O', anything else empty.
void setBoard(Board& board, const std::string& cells);
std::string boardText(const Board& board);

Uint32 pixel(SDL_Surface* surface, int x, int y);
// The colour at (x, y), as RGB.
SDL_Color colourAt(SDL_Surface* surface, int x, int y);
bool sameColour(SDL_Color a, SDL_Color b);
// True when the w x h area at (sx, sy) of `a` equals the area at (dx, dy) of `b`, compared as RGB.
bool sameArea(SDL_Surface* a, int sx, int sy, SDL_Surface* b, int dx, int dy, int w, int h);
bool sameSurface(SDL_Surface* a, SDL_Surface* b);
SDL_Surface* copyOf(SDL_Surface* surface);
// A surface of the display's format filled with one colour.
SDL_Surface* solid(int w, int h, Uint8 r, Uint8 g, Uint8 b);

// Collects what is written to a standard stream (1 or 2) while it lives.
class CapturedStream {
  public:
    explicit CapturedStream(int fd);
    ~CapturedStream();
    std::string text();  // stops capturing and returns what was written

  private:
    int fd_;
    int saved_;
    std::string path_;
    bool done_ = false;
    std::string text_;
};

// Fills the tables from the working directory, as the program does, and returns what that wrote
// to standard error.
std::string initCapturingErrors(ImageTable& images, FontTable& fonts, StringTable& strings,
                                SoundTable& sounds);
std::string initCapturingErrors(classic::ImageTable& images, FontTable& fonts,
                                classic::StringTable& strings);

// A temporary directory that the process works in while it lives.
class WorkIn {
  public:
    explicit WorkIn(const std::string& dir);
    ~WorkIn();

  private:
    std::string previous_;
};

// A text as the program should have rendered it.
struct TextCase {
    const char* text;
    int points;
    Uint8 r, g, b;
};
// The slot must equal the text rendered afresh from the font file: size, lit pixels, colour.
// Needs the assets as working directory.
void expectRenderedAs(SDL_Surface* slot, const TextCase& c);

// Where the generated assets are (set by the build).
std::string assetDir();

// Starts SDL's video (dummy driver), SDL_ttf and the audio device once for the whole test binary.
// SDL is never shut down between tests: the pointer routine keeps SDL's default cursor in a
// static for the whole run, as the program does.
class SdlEnvironment : public ::testing::Environment {
  public:
    void SetUp() override;
    // Stops the libraries before the process exits, so no thread of theirs is still running
    // while the process tears itself down.
    void TearDown() override;
};

// Fills the main edition's tables from the generated assets and releases them afterwards.
class MainTables : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    ImageTable images{};
    FontTable fonts{};
    StringTable strings{};
    SoundTable sounds{};
};

}  // namespace ttt_test
