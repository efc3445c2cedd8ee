// Board, the main edition's own part: restarting a finished game.
#pragma once

#include "Board.h"
#include "main/GameResourcesMain.h"

// Empties the board and copies the clean board picture over the marked one.
void Restart(ImageTable& images, Board& board);
