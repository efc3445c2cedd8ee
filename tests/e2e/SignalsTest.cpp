// Signals, in a real window: SIGINT and SIGTERM close the game as the close button does, a quit
// the game cannot act on ends it as the signal would (a display that never answers, a sound
// file that never opens, a stopped X server, a second signal), a quit never races the game's
// own stop of its video, a program started by the game inherits no blocked or ignored signal,
// and a reader-less standard output never ends the game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "Checks.h"
#include "Files.h"
#include "Harness.h"
#include "Probes.h"
#include "Scenes.h"

using namespace e2e;

namespace {

// Whatever started the suite, SIGTERM ends the game within this after it is sent, when the game
// cannot act on it: the grace the game gives itself, and a little more.
constexpr auto kSignalledEnd = std::chrono::seconds(3);

// Waits until the game's own code runs: its signal thread is there. Before that no program can
// answer a signal.
bool ownCodeRuns(Game& g) {
    const std::string tasks = "/proc/" + std::to_string(g.pid()) + "/task";
    return g.waitUntil([&] {
        std::error_code missing;
        const auto threads = std::distance(std::filesystem::directory_iterator(tasks, missing),
                                           std::filesystem::directory_iterator());
        return !missing && threads >= 2;
    });
}

// Sends `signal` and waits for the end; the time it took, or -1 s when it did not end in time.
std::chrono::milliseconds signalledEnd(Game& g, int signal, Exit& e) {
    const auto sent = std::chrono::steady_clock::now();
    kill(g.pid(), signal);
    e = g.waitForExit(std::chrono::seconds(10));
    if (!e.exited && e.status == -1) return std::chrono::milliseconds(-1000);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 sent);
}

// The environment that preloads the signal probe, set to `mode`.
std::vector<std::string> probed(const std::string& mode) {
    return preloaded(TTT_SIGNAL_PROBE, {mode});
}

// A script in the copy that starts the program as `how` says: `how` holds the program's
// quoted path where PROGRAM stands.
std::string starter(AssetCopy& assets, Edition edition, const std::string& shell, std::string how) {
    const std::string path = assets.path("start.sh");
    how.replace(how.find("PROGRAM"), 7, "'" + programPath(edition) + "'");
    std::ofstream(path) << "#!" << shell << "\n" << how << "\n";
    chmod(path.c_str(), 0755);
    return path;
}

// ---- A quit the game can act on ---------------------------------------------------------------

struct SignalCase {
    Edition edition;
    int signal;
    bool exits;  // true: ends with status 0; false: ended by the signal itself
};
void PrintTo(const SignalCase& c, std::ostream* os) {
    *os << editionName(c.edition) << " " << strsignal(c.signal);
}

class Signal : public ::testing::TestWithParam<SignalCase> {};

// SIGINT and SIGTERM close the game as the close button does; SIGQUIT ends it as it ends any
// program, where SDL's crash handler used to deadlock in it.
TEST_P(Signal, EndsTheGameAsItShould) {
    const SignalCase c = GetParam();
    AssetCopy assets;
    EditionPictures look(c.edition);
    Game g(c.edition, assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    ASSERT_TRUE(g.waitUntil([&] { return menuShown(g, look); }));
    g.press(300, 245);
    ASSERT_TRUE(g.waitUntil([&] { return cleanBoardShown(g, look); }));
    kill(g.pid(), c.signal);
    const Exit e = g.waitForExit(std::chrono::seconds(5 * TTT_SLOWDOWN));
    if (c.exits) {
        EXPECT_TRUE(e.exited);
        EXPECT_EQ(e.status, 0);
    } else {
        EXPECT_FALSE(e.exited);
        EXPECT_EQ(e.status, 128 + c.signal) << "not ended by the signal in time";
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Signal,
                         ::testing::Values(SignalCase{Edition::Main, SIGQUIT, false},
                                           SignalCase{Edition::Main, SIGINT, true},
                                           SignalCase{Edition::Main, SIGTERM, true},
                                           SignalCase{Edition::Classic, SIGQUIT, false},
                                           SignalCase{Edition::Classic, SIGINT, true},
                                           SignalCase{Edition::Classic, SIGTERM, true}),
                         [](const auto& info) {
                             return editionName(info.param.edition) + "_" +
                                    std::string(info.param.signal == SIGQUIT  ? "SIGQUIT"
                                                : info.param.signal == SIGINT ? "SIGINT"
                                                                              : "SIGTERM");
                         });

// ---- A quit the game cannot act on -------------------------------------------------------------

// A display socket that takes the connection and never answers: XOpenDisplay waits for ever
// inside SDL_Init, before the event queue is up. In the abstract namespace, where Xlib looks
// first, so that it needs no directory of the system's.
class SilentDisplay {
  public:
    SilentDisplay() {
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        for (int number = 100 + getpid() % 800; listener_ >= 0 && number < 1000; number += 7) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
            std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "%s", path.c_str());
            const socklen_t size = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
                listen(listener_, 4) == 0) {
                name_ = ":" + std::to_string(number);
                return;
            }
        }
    }
    ~SilentDisplay() {
        if (accepted_ >= 0) close(accepted_);
        if (listener_ >= 0) close(listener_);
    }
    const std::string& name() const { return name_; }
    // True once a client has connected, within `limit`.
    bool connected(std::chrono::milliseconds limit) {
        timeval wait{static_cast<time_t>(limit.count() / 1000),
                     static_cast<suseconds_t>(limit.count() % 1000 * 1000)};
        setsockopt(listener_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        accepted_ = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        return accepted_ >= 0;
    }

  private:
    int listener_ = -1, accepted_ = -1;
    std::string name_;
};

class UnansweredQuit : public ::testing::TestWithParam<Edition> {};

TEST_P(UnansweredQuit, ADisplayThatNeverAnswersEndsOnSigterm) {
    AssetCopy assets;
    SilentDisplay display;
    ASSERT_FALSE(display.name().empty()) << "no display socket could be made";
    Game g(GetParam(), assets.dir(), {"DISPLAY=" + display.name(), "XAUTHORITY=/dev/null"});
    ASSERT_TRUE(display.connected(std::chrono::seconds(10 * TTT_SLOWDOWN)))
        << "the game never connected to the display: " << g.err();
    ASSERT_TRUE(ownCodeRuns(g));
    Exit e;
    const auto took = signalledEnd(g, SIGTERM, e);
    EXPECT_GE(took.count(), 0) << "still waiting for the display";
    EXPECT_LT(took, kSignalledEnd);
    EXPECT_EQ(e.status, 128 + SIGTERM);
}

// The main edition opens its sound device once the event queue is up; a FIFO as the disk
// driver's file keeps that open waiting for a reader that never comes, so the quit event is
// posted and never read.
class SoundFifo : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(mkfifo(fifo_.c_str(), 0644), 0);
        game_ = std::make_unique<Game>(
            Edition::Main, assets_.dir(),
            std::vector<std::string>{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + fifo_,
                                     "SDL_DISKAUDIODELAY=0"});
        ASSERT_TRUE(ownCodeRuns(*game_));
        // Time enough to be waiting at the FIFO: the window never comes.
        ASSERT_FALSE(game_->waitForWindow(std::chrono::seconds(1 * TTT_SLOWDOWN)));
        ASSERT_TRUE(game_->running());
    }
    Game& game() { return *game_; }

  private:
    AssetCopy assets_;
    const std::string fifo_ = assets_.path("audio-fifo");
    std::unique_ptr<Game> game_;
};

TEST_F(SoundFifo, ASoundFileThatNeverOpensEndsOnSigtermAfterTheGrace) {
    Exit e;
    const auto took = signalledEnd(game(), SIGTERM, e);
    EXPECT_GE(took.count(), 0) << "still waiting for the sound file";
    EXPECT_LT(took, kSignalledEnd);
    EXPECT_EQ(e.status, 128 + SIGTERM);
}

TEST_F(SoundFifo, ASecondSignalEndsItAtOnce) {
    kill(game().pid(), SIGTERM);
    // The first is posted and waits out its grace.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(game().running()) << "the first signal was not posted as a quit";
    Exit e;
    const auto took = signalledEnd(game(), SIGINT, e);
    EXPECT_GE(took.count(), 0);
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(e.status, 128 + SIGINT);
}

// Once the game's window is up, its X server stops: the game waits inside its next X call, or
// in XCloseDisplay once it has read the quit.
TEST_P(UnansweredQuit, AStoppedXServerEndsOnSigterm) {
    AssetCopy assets;
    Game g(GetParam(), assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    const pid_t server = XServer::get().pid();
    ASSERT_EQ(kill(server, SIGSTOP), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Exit e;
    const auto took = signalledEnd(g, SIGTERM, e);
    kill(server, SIGCONT);
    EXPECT_GE(took.count(), 0) << "still waiting for the X server";
    EXPECT_LT(took, kSignalledEnd);
    EXPECT_TRUE(e.status == 0 || e.status == 128 + SIGTERM) << e.status;
}

INSTANTIATE_TEST_SUITE_P(BothEditions, UnansweredQuit,
                         ::testing::Values(Edition::Main, Edition::Classic),
                         [](const auto& info) { return editionName(info.param); });

// ---- What the game's signal handling leaves to others ------------------------------------------

// The game refuses a windowless driver and stops its video; a SIGTERM that lands then must not
// push its quit into the queue being stopped, whose lock SDL destroys: the push then waited on
// that lock for ever, holding the lock the exit waits for. The probe widens the moment.
TEST(QuitRace, NoQuitIsPushedWhileTheGameStopsItsVideo) {
    const std::string driver = ttt_probe::fallbackVideoDriver();
    if (driver != "caca" && driver != "aalib" && driver != "offscreen")
        GTEST_SKIP() << "without a display this SDL starts no windowless driver ("
                     << (driver.empty() ? "none" : driver) << "), so the game stops no video";
    AssetCopy assets;
    const std::string log = assets.path("race.log");
    std::vector<std::string> env = probed("TTT_PROBE_RACE=" + log);
    // As without a display, with a windowless driver to fall back to.
    env.insert(env.end(), {"SDL_VIDEODRIVER", "DISPLAY=:9731", "TERM=xterm"});
    Game g(Edition::Classic, assets.dir(), env);
    const Exit e = g.waitForExit(std::chrono::seconds(10 * TTT_SLOWDOWN));
    EXPECT_TRUE(e.exited) << "status " << e.status << "; " << g.err();
    // The probe saw the video stop, and no push then or after.
    EXPECT_EQ(ttt_files::readFile(log), "stopping\n");
}

class Inherited : public ::testing::TestWithParam<Edition> {};

// A program a library starts (SDL 2 starts dbus-launch where no session bus is set) gets the
// signals as the game got them: none blocked, and none ignored that the game was given.
TEST_P(Inherited, AProgramTheGameStartsHasNoSignalBlockedOrIgnored) {
    AssetCopy assets;
    const std::string masks = assets.path("child-masks");
    Game g(GetParam(), assets.dir(), probed("TTT_PROBE_CHILD=" + masks));
    ASSERT_TRUE(g.waitForWindow());
    closeAndExpectEnded(g);
    const std::string seen = ttt_files::readFile(masks);
    EXPECT_NE(seen.find("SigBlk:\t0000000000000000\n"), std::string::npos) << seen;
    const auto at = seen.find("SigIgn:\t");
    ASSERT_NE(at, std::string::npos) << seen;
    const unsigned long ignored = std::stoul(seen.substr(at + 8, 16), nullptr, 16);
    for (int signal : {SIGINT, SIGTERM, SIGPIPE, SIGHUP})
        EXPECT_EQ(ignored & (1ul << (signal - 1)), 0ul) << strsignal(signal) << " ignored";
}

// Standard output a pipe whose reader is gone, with a start-up message buffered for it (the
// main edition's, for want of a sound device): the write at exit fails, and the game still ends
// with 0 on SIGTERM.
TEST(BrokenPipe, AStandardOutputWithoutAReaderNeverEndsTheGame) {
    AssetCopy assets;
    // The FIFO opened both ways, its write end made standard output, then the only reader closed.
    const std::string broken =
        starter(assets, Edition::Main, "/bin/sh",
                "mkfifo broken && exec 3<>broken && exec 1>broken 3<&- && exec PROGRAM");
    // A message is buffered for standard output: without the pipe, the game prints it.
    {
        Game plain(Edition::Main, assets.dir(), {"SDL_AUDIODRIVER=no-such-audio"});
        ASSERT_TRUE(plain.waitForWindow());
        closeAndExpectEnded(plain);
        ASSERT_NE(plain.out(), "");
    }
    Game g(broken, assets.dir(), {"SDL_AUDIODRIVER=no-such-audio"});
    ASSERT_TRUE(g.waitForWindow());
    Exit e;
    const auto took = signalledEnd(g, SIGTERM, e);
    EXPECT_GE(took.count(), 0);
    EXPECT_TRUE(e.exited) << "ended by signal " << e.status - 128;
    EXPECT_EQ(e.status, 0);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Inherited,
                         ::testing::Values(Edition::Main, Edition::Classic),
                         [](const auto& info) { return editionName(info.param); });

// ---- What the game inherits from its parent --------------------------------------------------

struct BlockedCase {
    Edition edition;
    int signal;
};
void PrintTo(const BlockedCase& c, std::ostream* os) {
    *os << editionName(c.edition) << " " << strsignal(c.signal);
}

class BlockedByTheParent : public ::testing::TestWithParam<BlockedCase> {};

// Blocked when the game starts, SIGTERM and SIGINT were never delivered: the game ran on.
TEST_P(BlockedByTheParent, TheSignalStillClosesTheGame) {
    const BlockedCase c = GetParam();
    AssetCopy assets;
    const std::string name = c.signal == SIGINT ? "INT" : "TERM";
    Game g(starter(assets, c.edition, "/bin/sh", "exec env --block-signal=" + name + " PROGRAM"),
           assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    Exit e;
    const auto took = signalledEnd(g, c.signal, e);
    EXPECT_GE(took.count(), 0) << "still running 10 s after SIG" << name;
    EXPECT_TRUE(e.exited) << "ended by signal " << e.status - 128;
    EXPECT_EQ(e.status, 0);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, BlockedByTheParent,
                         ::testing::Values(BlockedCase{Edition::Main, SIGTERM},
                                           BlockedCase{Edition::Main, SIGINT},
                                           BlockedCase{Edition::Classic, SIGTERM},
                                           BlockedCase{Edition::Classic, SIGINT}),
                         [](const auto& info) {
                             return editionName(info.param.edition) +
                                    (info.param.signal == SIGINT ? "_SIGINT" : "_SIGTERM");
                         });

struct DescriptorsCase {
    Edition edition;
    std::vector<std::string> probe;  // how close_range and /proc are made to fail, or nothing
    const char* name;
};
void PrintTo(const DescriptorsCase& c, std::ostream* os) {
    *os << editionName(c.edition) << " " << c.name;
}

class ParentsDescriptors : public ::testing::TestWithParam<DescriptorsCase> {};

// A thousand descriptors left open by the parent pushed the X connection past FD_SETSIZE, and
// SDL 1.2.15 aborted at its first event poll. The game keeps none of them, also where
// close_range is refused, and where /proc is missing too. (Bash reads its script from
// descriptor 255.)
TEST_P(ParentsDescriptors, AThousandInheritedLeaveThePlayableGame) {
    const DescriptorsCase c = GetParam();
    constexpr int kInherited = 1022;
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 ||
        (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 2 * kInherited))
        GTEST_SKIP() << "the hard descriptor limit here is below " << 2 * kInherited;
    AssetCopy assets;
    Game g(starter(assets, c.edition, "/bin/bash",
                   "ulimit -n " + std::to_string(2 * kInherited) + " || exit 3\n" +
                       "for ((fd = 3; fd < " + std::to_string(kInherited) +
                       "; fd++)); do [ $fd -eq 255 ] || eval \"exec $fd</dev/null\"; done\n" +
                       "exec PROGRAM"),
           assets.dir(),
           c.probe.empty() ? std::vector<std::string>{} : preloaded(TTT_SIGNAL_PROBE, c.probe));
    ASSERT_TRUE(g.waitForWindow());
    std::error_code missing;
    const auto held = std::distance(
        std::filesystem::directory_iterator("/proc/" + std::to_string(g.pid()) + "/fd", missing),
        std::filesystem::directory_iterator());
    EXPECT_LT(held, 100) << "descriptors held by the game";
    playBlind(g, c.edition);
    closeAndExpectEnded(g);
}

class NoSignalThread : public ::testing::TestWithParam<Edition> {};

// Without its thread (a process limit reached), the game left SIGTERM at its default action,
// where SDL put its own handler, which only asks for a quit: a game stuck in start-up ran on.
// Now SIGTERM ends the game as by default, wherever it is.
TEST_P(NoSignalThread, SigtermEndsTheGameAsByDefault) {
    AssetCopy assets;
    Game g(GetParam(), assets.dir(), probed("TTT_PROBE_NO_THREAD=1"));
    ASSERT_TRUE(g.waitForWindow());
    Exit e;
    const auto took = signalledEnd(g, SIGTERM, e);
    EXPECT_GE(took.count(), 0) << "still running 10 s after SIGTERM";
    EXPECT_FALSE(e.exited) << "ended with status " << e.status << ", by SDL's handler";
    EXPECT_EQ(e.status, 128 + SIGTERM);
}

struct ClosedCase {
    Edition edition;
    const char* closed;  // the shell's redirections that close them
    const char* name;
};
void PrintTo(const ClosedCase& c, std::ostream* os) {
    *os << editionName(c.edition) << " " << c.name;
}

class ClosedWithoutDevNull : public ::testing::TestWithParam<ClosedCase> {};

// Standard descriptors closed and /dev/null not to be opened: the signal pipe took 1 and 2, and
// a missing picture's message was read as a signal (the game quit by itself), or the X
// connection took them and the message went into the protocol (the game sat without frames).
TEST_P(ClosedWithoutDevNull, AMissingPictureStillLeavesThePlayableGame) {
    const ClosedCase c = GetParam();
    AssetCopy assets;
    assets.remove(c.edition == Edition::Main ? "gfx/x.png" : "images/x.png");
    Game g(starter(assets, c.edition, "/bin/sh", std::string("exec PROGRAM ") + c.closed),
           assets.dir(), probed("TTT_PROBE_NO_DEVNULL=1"));
    ASSERT_TRUE(g.waitForWindow());
    playBlind(g, c.edition);
    closeAndExpectEnded(g);
}

INSTANTIATE_TEST_SUITE_P(
    BothEditions, ClosedWithoutDevNull,
    ::testing::Values(ClosedCase{Edition::Main, ">&- 2>&-", "1_and_2"},
                      ClosedCase{Edition::Main, "<&- >&- 2>&-", "0_1_and_2"},
                      ClosedCase{Edition::Classic, ">&- 2>&-", "1_and_2"},
                      ClosedCase{Edition::Classic, "<&- >&- 2>&-", "0_1_and_2"}),
    [](const auto& info) { return editionName(info.param.edition) + "_" + info.param.name; });

struct DisplayCase {
    Edition edition;
    std::vector<std::string> set;  // what the player set
    std::string seen;              // what SDL finds
    const char* name;
};
void PrintTo(const DisplayCase& c, std::ostream* os) {
    *os << editionName(c.edition) << " " << c.name;
}

class DisplaySettings : public ::testing::TestWithParam<DisplayCase> {};

// Where the player set nothing, SDL is told not to scale the window to a Wayland display (SDL 3
// made it half-size at scale 2), to take the nearest pixel when scaling (sdl12-compat blurred
// it), and the desktop entry's id as the window's class and app id; what the player set stays.
// On X11 the window's class is then that id.
TEST_P(DisplaySettings, AreTheGamesWhereThePlayerSetNone) {
    const DisplayCase c = GetParam();
    AssetCopy assets;
    const std::string seen = assets.path("seen");
    std::vector<std::string> env = probed("TTT_PROBE_ENV=" + seen);
    env.insert(env.end(), c.set.begin(), c.set.end());
    for (const char* name : {"SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY", "SDL12COMPAT_SCALE_METHOD",
                             "SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS", "SDL_APP_ID"})
        if (std::none_of(c.set.begin(), c.set.end(), [&](const std::string& s) {
                return s.rfind(std::string(name) + "=", 0) == 0;
            }))
            env.push_back(name);  // unset, whatever ran the suite
    Game g(c.edition, assets.dir(), env);
    ASSERT_TRUE(g.waitForWindow());
    const std::string id = c.edition == Edition::Main ? "org.noughtsandcrosses.TicTacToe"
                                                      : "org.noughtsandcrosses.TicTacToe.Classic";
    std::string want = c.seen;
    for (auto at = want.find("@ID@"); at != std::string::npos; at = want.find("@ID@"))
        want.replace(at, 4, id);
    EXPECT_EQ(ttt_files::readFile(seen), want);
    const bool ownClass = std::any_of(c.set.begin(), c.set.end(), [](const std::string& s) {
        return s.rfind("SDL_VIDEO_X11_WMCLASS=", 0) == 0;
    });
    EXPECT_EQ(g.windowClass(), ownClass ? "mine" : id);
    closeAndExpectEnded(g);
}

const std::string kDefaults =
    "SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY=0\nSDL12COMPAT_SCALE_METHOD=nearest\n"
    "SDL_VIDEO_X11_WMCLASS=@ID@\nSDL_VIDEO_WAYLAND_WMCLASS=@ID@\nSDL_APP_ID=@ID@\n";
// The app id set too: sdl2-compat (Debian 14) takes SDL_APP_ID from a player's X11 class as it
// loads, before the game runs.
const std::vector<std::string> kPlayersOwn = {"SDL12COMPAT_SCALE_METHOD=linear",
                                              "SDL_VIDEO_X11_WMCLASS=mine", "SDL_APP_ID=mine"};
const std::string kPlayersKept =
    "SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY=0\nSDL12COMPAT_SCALE_METHOD=linear\n"
    "SDL_VIDEO_X11_WMCLASS=mine\nSDL_VIDEO_WAYLAND_WMCLASS=@ID@\nSDL_APP_ID=mine\n";

INSTANTIATE_TEST_SUITE_P(
    BothEditions, DisplaySettings,
    ::testing::Values(DisplayCase{Edition::Main, {}, kDefaults, "none_set"},
                      DisplayCase{Edition::Main, kPlayersOwn, kPlayersKept, "the_players_own"},
                      DisplayCase{Edition::Classic, {}, kDefaults, "none_set"},
                      DisplayCase{Edition::Classic, kPlayersOwn, kPlayersKept, "the_players_own"}),
    [](const auto& info) { return editionName(info.param.edition) + "_" + info.param.name; });

struct NoDisplayCase {
    Edition edition;
    bool wayland;  // in a Wayland session, with no X display
};
void PrintTo(const NoDisplayCase& c, std::ostream* os) {
    *os << editionName(c.edition) << (c.wayland ? " Wayland" : " no display");
}

class NoDisplayAtAll : public ::testing::TestWithParam<NoDisplayCase> {};

// With no display to show a window on, the game says so in one line and nothing else: the
// text-mode driver SDL 1.2.15 fell back to wrote its terminal escapes around it. In a Wayland
// session, where the player is in a desktop, the line no longer sends them to one.
TEST_P(NoDisplayAtAll, SaysSoInOneLine) {
    const NoDisplayCase c = GetParam();
    const std::string driver = ttt_probe::fallbackVideoDriver();
    if (driver != "caca" && driver != "aalib" && driver != "offscreen")
        GTEST_SKIP() << "without a display this SDL starts no windowless driver ("
                     << (driver.empty() ? "none" : driver) << "), so the game says SDL's words";
    AssetCopy assets;
    Game g(c.edition, assets.dir(),
           {"SDL_VIDEODRIVER", "DISPLAY=:9731", "TERM=xterm",
            c.wayland ? "WAYLAND_DISPLAY=ttt-no-such-display" : "WAYLAND_DISPLAY"});
    const Exit e = g.waitForExit(std::chrono::seconds(10 * TTT_SLOWDOWN));
    EXPECT_TRUE(e.exited) << "status " << e.status;
    const std::string said =
        c.wayland ? "no graphical display: SDL showed no window on this Wayland session and found "
                    "no X display (XWayland) either, so it could only start a video driver that "
                    "shows no window (" +
                        driver + "); start the game in a desktop session that runs XWayland\n"
                  : "no graphical display: SDL could only start a video driver that shows no "
                    "window (" +
                        driver + "); start the game from a terminal in your desktop session\n";
    EXPECT_EQ(g.out(), said);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, NoDisplayAtAll,
                         ::testing::Values(NoDisplayCase{Edition::Main, false},
                                           NoDisplayCase{Edition::Main, true},
                                           NoDisplayCase{Edition::Classic, false},
                                           NoDisplayCase{Edition::Classic, true}),
                         [](const auto& info) {
                             return editionName(info.param.edition) +
                                    (info.param.wayland ? "_Wayland" : "_NoDisplay");
                         });

INSTANTIATE_TEST_SUITE_P(
    BothEditions, ParentsDescriptors,
    ::testing::Values(
        DescriptorsCase{Edition::Main, {}, "closed_at_once"},
        DescriptorsCase{Edition::Main, {"TTT_PROBE_CLOSE_RANGE=ENOSYS"}, "without_close_range"},
        DescriptorsCase{Edition::Main, {"TTT_PROBE_CLOSE_RANGE=EPERM"}, "close_range_refused"},
        DescriptorsCase{Edition::Classic, {}, "closed_at_once"},
        DescriptorsCase{Edition::Classic, {"TTT_PROBE_CLOSE_RANGE=ENOSYS"}, "without_close_range"},
        DescriptorsCase{Edition::Classic, {"TTT_PROBE_CLOSE_RANGE=EPERM"}, "close_range_refused"},
        DescriptorsCase{Edition::Classic,
                        {"TTT_PROBE_CLOSE_RANGE=EPERM", "TTT_PROBE_NO_PROC=1"},
                        "without_close_range_or_proc"}),
    [](const auto& info) { return editionName(info.param.edition) + "_" + info.param.name; });
INSTANTIATE_TEST_SUITE_P(BothEditions, NoSignalThread,
                         ::testing::Values(Edition::Main, Edition::Classic),
                         [](const auto& info) { return editionName(info.param); });

}  // namespace
