// GameStates: each screen as a drawing routine and an input routine.
#include "GameStates.h"

#include "Cursor.h"
#include "GRoutines.h"
#include "Input.h"
#include "Stats.h"

namespace {
constexpr SDL_Color kBlack = {0, 0, 0, 0};

struct SlotBlit {
    bool fromStrings;  // else from images
    std::size_t slot;
    short x;
    short y;
};

template <typename Images, typename Strings, std::size_t N>
void drawBlits(const Images& images, const Strings& strings, const SlotBlit (&blits)[N]) {
    for (const SlotBlit& b : blits)
        PlaceSurface(b.x, b.y, b.fromStrings ? strings[b.slot] : images[b.slot], images[kDisplay],
                     nullptr);
}

constexpr SlotBlit kMainMenuBlits[] = {
    {true, kTitleText, 75, 10},
    {false, kMenuButtonPicture, 245, 230},
    {true, kPlayerVsPlayerText, 260, 235},
    {false, kMenuButtonPicture, 245, 270},
    {true, kPlayerVsComputerText, 250, 275},
    {false, kMenuButtonPicture, 245, 310},
    {true, kExitText, 315, 315},
};

// The side panel follows the board picture's size; its second label names the opponent.
template <typename Images, typename Strings>
void drawSidePanel(const Images& images, const Strings& strings, std::size_t opponentLabel) {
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
    drawBlits(images, strings, blits);
}

template <typename Images, typename Strings>
void drawMatch(Images& images, const Strings& strings) {
    FillWholeRect(images[kDisplay], kBlack);
    PlaceSurface(0, 0, images[kBoardPicture], images[kDisplay], nullptr);
    drawSidePanel(images, strings, kPlayer2Text);
}

}  // namespace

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

namespace {
template <typename Images, typename Strings>
void handlePlayerVsComputer(const SDL_Event& event, GameState& state, bool& quit, Images& images,
                            const Strings& strings, Board& board) {
    if (cursorOverArea(event, kMainMenuArea)) {
        if (!isLeftPress(event)) return;
        initGameBoard(board);
        FillWholeRect(images[kDisplay], kBlack);
        drawMainMenu(images, strings);
        state = GameState::MainMenu;
    } else if (cursorOverArea(event, kOptionsArea)) {
        if (!isLeftPress(event)) return;
        initGameBoard(board);
        PlaceSurface(0, 0, images[kBoardPicture], images[kDisplay], nullptr);
    } else if (cursorOverArea(event, kQuitArea)) {
        if (isLeftPress(event)) quit = true;
    }
}
}  // namespace

// ---- Main menu ------------------------------------------------------------------------------

void drawMainMenu(const ImageTable& images, const StringTable& strings) {
    drawBlits(images, strings, kMainMenuBlits);
}
void drawMainMenu(const classic::ImageTable& images, const classic::StringTable& strings) {
    drawBlits(images, strings, kMainMenuBlits);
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

// ---- Match ----------------------------------------------------------------------------------

void drawSPlayer(ImageTable& images, const StringTable& strings) {
    drawMatch(images, strings);
}
void drawSPlayer(classic::ImageTable& images, const classic::StringTable& strings) {
    drawMatch(images, strings);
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
    exchangeMarkImages(images);
}

// ---- Player versus computer -----------------------------------------------------------------

void drawMPlayer(ImageTable& images, const StringTable& strings) {
    drawSidePanel(images, strings, kComputerText);
}
void drawMPlayer(const classic::ImageTable& images, const classic::StringTable& strings) {
    drawSidePanel(images, strings, kComputerText);
}

void logicMPlayer(SDL_Event event, GameState& state, bool& quit, ImageTable images,
                  StringTable strings, Board& board) {
    handlePlayerVsComputer(event, state, quit, images, strings, board);
}
void logicMPlayer(SDL_Event event, GameState& state, bool& quit, classic::ImageTable images,
                  classic::StringTable strings, Board& board) {
    handlePlayerVsComputer(event, state, quit, images, strings, board);
}

// ---- Options --------------------------------------------------------------------------------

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
constexpr SlotBlit kClassicOptionsBlits[] = {
    {true, kOptionsTitleText, 170, 10},
    {false, kMenuButtonPicture, 245, 310},
    {true, kGoBackText, 275, 315},
};
}  // namespace

void drawOptions(ImageTable& images, const StringTable& strings) {
    drawBlits(images, strings, kOptionsBlits);
}
void drawOptions(classic::ImageTable& images, const classic::StringTable& strings) {
    drawBlits(images, strings, kClassicOptionsBlits);
}

// ---- The current screen -------------------------------------------------------------------

namespace {
template <typename Images, typename Strings, typename DrawScores>
void drawStateScreen(GameState state, Images& images, const Strings& strings,
                     DrawScores drawScores) {
    switch (state) {
        case GameState::MainMenu:
            drawMainMenu(images, strings);
            break;
        case GameState::SPlayer:
            drawSPlayer(images, strings);
            drawScores();
            break;
        case GameState::MPlayer:
            drawMPlayer(images, strings);
            break;
        case GameState::Options:
            drawOptions(images, strings);
            break;
    }
}
}  // namespace

void drawScreen(GameState state, GameStats& stats, ImageTable& images, FontTable& fonts,
                StringTable& strings) {
    drawStateScreen(state, images, strings, [&] { drawGameStats(stats, images, fonts); });
}

void drawScreen(GameState state, GameStats& stats, classic::ImageTable& images, FontTable& fonts,
                classic::StringTable& strings) {
    drawStateScreen(state, images, strings, [&] { drawGameStats(stats, images, strings, fonts); });
}
