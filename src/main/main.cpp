// main: the main edition's start-up, loop and shutdown.
#include "Board.h"
#include "Stats.h"
#include "main/CursorMain.h"
#include "main/GameResourcesMain.h"
#include "main/MLComponents.h"
#include "main/MainEdition.h"

// The desktop entry's id, as the installed metainfo and entry name it.
const char platform::kDesktopId[] = "org.noughtsandcrosses.TicTacToe";

// Nothing is read from the command line (docs/DELIBERATE.md, "Parameters taken and unused").
extern "C" int SDL_main(int /*argc*/, char* /*argv*/[]) {
    ImageTable images{};
    FontTable fonts{};
    StringTable strings{};
    SoundTable sounds{};

    Init();
    initGameResources(images, fonts, strings, sounds);
    if (images[kDisplay] == nullptr) {
        // Without a window the loop would flip nothing for ever; give back what was taken.
        cleanUp(images, fonts, strings, sounds);
        Shutdown();
        return kNoDisplayStatus;
    }

    GameStats stats;
    Board board;
    initGameBoard(board);
    Mark mark = Mark::X;
    GameState state = GameState::MainMenu;
    SDL_Cursor* player1 = setCursor(p1_xpm);
    SDL_Cursor* player2 = setCursor(p2_xpm);
    bool quit = false;
    SDL_Event event;

    // Unpaced: how the game is meant to run (docs/DELIBERATE.md, "The unpaced loop").
    while (!quit) {
        Render(state, stats, images, fonts, strings);
        Logic(event, quit, state, stats, board, mark, images, sounds, fonts, player1, player2);
    }

    SDL_FreeCursor(player1);
    SDL_FreeCursor(player2);
    cleanUp(images, fonts, strings, sounds);
    Shutdown();
    return 0;
}
