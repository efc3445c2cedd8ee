// Places: where the tests press on the board and where its mark pictures appear, row-major.
// Written from how the game is meant to look, not read from the game's own tables.
#pragma once

namespace ttt_places {

// The centre of each cell's press zone.
constexpr int kCellX[9] = {75, 240, 400, 75, 240, 400, 75, 240, 400};
constexpr int kCellY[9] = {60, 60, 60, 180, 180, 180, 300, 300, 300};
// The top-left corner of each cell's mark picture in the board picture.
constexpr int kDrawX[9] = {40, 210, 380, 40, 210, 380, 40, 210, 380};
constexpr int kDrawY[9] = {30, 30, 30, 150, 150, 150, 270, 270, 270};

}  // namespace ttt_places
