// Stats: the running tally of the match, its scoring and its display.
#include "Stats.h"

#include <cstdio>

#include "Board.h"
#include "Cursor.h"
#include "GRoutines.h"
#include "TRoutines.h"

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

void updateGameStats(SDL_Event event, Board& board, ImageTable& images, const FontTable& /*fonts*/,
                     GameStats& stats) {
    if (scoreFinishedGame(event, board, stats)) Restart(images, board);
}

namespace {
constexpr int s_size = 5;
constexpr SDL_Color kNumberColour = {255, 255, 255, 0};

// Each number stands 25 pixels below its label; the layout follows the board picture.
void drawTally(const GameStats& stats, SDL_Surface* display, const SDL_Surface* board,
               TTF_Font* font, char* buffers[3], SDL_Surface** numbers[3]) {
    const int w = boardPictureWidth(board);
    const int h = boardPictureHeight(board);
    const unsigned values[3] = {stats.p1Score(), stats.p2Score(), stats.Tie()};
    const int ys[3] = {h - 330, h - 280, h - 225};
    for (int i = 0; i < 3; ++i) {
        std::snprintf(buffers[i], s_size, "%u", values[i]);
        *numbers[i] = RenderTTF(font, buffers[i], kNumberColour, TextMode::Solid);
        PlaceSurface(static_cast<short>(w + 95), static_cast<short>(ys[i]), *numbers[i], display,
                     nullptr);
    }
    for (int i = 0; i < 3; ++i) SDL_FreeSurface(*numbers[i]);
}
}  // namespace

void drawGameStats(GameStats& stats, const ImageTable& images, const FontTable& fonts) {
    static char p1_buff[s_size];
    static char p2_buff[s_size];
    static char tie_buff[s_size];
    static SDL_Surface* p1;
    static SDL_Surface* p2;
    static SDL_Surface* tie;
    char* buffers[3] = {p1_buff, p2_buff, tie_buff};
    SDL_Surface** numbers[3] = {&p1, &p2, &tie};
    drawTally(stats, images[kDisplay], images[kBoardPicture], fonts[kTextFont], buffers, numbers);
}

void drawGameStats(GameStats& stats, classic::ImageTable& images, classic::StringTable& /*strings*/,
                   FontTable& fonts) {
    char p1_buff[s_size];
    char p2_buff[s_size];
    char tie_buff[s_size];
    SDL_Surface* p1 = nullptr;
    SDL_Surface* p2 = nullptr;
    SDL_Surface* tie = nullptr;
    char* buffers[3] = {p1_buff, p2_buff, tie_buff};
    SDL_Surface** numbers[3] = {&p1, &p2, &tie};
    drawTally(stats, images[kDisplay], images[kBoardPicture], fonts[kTextFont], buffers, numbers);
}
