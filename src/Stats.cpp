// Stats: the running tally of the match, its scoring and its display.
#include "Stats.h"

#include <cstdio>

#include "Board.h"
#include "Cursor.h"
#include "GRoutines.h"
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

// The fonts are taken and not read (docs/DELIBERATE.md, "Parameters taken and unused").
void updateGameStats(SDL_Event event, Board& board, ImageTable& images, const FontTable& /*fonts*/,
                     GameStats& stats) {
    if (scoreFinishedGame(event, board, stats)) Restart(images, board);
}

namespace {
// The design's name for the size of a score's text buffer: "255" and its terminator fit.
constexpr int s_size = 5;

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

// Where one drawing of the numbers keeps its texts and surfaces: the caller's own storage.
struct TallyStorage {
    char (&p1Text)[s_size];
    char (&p2Text)[s_size];
    char (&tieText)[s_size];
    SDL_Surface*& p1;
    SDL_Surface*& p2;
    SDL_Surface*& tie;
};

// Renders and draws the three numbers, then frees them: nothing outlives the call.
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
}  // namespace

// The storage is function-static here and local in the classic edition: how the game is meant
// to be (docs/DELIBERATE.md, "Score numbers").
void drawGameStats(GameStats& stats, const ImageTable& images, const FontTable& fonts) {
    static char p1_buff[s_size];
    static char p2_buff[s_size];
    static char tie_buff[s_size];
    static SDL_Surface* p1;
    static SDL_Surface* p2;
    static SDL_Surface* tie;
    drawTally(stats, images[kDisplay], images[kBoardPicture], fonts[kTextFont],
              {p1_buff, p2_buff, tie_buff, p1, p2, tie});
}

// The strings table is taken and not read (docs/DELIBERATE.md, "Parameters taken and unused").
void drawGameStats(GameStats& stats, classic::ImageTable& images, classic::StringTable& /*strings*/,
                   FontTable& fonts) {
    char p1_buff[s_size];
    char p2_buff[s_size];
    char tie_buff[s_size];
    SDL_Surface* p1 = nullptr;
    SDL_Surface* p2 = nullptr;
    SDL_Surface* tie = nullptr;
    drawTally(stats, images[kDisplay], images[kBoardPicture], fonts[kTextFont],
              {p1_buff, p2_buff, tie_buff, p1, p2, tie});
}
