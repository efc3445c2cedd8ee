// GameStates: what both editions' screens share.
#include "GameStates.h"

#include "Cursor.h"
#include "GRoutines.h"
#include "GameResources.h"
#include "Stats.h"

namespace {
constexpr SDL_Color kBlack = {0, 0, 0, 0};

constexpr SlotBlit kMainMenuBlits[] = {
    {true, kTitleText, 75, 10},
    {false, kMenuButtonPicture, 245, 230},
    {true, kPlayerVsPlayerText, 260, 235},
    {false, kMenuButtonPicture, 245, 270},
    {true, kPlayerVsComputerText, 250, 275},
    {false, kMenuButtonPicture, 245, 310},
    {true, kExitText, 315, 315},
};
}  // namespace

void drawBlits(SDL_Surface* const images[], SDL_Surface* const strings[], const SlotBlit blits[],
               std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const SlotBlit& b = blits[i];
        PlaceSurface(b.x, b.y, b.fromStrings ? strings[b.slot] : images[b.slot], images[kDisplay],
                     nullptr);
    }
}

void drawMenuScreen(SDL_Surface* const images[], SDL_Surface* const strings[]) {
    drawBlits(images, strings, kMainMenuBlits, sizeof kMainMenuBlits / sizeof kMainMenuBlits[0]);
}

// The side panel follows the board picture's size.
void drawSidePanel(SDL_Surface* const images[], SDL_Surface* const strings[],
                   std::size_t opponentLabel) {
    const int w = boardPictureWidth(images[kBoardPicture]);
    const int h = boardPictureHeight(images[kBoardPicture]);
    auto at = [](int v) { return static_cast<short>(v); };
    const SlotBlit blits[] = {
        {true, kPlayer1Text, at(w + 65), at(h - 355)},
        {true, opponentLabel, at(w + 65), at(h - 305)},
        {true, kTiesText, at(w + 80), at(h - 250)},
        {false, kSideButtonPicture, at(w + 10), at(h - 150)},
        {true, kMainMenuText, at(w + 60), at(h - 140)},
        {false, kSideButtonPicture, at(w + 10), at(h - 100)},
        {true, kOptionsText, at(w + 65), at(h - 90)},
        {false, kSideButtonPicture, at(w + 10), at(h - 50)},
        {true, kQuitText, at(w + 80), at(h - 40)},
    };
    drawBlits(images, strings, blits, sizeof blits / sizeof blits[0]);
}

void drawMatchScreen(SDL_Surface* const images[], SDL_Surface* const strings[]) {
    FillWholeRect(images[kDisplay], kBlack);
    PlaceSurface(0, 0, images[kBoardPicture], images[kDisplay], nullptr);
    drawSidePanel(images, strings, kPlayer2Text);
}

// The cells are tested only inside the board area; a hit cell is the caller's to handle.
std::size_t handleMatchEvent(const SDL_Event& event, GameState& state, bool& quit,
                             SDL_Surface* const images[], Board& board, GameStats& stats,
                             bool optionsReacts) {
    if (cursorOverArea(event, kBoardArea)) {
        for (std::size_t i = 0; i < 9; ++i) {
            if (cursorOverArea(event, kCellAreas[i])) return i;
        }
    } else if (cursorOverArea(event, kMainMenuArea)) {
        if (!isLeftPress(event)) return kNoCell;
        // The menu draws without clearing, so the match screen is removed here.
        FillWholeRect(images[kDisplay], kBlack);
        PlaceSurface(0, 0, images[kCleanBoard], images[kBoardPicture], nullptr);
        initGameBoard(board);
        stats.clearStats();  // the turn runs on (docs/DELIBERATE.md)
        state = GameState::MainMenu;
    } else if (optionsReacts && cursorOverArea(event, kOptionsArea)) {
        if (!isLeftPress(event)) return kNoCell;
        FillWholeRect(images[kDisplay], kBlack);
        state = GameState::Options;
    } else if (cursorOverArea(event, kQuitArea)) {
        if (isLeftPress(event)) quit = true;
    }
    return kNoCell;
}

void handlePlayerVsComputer(const SDL_Event& event, GameState& state, bool& quit,
                            SDL_Surface* const images[], SDL_Surface* const strings[],
                            Board& board) {
    if (cursorOverArea(event, kMainMenuArea)) {
        if (!isLeftPress(event)) return;
        initGameBoard(board);
        FillWholeRect(images[kDisplay], kBlack);
        drawMenuScreen(images, strings);
        state = GameState::MainMenu;
    } else if (cursorOverArea(event, kOptionsArea)) {
        if (!isLeftPress(event)) return;
        initGameBoard(board);
        PlaceSurface(0, 0, images[kBoardPicture], images[kDisplay], nullptr);
    } else if (cursorOverArea(event, kQuitArea)) {
        if (isLeftPress(event)) quit = true;
    }
}

// "PLAYER VS COMPUTER" is drawn but has no rectangle: nothing leads to that screen
// (docs/DELIBERATE.md, "The unreachable player-versus-computer screen").
void logicMainMenu(SDL_Event event, GameState& state, bool& quit) {
    if (cursorOverArea(event, kPlayerVsPlayerArea)) {
        if (isLeftPress(event)) state = GameState::SPlayer;
    } else if (cursorOverArea(event, kExitArea)) {
        if (isLeftPress(event)) quit = true;
    }
}
