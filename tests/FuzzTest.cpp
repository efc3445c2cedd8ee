// Long random event streams through the main edition's Logic, checked after every event.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "Cursor.h"
#include "Fuzz.h"
#include "Input.h"
#include "main/CursorMain.h"
#include "main/InputMain.h"
#include "main/MLComponents.h"

using namespace ttt_test;

namespace {

class LogicFuzz : public MainTables {};

TEST_F(LogicFuzz, RandomStreamsKeepBoardPictureTurnScoresAndStateInStep) {
    SDL_Cursor* one = setCursor(p1_xpm);
    SDL_Cursor* two = setCursor(p2_xpm);
    SDL_Surface* x = copyOf(images[kCurrentMark]);
    SDL_Surface* o = copyOf(images[kNextMark]);
    SDL_Surface* clean = copyOf(images[kCleanBoard]);
    for (std::uint32_t seed : ttt_files::seeds({1, 2, 3, 20261222})) {
        bool quit = false;
        GameState state = GameState::MainMenu;
        GameStats stats;
        Board board;
        initGameBoard(board);
        Mark mark = Mark::X;
        // Slot 4 back to the X picture between seeds.
        if (!sameSurface(images[kCurrentMark], x)) exchangeMarkImages(images.data());
        Restart(images, board);
        SDL_Event event;
        Observed seen{board, mark, state, stats, quit, images[kBoardPicture], images[kCurrentMark]};
        fuzz(
            seed, 3000, false, seen, x, o, clean,
            [&](SDL_Event e) {
                ASSERT_EQ(SDL_PushEvent(&e), 0);
                Logic(event, quit, state, stats, board, mark, images, sounds, fonts, one, two);
            },
            [&] {
                Restart(images, board);
                stats.clearStats();
                state = GameState::MainMenu;
                quit = false;
            });
        if (HasFatalFailure()) break;
    }
    Mix_HaltChannel(-1);
    GameState menu = GameState::MainMenu;
    Mark m = Mark::X;
    updateCursor(motion(1, 1), m, menu, one, two);
    SDL_FreeCursor(one);
    SDL_FreeCursor(two);
    SDL_FreeSurface(x);
    SDL_FreeSurface(o);
    SDL_FreeSurface(clean);
}

}  // namespace
