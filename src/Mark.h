// Mark: what a cell holds and whose turn it is.
#pragma once

#include <cstdint>

enum class Mark : std::int32_t { Empty = 0, X = 1, O = 2 };

// The board of marks, row first: board[row][column].
using Board = Mark[3][3];

void setMark(Mark& mark);
void changeMark(Mark& mark);
