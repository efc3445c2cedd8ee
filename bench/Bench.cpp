// Bench: what a frame, an event and a start cost, each beside the same SDL calls written out
// directly and beside the bare memory traffic of the same bytes.
//
// Every benchmark reports two counters: vs_same_calls (the game's time over the time of the
// same library calls made directly) and vs_memory_floor (over memset/memcpy of the same bytes).
// Frames also report the surfaces made and freed per frame; a frame that makes more than it
// should fails the run.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Board.h"
#include "Counting.h"
#include "Cursor.h"
#include "GameResources.h"
#include "GameStates.h"
#include "Input.h"
#include "main/MLComponents.h"
#include "Places.h"
#include "Stats.h"
#include "classic/ClassicEdition.h"
#include "main/GameResourcesMain.h"
#include "main/GameStatesMain.h"
#include "main/CursorMain.h"
#include "main/InputMain.h"
#include "main/StatsMain.h"
#include "main/BoardMain.h"
#include "classic/BoardClassic.h"
#include "classic/GRoutinesClassic.h"
#include "classic/GameResourcesClassic.h"
#include "classic/GameStatesClassic.h"
#include "classic/InputClassic.h"
#include "classic/StatsClassic.h"

namespace {

using Clock = std::chrono::steady_clock;
bool g_failed = false;
// Sounds the mixer has finished, counted on its own thread.
std::atomic<int> g_soundsFinished{0};

// ---- The game's state, loaded once ----------------------------------------------------------
struct World {
    ImageTable images{};
    FontTable fonts{};
    StringTable strings{};
    SoundTable sounds{};
    classic::ImageTable classicImages{};
    classic::StringTable classicStrings{};
    FontTable classicFonts{};
    SDL_Cursor* one = nullptr;
    SDL_Cursor* two = nullptr;
    std::vector<Uint8> scratchA, scratchB;
};

World& world() {
    static World w;
    return w;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Times the game's body, the same calls made directly and the memory floor, interleaved;
// `between` runs untimed after the game's step and after the reference's.
template <typename Game, typename Reference, typename Floor, typename Between>
void compare(benchmark::State& state, Game game, Reference reference, Floor floor,
             Between between) {
    double g = 0, r = 0, f = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game();
        const auto t1 = Clock::now();
        between();
        const auto t2 = Clock::now();
        reference();
        const auto t3 = Clock::now();
        between();
        const auto t4 = Clock::now();
        floor();
        const auto t5 = Clock::now();
        g += seconds(t1 - t0);
        r += seconds(t3 - t2);
        f += seconds(t5 - t4);
        state.SetIterationTime(seconds(t1 - t0));
    }
    state.counters["vs_same_calls"] = r > 0 ? g / r : 0;
    state.counters["vs_memory_floor"] = f > 0 ? g / f : 0;
}

template <typename Game, typename Reference, typename Floor>
void compare(benchmark::State& state, Game game, Reference reference, Floor floor) {
    compare(state, game, reference, floor, [] {});
}

// Copies `bytes` between two scratch buffers, and clears `cleared` bytes: the least work a frame
// that moves those pixels can cost.
void memoryFloor(std::size_t copied, std::size_t cleared) {
    World& w = world();
    if (w.scratchA.size() < copied || w.scratchA.size() < cleared) {
        w.scratchA.resize(std::max(copied, cleared));
        w.scratchB.resize(std::max(copied, cleared));
    }
    if (cleared != 0) std::memset(w.scratchB.data(), 0, cleared);
    if (copied != 0) std::memcpy(w.scratchB.data(), w.scratchA.data(), copied);
    benchmark::DoNotOptimize(w.scratchB.data());
    benchmark::ClobberMemory();
}

std::size_t bytesOf(SDL_Surface* s) {
    return s != nullptr ? static_cast<std::size_t>(s->w) * s->h * 4 : 0;
}

struct SurfaceBlit {
    SDL_Surface* source;
    Sint16 x, y;
};

void blitAll(const std::vector<SurfaceBlit>& blits, SDL_Surface* display) {
    for (const SurfaceBlit& b : blits) {
        SDL_Rect at = {b.x, b.y, 0, 0};
        SDL_BlitSurface(b.source, nullptr, display, &at);
    }
}

std::size_t bytesOf(const std::vector<SurfaceBlit>& blits) {
    std::size_t n = 0;
    for (const SurfaceBlit& b : blits) n += bytesOf(b.source);
    return n;
}

// Checks what one frame of the game made and freed.
template <typename Frame>
void countSurfaces(benchmark::State& state, Frame frame, long made, long freed) {
    const long m0 = ttt_bench::surfacesMade, f0 = ttt_bench::surfacesFreed;
    frame();
    const long m = ttt_bench::surfacesMade - m0, f = ttt_bench::surfacesFreed - f0;
    state.counters["surfaces_made"] = static_cast<double>(m);
    state.counters["surfaces_freed"] = static_cast<double>(f);
    if (m != made || f != freed) {
        g_failed = true;
        state.SkipWithError("a frame made or freed more surfaces than it should");
    }
}

// ---- Frames ---------------------------------------------------------------------------------

std::vector<SurfaceBlit> menuBlits(const ImageTable& i, const StringTable& s) {
    return {{s[0], 75, 10},   {i[3], 245, 230}, {s[1], 260, 235}, {i[3], 245, 270},
            {s[2], 250, 275}, {i[3], 245, 310}, {s[3], 315, 315}};
}

std::vector<SurfaceBlit> panelBlits(const ImageTable& i, const StringTable& s,
                                    SDL_Surface* second) {
    return {{s[4], 535, 5},    {second, 535, 55}, {s[7], 550, 110},
            {i[2], 480, 210},  {s[8], 530, 220},  {i[2], 480, 260},
            {s[10], 535, 270}, {i[2], 480, 310},  {s[9], 550, 320}};
}

std::vector<SurfaceBlit> optionBlits(const ImageTable& i, const StringTable& s) {
    return {{s[11], 170, 10},  {s[13], 250, 115}, {i[3], 245, 310},  {s[12], 305, 315},
            {i[7], 360, 140},  {s[14], 400, 145}, {i[7], 130, 140},  {s[15], 170, 145},
            {s[16], 310, 225}, {i[7], 130, 250},  {s[17], 215, 255}, {i[7], 360, 250},
            {s[18], 440, 255}};
}

void renderBench(benchmark::State& state, GameState screen) {
    World& w = world();
    GameStats stats;
    SDL_Surface* display = w.images[kDisplay];
    std::vector<SurfaceBlit> blits;
    bool match = false;
    switch (screen) {
        case GameState::MainMenu:
            blits = menuBlits(w.images, w.strings);
            break;
        case GameState::SPlayer:
            blits = panelBlits(w.images, w.strings, w.strings[kPlayer2Text]);
            blits.insert(blits.begin(), {w.images[kBoardPicture], 0, 0});
            match = true;
            break;
        case GameState::MPlayer:
            blits = panelBlits(w.images, w.strings, w.strings[kComputerText]);
            break;
        case GameState::Options:
            blits = optionBlits(w.images, w.strings);
            break;
    }
    auto frame = [&] { Render(screen, stats, w.images, w.fonts, w.strings); };
    countSurfaces(state, frame, match ? 3 : 0, match ? 3 : 0);
    std::size_t numberBytes = 0;
    if (match) {
        SDL_Surface* zero = TTF_RenderText_Solid(w.fonts[kTextFont], "0", {255, 255, 255, 0});
        numberBytes = 3 * bytesOf(zero);
        SDL_FreeSurface(zero);
    }
    const std::size_t copied = bytesOf(blits) + numberBytes;
    const std::size_t cleared = match ? bytesOf(display) : 0;
    compare(
        state, frame,
        [&] {
            if (match)
                SDL_FillRect(display, &display->clip_rect, SDL_MapRGB(display->format, 0, 0, 0));
            blitAll(blits, display);
            if (match) {
                const Sint16 ys[3] = {30, 80, 135};
                for (Sint16 y : ys) {
                    SDL_Surface* n =
                        TTF_RenderText_Solid(w.fonts[kTextFont], "0", {255, 255, 255, 0});
                    SDL_Rect at = {565, y, 0, 0};
                    SDL_BlitSurface(n, nullptr, display, &at);
                    SDL_FreeSurface(n);
                }
            }
            SDL_Flip(display);
        },
        [&] { memoryFloor(copied, cleared); });
}

void BM_Render_MainMenu(benchmark::State& s) {
    renderBench(s, GameState::MainMenu);
}
void BM_Render_Match(benchmark::State& s) {
    renderBench(s, GameState::SPlayer);
}
void BM_Render_PlayerVsComputer(benchmark::State& s) {
    renderBench(s, GameState::MPlayer);
}
void BM_Render_Options(benchmark::State& s) {
    renderBench(s, GameState::Options);
}

void BM_Classic_DrawStep(benchmark::State& state) {
    World& w = world();
    GameStats stats;
    Board board;
    initGameBoard(board);
    Mark mark = Mark::X;
    GameState screen = GameState::MainMenu;
    bool quit = false;
    SDL_Event event;
    SDL_Surface* display = w.classicImages[kDisplay];
    std::vector<SurfaceBlit> blits = {
        {w.classicStrings[0], 75, 10},   {w.classicImages[3], 245, 230},
        {w.classicStrings[1], 260, 235}, {w.classicImages[3], 245, 270},
        {w.classicStrings[2], 250, 275}, {w.classicImages[3], 245, 310},
        {w.classicStrings[3], 315, 315}};
    auto frame = [&] {
        classicPass(event, quit, screen, stats, board, mark, w.classicImages, w.classicFonts,
                    w.classicStrings);
    };
    countSurfaces(state, frame, 0, 0);
    compare(
        state, frame,
        [&] {
            blitAll(blits, display);
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            SDL_Flip(display);
        },
        [&] { memoryFloor(bytesOf(blits), 0); });
}

// ---- Events ---------------------------------------------------------------------------------

SDL_Event mouseEvent(Uint8 type, int x, int y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Uint16>(x);
        e.motion.y = static_cast<Uint16>(y);
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Uint16>(x);
        e.button.y = static_cast<Uint16>(y);
    }
    return e;
}

// The same calls the loop makes around every event: queue it, take it, look for the next.
void queueAndTake(SDL_Event e) {
    SDL_PushEvent(&e);
    SDL_Event taken;
    while (SDL_PollEvent(&taken)) {
    }
}

// The reference for an event that only moves the pointer: take it from the queue, set a cursor.
void takeAndPoint(const SDL_Event& e) {
    queueAndTake(e);
    SDL_SetCursor(world().one);
}
void eventFloor() {
    memoryFloor(sizeof(SDL_Event), 0);
}

struct Match {
    bool quit = false;
    GameState state = GameState::SPlayer;
    GameStats stats;
    Board board;
    Mark mark = Mark::X;
    SDL_Event event;
    Match() { initGameBoard(board); }
    void logic(SDL_Event e) {
        World& w = world();
        SDL_PushEvent(&e);
        Logic(event, quit, state, stats, board, mark, w.images, w.sounds, w.fonts, w.one, w.two);
    }
};

void BM_Logic_MotionOverBoard(benchmark::State& state) {
    Match m;
    const SDL_Event e = mouseEvent(SDL_MOUSEMOTION, 200, 200);
    compare(
        state, [&] { m.logic(e); }, [&] { takeAndPoint(e); }, eventFloor);
}

void BM_Logic_PressOnFreeCell(benchmark::State& state) {
    World& w = world();
    Match m;
    // A tied game's nine free cells, over and over; the ninth press scores and restarts.
    static const int order[9] = {0, 1, 2, 4, 3, 5, 7, 6, 8};
    using namespace ttt_places;
    int n = 0, k = 0;
    long started = 0;
    int finishedAtHalt = 0;
    g_soundsFinished = 0;
    Mix_ChannelFinished([](int) { ++g_soundsFinished; });
    // Every press must really start its sound: with the mixer's eight channels all busy it
    // would start none, and cost less than a player's press does.
    compare(
        state,
        [&] {
            const int c = order[n++ % 9];
            m.logic(mouseEvent(SDL_MOUSEBUTTONDOWN, kCellX[c], kCellY[c]));
        },
        [&] {
            const int c = order[k++ % 9];
            queueAndTake(mouseEvent(SDL_MOUSEBUTTONDOWN, kCellX[c], kCellY[c]));
            SDL_Rect at = {static_cast<Sint16>(kDrawX[c]), static_cast<Sint16>(kDrawY[c]), 0, 0};
            SDL_BlitSurface(w.images[kCurrentMark], nullptr, w.images[kBoardPicture], &at);
            Mix_PlayChannelTimed(-1, w.sounds[kXSound], 0, -1);
            SDL_SetCursor(w.one);
            SDL_SetCursor(w.two);
            std::swap(*w.images[kCurrentMark], *w.images[kNextMark]);
            if (k % 9 == 0) {
                SDL_Rect origin = {0, 0, 0, 0};
                SDL_BlitSurface(w.images[kCleanBoard], nullptr, w.images[kBoardPicture], &origin);
            }
        },
        [&] { memoryFloor(60 * 60 * 4 + (k % 9 == 0 ? 470 * 360 * 4 : 0), 0); },
        [&, gameSide = true]() mutable {
            // A sound that the mixer's thread has already played to its end has started too.
            if (gameSide && (Mix_Playing(-1) > 0 || g_soundsFinished != finishedAtHalt)) ++started;
            gameSide = !gameSide;
            Mix_HaltChannel(-1);
            finishedAtHalt = g_soundsFinished;
        });
    Mix_ChannelFinished(nullptr);
    // Counted after the game's presses only.
    const double perPress = n > 0 ? static_cast<double>(started) / n : 0;
    state.counters["sounds_started_per_press"] = perPress;
    if (n > 0 && perPress != 1.0) {
        // Reported here, after the timed loop, where the benchmark can no longer be skipped.
        g_failed = true;
        std::fprintf(stderr, "BM_Logic_PressOnFreeCell: %ld of %d presses started a sound\n",
                     started, n);
    }
    // The game and the reference exchanged the mark pictures equally often, so slot 4 holds
    // the X picture again for whoever runs next.
}

void BM_Logic_PressOnOccupiedCell(benchmark::State& state) {
    Match m;
    m.board[0][0] = Mark::O;
    const SDL_Event e = mouseEvent(SDL_MOUSEBUTTONDOWN, 75, 60);
    compare(
        state, [&] { m.logic(e); }, [&] { takeAndPoint(e); }, eventFloor);
}

void BM_Logic_MenuPress(benchmark::State& state) {
    Match m;
    const SDL_Event e = mouseEvent(SDL_MOUSEBUTTONDOWN, 300, 245);
    compare(
        state,
        [&] {
            m.state = GameState::MainMenu;
            m.logic(e);
        },
        [&] { takeAndPoint(e); }, eventFloor);
}

// ---- Start and stop -------------------------------------------------------------------------

// The loads that initGameResources makes, written out.
// The main edition's four tables, filled and emptied either by the game or directly.
struct Tables {
    ImageTable images{};
    FontTable fonts{};
    StringTable strings{};
    SoundTable sounds{};
    void loadByGame() { initGameResources(images, fonts, strings, sounds); }
    void freeByGame() { cleanUp(images, fonts, strings, sounds); }
};

void loadDirectly(Tables& t) {
    ImageTable& images = t.images;
    FontTable& fonts = t.fonts;
    StringTable& strings = t.strings;
    SoundTable& sounds = t.sounds;
    images[0] = SDL_SetVideoMode(680, 360, 32, SDL_DOUBLEBUF | SDL_ANYFORMAT);
    for (std::size_t i = 1; i < images.size(); ++i) {
        SDL_Surface* loaded = IMG_Load(kImageFiles[i - 1]);
        images[i] = SDL_DisplayFormat(loaded);
        SDL_FreeSurface(loaded);
    }
    fonts[0] = TTF_OpenFont(kFontFile, 90);
    fonts[1] = TTF_OpenFont(kFontFile, 20);
    for (std::size_t i = 0; i < strings.size(); ++i)
        strings[i] = TTF_RenderText_Solid(fonts[kStringRows[i].font], kStringRows[i].text,
                                          kStringRows[i].colour);
    for (std::size_t i = 0; i < sounds.size(); ++i)
        sounds[i] = Mix_LoadWAV_RW(SDL_RWFromFile(kSoundFiles[i], "rb"), 1);
}

void freeDirectly(Tables& t) {
    for (SDL_Surface* s : t.images) SDL_FreeSurface(s);
    for (TTF_Font* f : t.fonts) TTF_CloseFont(f);
    for (SDL_Surface* s : t.strings) SDL_FreeSurface(s);
    for (Mix_Chunk* c : t.sounds) Mix_FreeChunk(c);
}

std::size_t loadedBytes() {
    World& w = world();
    std::size_t n = 0;
    for (std::size_t i = 1; i < w.images.size(); ++i) n += bytesOf(w.images[i]);
    for (SDL_Surface* s : w.strings) n += s != nullptr ? s->w * s->h : 0;
    return n;
}

void BM_StartUp(benchmark::State& state) {
    const std::size_t bytes = loadedBytes();
    compare(
        state,
        [] {
            Tables t;
            t.loadByGame();
            t.freeByGame();
        },
        [] {
            Tables t;
            loadDirectly(t);
            freeDirectly(t);
        },
        [&] { memoryFloor(bytes, bytes); });
}

void BM_CleanUp(benchmark::State& state) {
    double g = 0, r = 0;
    for (auto _ : state) {
        Tables t;
        t.loadByGame();
        auto t0 = Clock::now();
        t.freeByGame();
        auto t1 = Clock::now();
        loadDirectly(t);
        auto t2 = Clock::now();
        freeDirectly(t);
        auto t3 = Clock::now();
        g += seconds(t1 - t0);
        r += seconds(t3 - t2);
        state.SetIterationTime(seconds(t1 - t0));
    }
    state.counters["vs_same_calls"] = r > 0 ? g / r : 0;
}

BENCHMARK(BM_Render_MainMenu)->UseManualTime();
BENCHMARK(BM_Render_Match)->UseManualTime();
BENCHMARK(BM_Render_PlayerVsComputer)->UseManualTime();
BENCHMARK(BM_Render_Options)->UseManualTime();
BENCHMARK(BM_Classic_DrawStep)->UseManualTime();
BENCHMARK(BM_Logic_MotionOverBoard)->UseManualTime();
BENCHMARK(BM_Logic_PressOnFreeCell)->UseManualTime();
BENCHMARK(BM_Logic_PressOnOccupiedCell)->UseManualTime();
BENCHMARK(BM_Logic_MenuPress)->UseManualTime();
BENCHMARK(BM_StartUp)->UseManualTime();
// Only the free is timed, but every iteration loads the tables twice: without a fixed count the
// framework would run thousands of loads to gather its minimum time of frees.
BENCHMARK(BM_CleanUp)->UseManualTime()->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (chdir(TTT_ASSET_DIR) != 0) {
        std::perror(TTT_ASSET_DIR);
        return 2;
    }
    Init();
    World& w = world();
    initGameResources(w.images, w.fonts, w.strings, w.sounds);
    initGameResources(w.classicImages, w.classicFonts, w.classicStrings);
    // The two editions share the one display surface.
    w.one = setCursor(p1_xpm);
    w.two = setCursor(p2_xpm);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    SDL_FreeCursor(w.one);
    SDL_FreeCursor(w.two);
    cleanUp(w.classicImages, w.classicFonts, w.classicStrings);
    cleanUp(w.images, w.fonts, w.strings, w.sounds);
    Shutdown();
    return g_failed ? 1 : 0;
}
