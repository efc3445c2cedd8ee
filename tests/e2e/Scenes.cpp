// Scenes: what the screens look like from outside, and where to press.
#include "Scenes.h"

namespace e2e {

EditionPictures::EditionPictures(Edition edition) {
    const std::string dir = edition == Edition::Main ? "gfx/" : "images/";
    board.reset(assetPicture(dir + "tttboard.png"));
    x.reset(assetPicture(dir + "x.png"));
    o.reset(assetPicture(dir + "o.png"));
    sideButton.reset(assetPicture(dir + "gbutton.png"));
    menuButton.reset(assetPicture(dir + "bbutton.png"));
    if (edition == Edition::Main) optionButton.reset(assetPicture("gfx/obutton.png"));
}

bool menuShown(const Game& g, const EditionPictures& look) {
    // The left ends of the three buttons, where no text lies; and black where the board was.
    for (int y : {230, 270, 310})
        if (!g.shows(look.menuButton.get(), 245, y, 0, 0, 4, 30)) return false;
    return g.pixel(100, 150) == 0 && g.pixel(600, 200) == 0;
}

bool cleanBoardShown(const Game& g, const EditionPictures& look) {
    return g.shows(look.board.get(), 0, 0) &&
           g.shows(look.sideButton.get(), 480, 210, 0, 0, 180, 8);
}

bool markShown(const Game& g, const Picture& mark, int cell) {
    return g.shows(mark.get(), kDrawX[cell], kDrawY[cell]);
}

bool optionsShown(const Game& g, const EditionPictures& look) {
    for (const auto& at : {std::pair<int, int>{130, 140}, {360, 140}, {130, 250}, {360, 250}})
        if (!g.shows(look.optionButton.get(), at.first, at.second, 0, 0, 30, 5)) return false;
    return g.shows(look.menuButton.get(), 245, 310, 0, 0, 4, 30) && g.pixel(40, 300) == 0;
}

bool scoresShown(const Game& g, int p1, int p2, int ties) {
    const int values[3] = {p1, p2, ties};
    const int ys[3] = {30, 80, 135};
    for (int i = 0; i < 3; ++i) {
        Picture number(textPicture(std::to_string(values[i])));
        if (!g.shows(number.get(), 565, ys[i])) return false;
        // Nothing of a wider number is left beside it.
        if (g.pixel(565 + number->w + 2, ys[i] + number->h / 2) != 0) return false;
    }
    return true;
}

std::vector<Seen> playSteps(Game& g, const std::vector<Step>& steps) {
    std::vector<Seen> seen;
    for (const Step& s : steps) {
        s.press ? g.press(s.x, s.y) : g.move(s.x, s.y);
        if (!g.settle()) break;
        seen.push_back({g.picture(), g.pointerImage(), g.pointer()});
    }
    return seen;
}

}  // namespace e2e
