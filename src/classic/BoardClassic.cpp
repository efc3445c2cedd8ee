// Board, the classic edition's own part: its Restart.
#include "classic/BoardClassic.h"

// The mark is taken and left alone (docs/DELIBERATE.md, "Parameters taken and unused").
void Restart(classic::ImageTable& images, Board& board, Mark& /*mark*/) {
    restartBoard(images.data(), board);
}
