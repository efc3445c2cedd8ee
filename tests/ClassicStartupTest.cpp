// The classic edition's SDL_main in child processes, its abort on an empty path, and its
// frame timer on a clock the test drives.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GRoutines.h"
#include "StartupRun.h"
#include "TestSupport.h"
#include "Wraps.h"
#include "classic/BoardClassic.h"
#include "classic/ClassicEdition.h"
#include "classic/GRoutinesClassic.h"
#include "classic/GameResourcesClassic.h"
#include "classic/GameStatesClassic.h"
#include "classic/InputClassic.h"
#include "classic/SimpleFPSTimer.h"
#include "classic/StatsClassic.h"

using namespace ttt_test;
namespace w = ttt_test::wraps;

namespace {

class ClassicStartup : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

[[noreturn]] void runClassic(const char* videoDriver) {
    const StartupRun run = runSdlMain(videoDriver, "dummy");
    const bool audio = SDL_WasInit(SDL_INIT_AUDIO) && SDL_GetAudioStatus() != SDL_AUDIO_STOPPED;
    std::fprintf(stderr, "[result %d, windows opened %d, audio %s, caption %s]\n", run.result,
                 w::videoModeCalls, audio ? "open" : "closed", run.caption.c_str());
    std::exit(run.result);
}

TEST_F(ClassicStartup, ANormalRunPrintsNothingOpensNoAudioAndEndsWithZero) {
    w::quitAfterVideoMode = true;
    EXPECT_EXIT(runClassic("dummy"), testing::ExitedWithCode(0),
                "^\\[result 0, windows opened 1, audio closed, caption Tic-Tac-Toe v1\\.0\\]\n$");
}

TEST_F(ClassicStartup, WithoutSdlTtfItEndsWithMinusOneBeforeAnyWindow) {
    w::failTtfInit = true;
    EXPECT_EXIT(runClassic("dummy"), testing::ExitedWithCode(255),
                "^TTF_Init failed: forced\n\\[result -1, windows opened 0, audio closed, caption "
                "none\\]\n$");
}

TEST_F(ClassicStartup, WithADeadDisplayItNeverPlaysAsTextAndEndsWithAFailureStatus) {
    EXPECT_EXIT(runClassic(nullptr), testing::ExitedWithCode(kClassicNoDisplayStatus),
                deadDisplayMessage() + "\\[result 1, ");
}

TEST_F(ClassicStartup, WithoutADisplayItSaysSoAndEndsWithAFailureStatus) {
    EXPECT_EXIT(runClassic("no-such-video"), testing::ExitedWithCode(kClassicNoDisplayStatus),
                "^SDL_Init failed: [^\n]+\nSDL_SetVideoMode failed: [^\n]+\n\\[result 1, ");
}

TEST_F(ClassicStartup, AnEmptyPathAbortsBeforeAnythingIsLoaded) {
    auto load = [] {
        w::reportImgLoad = true;
        classic::LoadSurface("");
        std::fprintf(stderr, "returned\n");
        std::exit(0);
    };
    EXPECT_EXIT(load(), testing::KilledBySignal(SIGABRT), "^$");
    // The main edition's loader finds nothing there, says so in the library's words, and hands
    // the library nothing.
    const int before = w::imgLoadCalls;
    EXPECT_EQ(LoadSurface(""), nullptr);
    EXPECT_EQ(w::imgLoadCalls, before);
    const std::string said = SDL_GetError();
    EXPECT_EQ(IMG_Load(""), nullptr);
    EXPECT_EQ(said, SDL_GetError());
}

// ---- The frame timer, on the wrapped clock ---------------------------------------------------

TEST(SimpleFPSTimer, EveryTransitionOfTheStopwatch) {
    SimpleFPSTimer t;
    w::ticks = 1000;
    EXPECT_EQ(t.Ticks(), 0u);  // new: stopped
    t.Pause();
    t.Unpause();
    EXPECT_EQ(t.Ticks(), 0u);  // stopped: pause and resume change nothing

    t.Start();
    w::ticks = 1250;
    EXPECT_EQ(t.Ticks(), 250u);
    t.Unpause();  // running: nothing changes
    EXPECT_EQ(t.Ticks(), 250u);

    t.Pause();
    w::ticks = 1900;
    EXPECT_EQ(t.Ticks(), 250u);  // frozen
    t.Pause();                   // a second pause keeps the first value
    w::ticks = 2000;
    EXPECT_EQ(t.Ticks(), 250u);

    t.Unpause();  // goes on from 250; the 750 ms paused are left out
    w::ticks = 2100;
    EXPECT_EQ(t.Ticks(), 350u);

    t.Start();  // running: counts from 0 again
    w::ticks = 2110;
    EXPECT_EQ(t.Ticks(), 10u);

    t.Pause();
    w::ticks = 2500;
    t.Start();  // paused: the pause is cleared and time counts from 0
    EXPECT_EQ(t.Ticks(), 0u);
    w::ticks = 2520;
    EXPECT_EQ(t.Ticks(), 20u);

    t.Pause();
    t.Stop();  // any state: stopped reads 0, and stays so
    EXPECT_EQ(t.Ticks(), 0u);
    w::ticks = 9000;
    EXPECT_EQ(t.Ticks(), 0u);
    t.Unpause();
    EXPECT_EQ(t.Ticks(), 0u);

    t.Start();  // the stale pause value does not leak into a fresh run
    w::ticks = 9005;
    EXPECT_EQ(t.Ticks(), 5u);
}

TEST(SimpleFPSTimer, TheCountSurvivesTheTickCounterWrapping) {
    SimpleFPSTimer t;
    w::ticks = 0xFFFFFFF0u;
    t.Start();
    w::ticks = 0x10;
    EXPECT_EQ(t.Ticks(), 0x20u);
}

}  // namespace
