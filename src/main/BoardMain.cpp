// Board, the main edition's own part: restarting a finished game.
#include "main/BoardMain.h"

void Restart(ImageTable& images, Board& board) {
    restartBoard(images.data(), board);
}
