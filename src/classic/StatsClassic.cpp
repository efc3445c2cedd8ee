// Stats, the classic edition's own part: the display of the numbers.
#include "classic/StatsClassic.h"

// The strings table is taken and not read (docs/DELIBERATE.md, "Parameters taken and unused");
// the storage is local (docs/DELIBERATE.md, "Score numbers").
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
