// The main edition's SDL_main from start to end, each run in a child process of its own.
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "Probes.h"
#include "StartupRun.h"
#include "TestSupport.h"
#include "Wraps.h"
#include "main/MainEdition.h"

using namespace ttt_test;
namespace w = ttt_test::wraps;

namespace {

// Runs SDL_main with the program's standard output sent to standard error (where a death test
// can read it), then reports what it saw on one last line and exits with SDL_main's result.
[[noreturn]] void runMain(const char* videoDriver, const char* audioDriver) {
    const StartupRun run = runSdlMain(videoDriver, audioDriver);
    const int* a = w::mixOpenAudioArgs;
    std::fprintf(stderr, "[result %d, audio opened %d times (%d Hz, 0x%x, %d, %d), caption %s]\n",
                 run.result, w::mixOpenAudioCalls, a[0], a[1], a[2], a[3], run.caption.c_str());
    std::exit(run.result);
}

// Each child starts the libraries afresh from a re-executed binary.
class MainStartup : public ::testing::Test {
  protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(MainStartup, ANormalRunPrintsNothingAndEndsWithZero) {
    w::quitAfterVideoMode = true;
    EXPECT_EXIT(runMain("dummy", "dummy"), testing::ExitedWithCode(0),
                "^\\[result 0, audio opened 1 times \\(22050 Hz, 0x8010, 2, 4096\\), caption "
                "Tic-Tac-Toe \\(Pre-Alpha Version\\)\\]\n$");
}

TEST_F(MainStartup, WithoutSdlTtfTheGameGoesOnWithoutSoundOrCaption) {
    w::quitAfterVideoMode = true;
    w::failTtfInit = true;
    EXPECT_EXIT(runMain("dummy", "dummy"), testing::ExitedWithCode(0),
                "^TTF_Init failed: forced\n\\[result 0, audio opened 0 times \\([^)]*\\), caption "
                "none\\]\n$");
}

TEST_F(MainStartup, WithoutAnAudioDeviceTheGameGoesOnSilentAndUncaptioned) {
    w::quitAfterVideoMode = true;
    // SDL 2 refuses to start at all without its audio driver, so sdl12-compat reports that too;
    // SDL 1.2.15 starts without the audio subsystem.
    const std::string init =
        ttt_probe::sdlInitFailsWithAudioDriver("no-such-audio") ? "SDL_Init failed: [^\n]+\n" : "";
    EXPECT_EXIT(
        runMain("dummy", "no-such-audio"), testing::ExitedWithCode(0),
        "^" + init +
            "Mix_OpenAudio failed: [^\n]+\n\\[result 0, audio opened 1 times \\([^)]*\\), caption "
            "none\\]\n$");
}

// A dead display: SDL 1.2.15 falls back to drawing text in the terminal, and SDL 2 under
// sdl12-compat to drawing off screen; the game refuses either as no display.
TEST_F(MainStartup, WithADeadDisplayItNeverPlaysAsTextAndEndsWithAFailureStatus) {
    EXPECT_EXIT(runMain(nullptr, "dummy"), testing::ExitedWithCode(kNoDisplayStatus),
                deadDisplayMessage() + "\\[result 1, ");
}

TEST_F(MainStartup, WithoutADisplayItSaysSoAndEndsWithAFailureStatus) {
    EXPECT_EXIT(runMain("no-such-video", "dummy"), testing::ExitedWithCode(kNoDisplayStatus),
                "^SDL_Init failed: [^\n]+\nSDL_SetVideoMode failed: [^\n]+\n\\[result 1, ");
}

}  // namespace
