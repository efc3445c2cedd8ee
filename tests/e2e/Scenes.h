// Scenes: what the screens look like from outside, and where to press.
#pragma once

#include <memory>
#include <string>
#include <vector>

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

// One step of a scripted play, at (x, y) of the window: a press, or only a move.
struct Step {
    int x, y;
    bool press;
};
// What the window showed once it held still after a step: its picture and its pointer.
struct Seen {
    std::vector<Uint32> picture;
    PointerImage pointer;
    Pointer kind;
};
// Plays `steps` in `g`, whose window is shown; what it showed after each, fewer when it stopped
// holding still.
std::vector<Seen> playSteps(Game& g, const std::vector<Step>& steps);

}  // namespace e2e
