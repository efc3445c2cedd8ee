// Input, the classic edition's own part: writing a mark into the board and the test of a cell,
// on its own cell address.
#pragma once

#include "classic/BoardClassic.h"

void updateGameBoard(Board& board, const classic::Position& position, Mark mark);
// The rows are not read-only here.
bool isEmpty(Mark (*board)[3], classic::Position position);
