// Board: the 3x3 board of marks and the tests for a win and a tie.
#pragma once

#include <cstdint>

#include "GameResources.h"
#include "Mark.h"

// A cell address. The main edition also carries a pixel point in it (x in row, y in column).
template <typename Field>
struct BasicPosition {
    Field row;
    Field column;
};
using Position = BasicPosition<std::uint16_t>;
namespace classic {
using Position = BasicPosition<std::uint8_t>;
}

void initGameBoard(Board& board);
bool isFull(const Board& board);
bool checkVictory(const Board& board, Mark mark);
bool checkTie(const Board& board);

// Empties the board and copies the clean board picture over the marked one.
void Restart(ImageTable& images, Board& board);
// The classic form takes the current mark too and leaves it alone.
void Restart(classic::ImageTable& images, Board& board, Mark& mark);
