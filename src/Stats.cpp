// Stats: the running tally of the match, its scoring and its display.
#include "Stats.h"

#include <cstdio>

#include "Board.h"
#include "Cursor.h"
#include "GRoutines.h"
#include "GameResources.h"
#include "TRoutines.h"

// Used by updateGameStats and inline by the classic loop (docs/DELIBERATE.md, "Twins").
bool scoreFinishedGame(const SDL_Event& event, const Board& board, GameStats& stats) {
    if (!isLeftPress(event)) return false;
    if (checkVictory(board, Mark::X)) {
        stats.incP1Score();
        return true;
    }
    if (checkVictory(board, Mark::O)) {
        stats.incP2Score();
        return true;
    }
    if (checkTie(board)) {
        stats.incTie();
        return true;
    }
    return false;
}

namespace {
// Where the three numbers go: each 25 pixels below its label, laid out from the board picture.
struct TallyPlace {
    SDL_Surface* display;
    TTF_Font* font;
    short x;
    short y[3];  // player 1, player 2, ties
};

TallyPlace tallyPlace(SDL_Surface* display, const SDL_Surface* board, TTF_Font* font) {
    const int w = boardPictureWidth(board);
    const int h = boardPictureHeight(board);
    return {
        display,
        font,
        static_cast<short>(w + 95),
        {static_cast<short>(h - 330), static_cast<short>(h - 280), static_cast<short>(h - 225)}};
}

// Renders one number into the caller's buffer and handle and draws it; the caller frees it.
void placeNumber(const TallyPlace& at, int row, unsigned value, char (&text)[s_size],
                 SDL_Surface*& number) {
    std::snprintf(text, s_size, "%u", value);
    number = RenderTTF(at.font, text, kNumberColour, TextMode::Solid);
    PlaceSurface(at.x, at.y[row], number, at.display, nullptr);
}

}  // namespace

void drawTally(const GameStats& stats, SDL_Surface* display, const SDL_Surface* board,
               TTF_Font* font, const TallyStorage& in) {
    const TallyPlace at = tallyPlace(display, board, font);
    placeNumber(at, 0, stats.p1Score(), in.p1Text, in.p1);
    placeNumber(at, 1, stats.p2Score(), in.p2Text, in.p2);
    placeNumber(at, 2, stats.Tie(), in.tieText, in.tie);
    SDL_FreeSurface(in.p1);
    SDL_FreeSurface(in.p2);
    SDL_FreeSurface(in.tie);
}
