// Fuzz: long random event streams fed to either edition's event handling, checked after every
// event against the reference model and the invariants of the board, its picture and scores.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "Board.h"
#include "Files.h"
#include "Model.h"
#include "Places.h"
#include "Stats.h"
#include "TestSupport.h"
#include "main/BoardMain.h"
#include "main/StatsMain.h"

namespace ttt_test {

// A random event, mostly aimed at the places that react.
inline SDL_Event randomEvent(std::mt19937& random) {
    // Besides the nine cells: the board's frame, the side and menu buttons, and zone corners.
    static const int others[][2] = {{470, 300}, {570, 230}, {570, 280}, {570, 330},
                                    {300, 245}, {300, 285}, {300, 325}, {0, 50},
                                    {480, 230}, {149, 119}, {150, 120}};
    // The edges of the press zones and buttons, hit within a pixel.
    static const int edgeX[] = {0,   1,   144, 145, 149, 150, 245, 246, 329, 330, 334, 335,
                                339, 340, 435, 436, 459, 460, 479, 480, 481, 659, 660};
    static const int edgeY[] = {0,   1,   119, 120, 210, 211, 230, 231, 239, 240, 249, 250,
                                259, 260, 261, 299, 300, 310, 311, 339, 340, 349, 350, 359};
    auto pick = [&](int n) { return static_cast<int>(random() % n); };
    int x, y;
    const int aim = pick(100);
    if (aim < 50) {
        const int target = pick(9 + sizeof others / sizeof others[0]);
        const int tx = target < 9 ? ttt_places::kCellX[target] : others[target - 9][0];
        const int ty = target < 9 ? ttt_places::kCellY[target] : others[target - 9][1];
        x = std::max(0, tx + pick(41) - 20);
        y = std::max(0, ty + pick(31) - 15);
    } else if (aim < 75) {
        x = edgeX[pick(sizeof edgeX / sizeof edgeX[0])] + pick(3) - 1;
        y = edgeY[pick(sizeof edgeY / sizeof edgeY[0])] + pick(3) - 1;
        x = std::min(679, std::max(0, x));
        y = std::min(359, std::max(0, y));
    } else {
        x = pick(680);
        y = pick(360);
    }
    const int kind = pick(100);
    if (kind < 45) return press(x, y);
    if (kind < 52) return press(x, y, pick(2) ? SDL_BUTTON_RIGHT : SDL_BUTTON_MIDDLE);
    if (kind < 67) return release(x, y);
    if (kind < 97) return motion(x, y);
    if (kind < 99) return keyDown();
    return quitEvent();
}

inline bool sameBlock(SDL_Surface* a, int ax, int ay, SDL_Surface* b, int bx, int by, int w,
                      int h) {
    const int bpp = a->format->BytesPerPixel;
    if (bpp != b->format->BytesPerPixel) return sameArea(a, ax, ay, b, bx, by, w, h);
    for (int j = 0; j < h; ++j) {
        const Uint8* pa = static_cast<Uint8*>(a->pixels) + (ay + j) * a->pitch + ax * bpp;
        const Uint8* pb = static_cast<Uint8*>(b->pixels) + (by + j) * b->pitch + bx * bpp;
        if (std::memcmp(pa, pb, static_cast<std::size_t>(w) * bpp) != 0) return false;
    }
    return true;
}

// What the program holds, read through references into the test's state.
struct Observed {
    Board& board;
    Mark& mark;
    GameState& state;
    GameStats& stats;
    bool& quit;
    SDL_Surface*& boardPicture;
    SDL_Surface*& currentMark;
};

// Feeds `count` random events one at a time through `handle` and checks everything after each.
// x, o and clean are copies of the X, O and clean board pictures taken at the start.
inline void fuzz(unsigned seed, int count, bool classic, Observed p, SDL_Surface* x, SDL_Surface* o,
                 SDL_Surface* clean, const std::function<void(SDL_Event)>& handle,
                 const std::function<void()>& reset) {
    std::mt19937 random(seed);
    Model model;
    model.classic = classic;
    int idle = 0;
    for (int i = 0; i < count; ++i) {
        // The options screen and the quit flag end a session; start a new one now and then.
        if (model.quit || (model.state == GameState::Options && ++idle > 30)) {
            reset();
            model = Model();
            model.classic = classic;
            model.toMove = p.mark == Mark::X ? 'X' : 'O';
            idle = 0;
        }
        const SDL_Event e = randomEvent(random);
        const GameState before = p.state;
        const int scoresBefore[3] = {p.stats.p1Score(), p.stats.p2Score(), p.stats.Tie()};
        handle(e);
        model.apply(e);

        const std::string where =
            ttt_files::seedNote(seed) + ", event " + std::to_string(i) + ": " + describe(e);
        const std::string board = boardText(p.board);
        ASSERT_EQ(board, model.board) << where;
        ASSERT_EQ(p.mark, model.toMove == 'X' ? Mark::X : Mark::O) << where;
        ASSERT_EQ(p.state, model.state) << where;
        ASSERT_EQ(p.quit, model.quit) << where;
        ASSERT_EQ(p.stats.p1Score(), model.p1) << where;
        ASSERT_EQ(p.stats.p2Score(), model.p2) << where;
        ASSERT_EQ(p.stats.Tie(), model.ties) << where;

        const int scoresAfter[3] = {p.stats.p1Score(), p.stats.p2Score(), p.stats.Tie()};
        int changed = 0;
        for (int k = 0; k < 3; ++k) changed += scoresAfter[k] != scoresBefore[k];
        const bool left = e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT;
        // MAIN MENU clears all three at once.
        const bool cleared = p.state == GameState::MainMenu && scoresAfter[0] == 0 &&
                             scoresAfter[1] == 0 && scoresAfter[2] == 0;
        ASSERT_TRUE(changed <= 1 || cleared) << where;
        ASSERT_TRUE(changed == 0 || left) << where;
        ASSERT_FALSE(hasLine(board, 'X') || hasLine(board, 'O')) << where;
        ASSERT_NE(board.find('-'), std::string::npos) << where;

        const bool allowed =
            before == p.state || (before == GameState::MainMenu && p.state == GameState::SPlayer) ||
            (before == GameState::SPlayer && p.state == GameState::MainMenu) ||
            (!classic && before == GameState::SPlayer && p.state == GameState::Options);
        ASSERT_TRUE(allowed) << where << " moved from " << int(before) << " to " << int(p.state);

        // The picture shows exactly the board; slot 4 holds the picture of the player to move.
        for (int c = 0; c < 9; ++c) {
            SDL_Surface* expected = board[c] == 'X' ? x : board[c] == 'O' ? o : nullptr;
            const bool same =
                expected != nullptr
                    ? sameBlock(p.boardPicture, ttt_places::kDrawX[c], ttt_places::kDrawY[c],
                                expected, 0, 0, 60, 60)
                    : sameBlock(p.boardPicture, ttt_places::kDrawX[c], ttt_places::kDrawY[c], clean,
                                ttt_places::kDrawX[c], ttt_places::kDrawY[c], 60, 60);
            ASSERT_TRUE(same) << where << ": cell " << c << " of the picture";
        }
        ASSERT_TRUE(sameBlock(p.currentMark, 0, 0, p.mark == Mark::X ? x : o, 0, 0, 60, 60))
            << where;
    }
}

}  // namespace ttt_test
