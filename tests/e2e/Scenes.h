// Scenes: what the screens look like from outside, and where to press.
#pragma once

#include <memory>
#include <string>

#include "Harness.h"

namespace e2e {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Cell centres and the points where the mark pictures are drawn, row-major.
constexpr int kCellX[9] = {75, 240, 400, 75, 240, 400, 75, 240, 400};
constexpr int kCellY[9] = {60, 60, 60, 180, 180, 180, 300, 300, 300};
constexpr int kDrawX[9] = {40, 210, 380, 40, 210, 380, 40, 210, 380};
constexpr int kDrawY[9] = {30, 30, 30, 150, 150, 150, 270, 270, 270};

// The pictures of one edition, loaded from the generated assets.
struct Look {
    explicit Look(Edition edition);
    Picture board, x, o, sideButton, menuButton, optionButton;
};

bool menuShown(const Game& g, const Look& look);
bool cleanBoardShown(const Game& g, const Look& look);
bool markShown(const Game& g, const Picture& mark, int cell);
bool optionsShown(const Game& g, const Look& look);
// The three score numbers beside the board.
bool scoresShown(const Game& g, int p1, int p2, int ties);

}  // namespace e2e
