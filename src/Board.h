// Board: the 3x3 board of marks and the tests for a win and a tie.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "Mark.h"

// A cell address, of 16-bit fields in the main edition and 8-bit ones in the classic edition
// (src/classic/BoardClassic.h). The main edition also carries a pixel point in it (x in row, y in
// column).
template <typename Field>
struct BasicPosition {
    Field row;
    Field column;
};
using Position = BasicPosition<std::uint16_t>;

void initGameBoard(Board& board);
bool isFull(const Board& board);
bool checkVictory(const Board& board, Mark mark);
bool checkTie(const Board& board);

// Each edition's Restart: empties the board, then copies the clean board picture over the
// marked one. The current mark is not reset: the turn runs on (docs/DELIBERATE.md).
void restartBoard(SDL_Surface* const images[], Board& board);
