// Scenes: what the screens look like from outside, and where to press.
#pragma once

#include <memory>
#include <string>

#include "Harness.h"
#include "Places.h"

namespace e2e {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

using namespace ttt_places;

// The pictures of one edition, loaded from the generated assets.
struct EditionPictures {
    explicit EditionPictures(Edition edition);
    Picture board, x, o, sideButton, menuButton, optionButton;
};

bool menuShown(const Game& g, const EditionPictures& look);
bool cleanBoardShown(const Game& g, const EditionPictures& look);
bool markShown(const Game& g, const Picture& mark, int cell);
bool optionsShown(const Game& g, const EditionPictures& look);
// The three score numbers beside the board.
bool scoresShown(const Game& g, int p1, int p2, int ties);

}  // namespace e2e
