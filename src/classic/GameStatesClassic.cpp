// GameStates, the classic edition's own part: its screens over its tables. Only
// tictactoe-classic links it.
#include "classic/GameStatesClassic.h"

#include "Cursor.h"
#include "GRoutines.h"
#include "Input.h"
#include "classic/InputClassic.h"
#include "classic/StatsClassic.h"

void drawMainMenu(const classic::ImageTable& images, const classic::StringTable& strings) {
    drawMenuScreen(images.data(), strings.data());
}

void drawSPlayer(classic::ImageTable& images, const classic::StringTable& strings) {
    drawMatchScreen(images.data(), strings.data());
}

// The classic edition places the mark itself: no sound and no pointer of its own. Twin of
// processClick (docs/DELIBERATE.md, "Twins").
void logicSPlayer(SDL_Event event, GameState& state, bool& quit, classic::ImageTable& images,
                  Board& board, Mark& mark, GameStats& stats) {
    const std::size_t i = handleMatchEvent(event, state, quit, images.data(), board, stats, false);
    if (i == kNoCell || !isLeftPress(event)) return;
    const classic::Position cell = {static_cast<std::uint8_t>(kCells[i].row),
                                    static_cast<std::uint8_t>(kCells[i].column)};
    if (!isEmpty(board, cell)) return;
    PlaceSurface(static_cast<short>(kDrawingPoints[i].row),
                 static_cast<short>(kDrawingPoints[i].column), images[kCurrentMark],
                 images[kBoardPicture], nullptr);
    updateGameBoard(board, cell, mark);
    changeMark(mark);
    exchangeMarkImages(images.data());
}

void drawMPlayer(const classic::ImageTable& images, const classic::StringTable& strings) {
    drawSidePanel(images.data(), strings.data(), kComputerText);
}

void logicMPlayer(SDL_Event event, GameState& state, bool& quit, classic::ImageTable images,
                  classic::StringTable strings, Board& board) {
    handlePlayerVsComputer(event, state, quit, images.data(), strings.data(), board);
}

namespace {
constexpr SlotBlit kOptionsBlits[] = {
    {true, kOptionsTitleText, 170, 10},
    {false, kMenuButtonPicture, 245, 310},
    {true, kGoBackText, 275, 315},
};
}  // namespace

void drawOptions(classic::ImageTable& images, const classic::StringTable& strings) {
    drawBlits(images.data(), strings.data(), kOptionsBlits,
              sizeof kOptionsBlits / sizeof kOptionsBlits[0]);
}

void drawScreen(GameState state, GameStats& stats, classic::ImageTable& images, FontTable& fonts,
                classic::StringTable& strings) {
    switch (state) {
        case GameState::MainMenu:
            drawMainMenu(images, strings);
            break;
        case GameState::SPlayer:
            drawSPlayer(images, strings);
            drawGameStats(stats, images, strings, fonts);
            break;
        case GameState::MPlayer:
            drawMPlayer(images, strings);
            break;
        case GameState::Options:
            drawOptions(images, strings);
            break;
    }
}
