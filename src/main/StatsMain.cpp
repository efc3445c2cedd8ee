// Stats, the main edition's own part: scoring after the match screen's input, and the display
// of the numbers.
#include "main/StatsMain.h"

#include "main/BoardMain.h"

// The fonts are taken and not read (docs/DELIBERATE.md, "Parameters taken and unused").
void updateGameStats(SDL_Event event, Board& board, ImageTable& images, const FontTable& /*fonts*/,
                     GameStats& stats) {
    if (scoreFinishedGame(event, board, stats)) Restart(images, board);
}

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
