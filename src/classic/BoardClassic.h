// Board, the classic edition's own part: its cell address and its Restart.
#pragma once

#include <cstdint>

#include "Board.h"
#include "classic/GameResourcesClassic.h"

namespace classic {
using Position = BasicPosition<std::uint8_t>;
}

// Empties the board and copies the clean board picture over the marked one; takes the current
// mark too and leaves it alone.
void Restart(classic::ImageTable& images, Board& board, Mark& mark);
