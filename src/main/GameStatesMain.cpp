// GameStates, the main edition's own part: its screens over its tables. Only tictactoe links it.
#include "main/GameStatesMain.h"

#include "main/InputMain.h"
#include "main/StatsMain.h"

void drawMainMenu(const ImageTable& images, const StringTable& strings) {
    drawMenuScreen(images.data(), strings.data());
}

void drawSPlayer(ImageTable& images, const StringTable& strings) {
    drawMatchScreen(images.data(), strings.data());
}

void logicSPlayer(SDL_Event event, GameState& state, bool& quit, ImageTable& images,
                  const SoundTable& sounds, Board& board, Mark& mark, GameStats& stats,
                  SDL_Cursor* player1, SDL_Cursor* player2) {
    const std::size_t i = handleMatchEvent(event, state, quit, images.data(), board, stats, true);
    if (i == kNoCell) return;
    processClick(event, state, board, images, sounds, mark, kCells[i], kDrawingPoints[i], player1,
                 player2);
}

void drawMPlayer(ImageTable& images, const StringTable& strings) {
    drawSidePanel(images.data(), strings.data(), kComputerText);
}

void logicMPlayer(SDL_Event event, GameState& state, bool& quit, ImageTable images,
                  StringTable strings, Board& board) {
    handlePlayerVsComputer(event, state, quit, images.data(), strings.data(), board);
}

namespace {
constexpr SlotBlit kOptionsBlits[] = {
    {true, kOptionsTitleText, 170, 10},
    {true, kResolutionText, 250, 115},
    {false, kMenuButtonPicture, 245, 310},
    {true, kGoBackText, 305, 315},
    {false, kOptionPicture, 360, 140},
    {true, kWindowModeText, 400, 145},
    {false, kOptionPicture, 130, 140},
    {true, kFullscreenText, 170, 145},
    {true, kSoundText, 310, 225},
    {false, kOptionPicture, 130, 250},
    {true, kOnText, 215, 255},
    {false, kOptionPicture, 360, 250},
    {true, kOffText, 440, 255},
};
}  // namespace

void drawOptions(ImageTable& images, const StringTable& strings) {
    drawBlits(images.data(), strings.data(), kOptionsBlits,
              sizeof kOptionsBlits / sizeof kOptionsBlits[0]);
}

void drawScreen(GameState state, GameStats& stats, ImageTable& images, FontTable& fonts,
                StringTable& strings) {
    switch (state) {
        case GameState::MainMenu:
            drawMainMenu(images, strings);
            break;
        case GameState::SPlayer:
            drawSPlayer(images, strings);
            drawGameStats(stats, images, fonts);
            break;
        case GameState::MPlayer:
            drawMPlayer(images, strings);
            break;
        case GameState::Options:
            drawOptions(images, strings);
            break;
    }
}
