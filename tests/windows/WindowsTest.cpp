// The Windows programs that scripts/windows builds, run under Wine in the harness's X server and
// used with the mouse as a player uses them, against the Linux programs: the same screens after
// the same presses, the same captions and pointers, the sound of a mark, the close, a missing
// picture; and the installer, its Start-menu entries and its uninstaller.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "Checks.h"
#include "Harness.h"
#include "Probes.h"
#include "Scenes.h"
#include "Wine.h"

namespace {

using namespace std::chrono_literals;
using e2e::Edition;
using e2e::Seen;
using e2e::Step;
using ttt_places::kCellX;
using ttt_places::kCellY;

#define TTT_SKIP_WITHOUT_WINDOWS_BUILD() \
    if (const std::string why = windows::missing(); !why.empty()) GTEST_SKIP() << why

std::string exe(Edition edition) {
    return edition == Edition::Main ? "tictactoe.exe" : "tictactoe-classic.exe";
}

// Every screen of a match: the menu, the board with marks, each player's pointer over it, a
// win and its score, the menu again; and the main edition's options screen.
std::vector<Step> steps(Edition edition) {
    std::vector<Step> s = {{674, 354, false}, {300, 245, true}};  // PLAYER VS PLAYER
    for (int cell : {0, 4}) s.push_back({kCellX[cell], kCellY[cell], true});
    s.push_back({kCellX[7], kCellY[7], false});  // X's pointer over the board
    for (int cell : {1, 5, 2}) s.push_back({kCellX[cell], kCellY[cell], true});  // X wins
    s.push_back({570, 230, true});                                               // MAIN MENU
    if (edition == Edition::Main) {
        s.push_back({300, 245, true});
        s.push_back({570, 280, true});  // OPTIONS
    }
    return s;
}

std::vector<std::string> with(std::vector<std::string> env, const std::string& more) {
    env.push_back(more);
    return env;
}

// A pointer's pixel at (x, y) from its hot spot; clear outside its picture.
unsigned long pointerPixel(const e2e::PointerImage& p, int x, int y) {
    x += p.xhot;
    y += p.yhot;
    if (x < 0 || y < 0 || x >= p.width || y >= p.height) return 0;
    // XFixes hands out 32-bit ARGB in longs, sign-extended where they are 64 bits.
    return p.pixels[static_cast<std::size_t>(y) * p.width + x] & 0xFFFFFFFFUL;
}

// True when both pointers draw the same pixels, some of them seen, around their hot spots.
// Windows makes every pointer the system's pointer size (32x32 here), clear beyond the picture
// it was given.
bool drawnAlike(const e2e::PointerImage& a, const e2e::PointerImage& b) {
    const int reach = std::max({a.width, a.height, b.width, b.height});
    int seen = 0;
    for (int y = -reach; y < reach; ++y)
        for (int x = -reach; x < reach; ++x) {
            if (pointerPixel(a, x, y) != pointerPixel(b, x, y)) return false;
            seen += pointerPixel(a, x, y) != 0;
        }
    return seen > 0;
}

std::string describe(const e2e::PointerImage& p) {
    return std::to_string(p.width) + "x" + std::to_string(p.height) + " with its hot spot at " +
           std::to_string(p.xhot) + "," + std::to_string(p.yhot);
}

// The Windows folder as a copy of its own, to break.
class FolderCopy {
  public:
    FolderCopy() : temp_("windows") {
        std::filesystem::copy(windows::folder(), dir(), std::filesystem::copy_options::recursive);
    }
    std::string dir() const { return temp_.path("folder"); }

  private:
    ttt_files::TempDir temp_;
};

class Program : public testing::TestWithParam<Edition> {};

TEST_P(Program, ShowsWhatTheLinuxProgramShowsAndEndsOnTheClose) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    const Edition edition = GetParam();
    // Asked while no other window covers the bare program's.
    const e2e::PointerImage& untouched = e2e::untouchedPointer();
    e2e::AssetCopy assets;
    e2e::Game linux(edition, assets.dir());
    ASSERT_TRUE(linux.waitForWindow());
    // Each program's first frames may come before its menu is drawn, and a loaded machine may
    // hold one of them still long enough to pass for the first screen: the steps start from the
    // menu.
    const e2e::EditionPictures look(edition);
    ASSERT_TRUE(linux.waitUntil([&] { return e2e::menuShown(linux, look); }));
    const std::string caption = linux.caption();
    const std::vector<Seen> want = e2e::playSteps(linux, steps(edition));
    ASSERT_EQ(want.size(), steps(edition).size()) << "the Linux program did not play";
    e2e::closeAndExpectEnded(linux);

    windows::Wine wine;
    e2e::Game g(wine.command(exe(edition)), windows::folder(), wine.env());
    ASSERT_TRUE(g.waitForWindow(60s));
    EXPECT_EQ(g.caption(), caption);
    EXPECT_EQ(g.width(), 680);
    EXPECT_EQ(g.height(), 360);
    ASSERT_TRUE(g.waitUntil([&] { return e2e::menuShown(g, look); }, 20s))
        << "the Windows program never showed its menu";
    const std::vector<Seen> seen = e2e::playSteps(g, steps(edition));
    ASSERT_EQ(seen.size(), want.size()) << "the Windows program stopped holding still";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("after step " + std::to_string(i));
        EXPECT_TRUE(seen[i].picture == want[i].picture) << "the screens differ";
        // Where the game sets no pointer, each system shows its own: Windows' arrow there, SDL
        // 1.2.15's or the desktop's here.
        if (want[i].pointer == untouched) continue;
        EXPECT_TRUE(drawnAlike(seen[i].pointer, want[i].pointer))
            << "the pointers differ: " << describe(seen[i].pointer) << " on Windows, "
            << describe(want[i].pointer) << " on Linux";
    }
    e2e::closeAndExpectEnded(g);
    EXPECT_EQ(g.out(), "");
    EXPECT_EQ(g.err(), "");
}

// Windows' C library ends each line it writes with a carriage return too.
std::string withoutReturns(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return text;
}

// A picture that cannot be read, made so in a copy of the assets.
struct Breakage {
    const char* name;
    void (*apply)(const std::string& path);
};
const Breakage kBreakages[] = {
    {"Missing", [](const std::string& path) { std::filesystem::remove(path); }},
    {"ADirectory",
     [](const std::string& path) {
         std::filesystem::remove(path);
         std::filesystem::create_directory(path);
     }},
};

// `text` with the Linux SDL's words for the missing `picture` as the game says them everywhere:
// SDL 2.32 and SDL 3 add the system's reason after the path.
std::string inSdl1215Words(std::string text, const std::string& picture) {
    const std::string linux = e2e::missingFileError(picture), windows = "Couldn't open " + picture;
    if (linux.compare(0, windows.size(), windows) != 0) return text;
    const std::string reason = linux.substr(windows.size());
    if (reason.empty()) return text;
    for (std::size_t at = text.find(reason); at != std::string::npos; at = text.find(reason, at))
        text.erase(at, reason.size());
    return text;
}

void PrintTo(const Breakage& b, std::ostream* os) {
    *os << b.name;
}

class BrokenPicture : public testing::TestWithParam<std::tuple<Edition, Breakage>> {};

TEST_P(BrokenPicture, IsReportedAsOnLinux) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    const auto [edition, breakage] = GetParam();
    const std::string picture = edition == Edition::Main ? "gfx/x.png" : "images/x.png";
    e2e::AssetCopy assets;
    breakage.apply(assets.path(picture));
    e2e::Game linux(edition, assets.dir());
    ASSERT_TRUE(linux.waitForWindow());
    e2e::closeAndExpectEnded(linux);
    ASSERT_NE(linux.out() + linux.err(), "");

    FolderCopy folder;
    breakage.apply(folder.dir() + "/" + picture);
    windows::Wine wine;
    e2e::Game g(wine.command(exe(edition)), folder.dir(), wine.env());
    ASSERT_TRUE(g.waitForWindow(60s));
    e2e::closeAndExpectEnded(g);
    EXPECT_EQ(withoutReturns(g.out()), inSdl1215Words(linux.out(), picture));
    EXPECT_EQ(withoutReturns(g.err()), inSdl1215Words(linux.err(), picture));
}

INSTANTIATE_TEST_SUITE_P(Windows, BrokenPicture,
                         testing::Combine(testing::Values(Edition::Main, Edition::Classic),
                                          testing::ValuesIn(kBreakages)),
                         [](const auto& info) {
                             return e2e::editionName(std::get<0>(info.param)) +
                                    std::get<1>(info.param).name;
                         });

INSTANTIATE_TEST_SUITE_P(Windows, Program, testing::Values(Edition::Main, Edition::Classic),
                         [](const auto& info) { return e2e::editionName(info.param); });

// What the device is sent for our sound `relative`: it is already at the device's rate and
// sample format, mono, so each sample goes on both channels, as SDL 1.2.15 sends it here (where
// the two are compared) and SDL 2 under sdl12-compat, which the Windows programs carry, there.
std::vector<int16_t> playedOnBothChannels(const std::string& relative) {
    SDL_AudioSpec sound;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const std::string path = e2e::assetDir() + "/" + relative;
    if (SDL_LoadWAV(path.c_str(), &sound, &buffer, &length) == nullptr) {
        ADD_FAILURE() << "cannot load " << path << ": " << SDL_GetError();
        return {};
    }
    std::vector<int16_t> stereo;
    if (sound.freq == 22050 && sound.format == AUDIO_S16LSB && sound.channels == 1) {
        const auto* mono = reinterpret_cast<const int16_t*>(buffer);
        for (Uint32 i = 0; i < length / 2; ++i) stereo.insert(stereo.end(), 2, mono[i]);
    } else {
        ADD_FAILURE() << relative << " is no longer mono 16-bit at 22050 Hz";
    }
    SDL_FreeWAV(buffer);
    if (!ttt_probe::isSdl12Compat()) {
        EXPECT_EQ(stereo, e2e::played(relative));
    }
    return stereo;
}

// How closely `out`, near frame `at`, follows `sound` on its left channel, every `step`-th frame
// of `out` against each of `sound`: the best normalised correlation over a few frames either
// side. sdl12-compat opens the device at 44,100 Hz at least and resamples the game's 22,050 Hz
// into it, which shifts the sound by a few frames and smooths its edges, where SDL 1.2.15 copied
// it sample for sample.
double likeness(const std::vector<int16_t>& out, long at, const std::vector<int16_t>& sound,
                long step) {
    const long n = e2e::frames(sound), k = std::max(e2e::firstSound(sound, 0), 0L);
    double best = 0;
    for (long lag = -16; lag <= 16; ++lag) {
        double both = 0, mine = 0, theirs = 0;
        for (long i = 0; k + i < n; ++i) {
            const long f = at + lag + step * i;
            const double o = f >= 0 && 2 * f < static_cast<long>(out.size()) ? out[2 * f] : 0;
            const double w = sound[2 * (k + i)];
            both += o * w;
            mine += o * o;
            theirs += w * w;
        }
        if (mine > 0 && theirs > 0) best = std::max(best, both / std::sqrt(mine * theirs));
    }
    return best;
}

TEST(WindowsSound, AMarkWritesItsSoundToTheDevice) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    windows::Wine wine;
    ttt_files::TempDir out("sound");
    const std::string raw = out.path("device.raw");
    std::vector<std::string> env = with(wine.env(), "SDL_AUDIODRIVER=disk");
    env.push_back("SDL_DISKAUDIOFILE=" + windows::Wine::windowsPath(raw));
    e2e::Game g(wine.command("tictactoe.exe"), windows::folder(), env);
    ASSERT_TRUE(g.waitForWindow(60s)) << g.out() << g.err();
    g.press(300, 245);
    ASSERT_TRUE(g.settle());
    EXPECT_EQ(e2e::firstSound(e2e::deviceOutput(raw), 0), -1) << "a sound before any mark";
    g.press(kCellX[0], kCellY[0]);
    const std::vector<int16_t> x = playedOnBothChannels("sound/x.wav");
    ASSERT_FALSE(x.empty());
    long at = -1;
    ASSERT_TRUE(g.waitUntil(
        [&] {
            const std::vector<int16_t> heard = e2e::deviceOutput(raw);
            at = e2e::firstSound(heard, 0);
            return at >= 0 && e2e::frames(heard) > at + e2e::frames(x);
        },
        20s));
    EXPECT_GT(likeness(e2e::deviceOutput(raw), at, x, 2), 0.98) << "not the X sound";
    e2e::closeAndExpectEnded(g);
}

// The Start menu of the prefix's user, and the folder the installer installs into.
std::string startMenu(const windows::Wine& wine) {
    return wine.userFolder("AppData/Roaming/Microsoft/Windows/Start Menu/Programs");
}

bool exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

TEST(WindowsInstaller, InstallsSilentlyStartsBothEntriesAndUninstallsWithoutATrace) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    windows::Wine wine;
    const std::string installed = wine.userFolder("AppData/Local/Programs/Tic-Tac-Toe");
    const std::string key =
        "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
        "org.noughtsandcrosses.TicTacToe";
    ASSERT_EQ(wine.run(windows::setup(), {"/S"}), 0);

    // Every file of the zip's folder, and the uninstaller.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(windows::folder())) {
        const std::string relative =
            std::filesystem::relative(entry.path(), windows::folder()).string();
        EXPECT_TRUE(exists(installed + "/" + relative)) << relative << " is not installed";
    }
    EXPECT_TRUE(exists(installed + "/uninstall.exe"));
    const std::string entry = wine.regQuery(key);
    EXPECT_NE(entry.find("QuietUninstallString"), std::string::npos) << entry;
    EXPECT_NE(entry.find("DisplayVersion"), std::string::npos) << entry;

    // Each entry starts its edition in the install folder, where alone it finds its pictures:
    // its menu is the Linux program's.
    for (const Edition edition : {Edition::Main, Edition::Classic}) {
        SCOPED_TRACE(e2e::editionName(edition));
        e2e::AssetCopy assets;
        e2e::Game linux(edition, assets.dir());
        ASSERT_TRUE(linux.waitForWindow());
        const e2e::EditionPictures look(edition);
        ASSERT_TRUE(linux.waitUntil([&] { return e2e::menuShown(linux, look); }));
        const std::vector<Uint32> menu = linux.picture();
        e2e::closeAndExpectEnded(linux);

        const std::string shortcut =
            startMenu(wine) +
            (edition == Edition::Main ? "/Tic-Tac-Toe.lnk" : "/Tic-Tac-Toe Classic.lnk");
        ASSERT_TRUE(exists(shortcut)) << shortcut;
        // Started from elsewhere, as the Start menu starts it. Windows hands back no process for
        // a shortcut it starts, so its end is that of every process in the prefix.
        ttt_files::TempDir elsewhere("elsewhere");
        const std::string started =
            "/usr/bin/wine start /unix '" + shortcut + "' && exec wineserver -w";
        e2e::Game g(std::vector<std::string>{"/bin/sh", "-c", started}, elsewhere.path(),
                    with(wine.env(), "SDL_AUDIODRIVER=dummy"));
        ASSERT_TRUE(g.waitForWindow(60s)) << g.out() << g.err();
        // Its first frames may come before the menu is drawn.
        EXPECT_TRUE(g.waitUntil([&] { return g.picture() == menu; }, 20s))
            << "not the menu the Linux program shows";
        e2e::closeAndExpectEnded(g);
    }

    ASSERT_EQ(wine.run(installed + "/uninstall.exe", {"/S"}), 0);
    EXPECT_FALSE(exists(installed)) << "the install folder is left";
    EXPECT_FALSE(exists(startMenu(wine) + "/Tic-Tac-Toe.lnk"));
    EXPECT_FALSE(exists(startMenu(wine) + "/Tic-Tac-Toe Classic.lnk"));
    EXPECT_EQ(wine.regQuery(key), "") << "the Apps entry is left";
}

// ---- Started as a player starts it -------------------------------------------------------------

// The menu the Linux program shows first.
std::vector<Uint32> linuxMenu(Edition edition) {
    e2e::AssetCopy assets;
    e2e::Game linux(edition, assets.dir());
    if (!linux.waitForWindow()) return {};
    const e2e::EditionPictures look(edition);
    if (!linux.waitUntil([&] { return e2e::menuShown(linux, look); })) return {};
    std::vector<Uint32> menu = linux.picture();
    e2e::closeAndExpectEnded(linux);
    return menu;
}

// From a console in another folder, "Run as administrator" (in System32) or a script, the game
// read its pictures from that folder and showed a black window. Its folder here has a name
// outside ASCII, which only the wide calls find.
TEST_P(Program, StartedFromAnotherFolderShowsItsMenu) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    const Edition edition = GetParam();
    const std::vector<Uint32> menu = linuxMenu(edition);
    ASSERT_FALSE(menu.empty()) << "the Linux program showed no menu";
    ttt_files::TempDir temp("windows");
    const std::string folder = temp.path("Spiele für Jörg");
    std::filesystem::copy(windows::folder(), folder, std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(temp.path("elsewhere"));
    windows::Wine wine;
    e2e::Game g(wine.command(folder + "/" + exe(edition)), temp.path("elsewhere"),
                with(wine.env(), "SDL_AUDIODRIVER=dummy"));
    ASSERT_TRUE(g.waitForWindow(60s));
    EXPECT_TRUE(g.waitUntil([&] { return g.picture() == menu; }, 20s))
        << "not the menu the Linux program shows";
    e2e::closeAndExpectEnded(g);
    EXPECT_EQ(g.err(), "");
}

// With standard error a file or a pipe, Windows' C library kept the message until the game
// ended: nothing arrived while it ran, and nothing at all after taskkill /f.
class Messages : public testing::TestWithParam<bool> {};

TEST_P(Messages, AMissingPicturesMessageArrivesWhileTheGameRuns) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    const bool throughAPipe = GetParam();
    FolderCopy folder;
    std::filesystem::remove(folder.dir() + "/gfx/x.png");
    ttt_files::TempDir temp("messages");
    const std::string piped = temp.path("piped");
    windows::Wine wine;
    std::vector<std::string> command = wine.command("tictactoe.exe");
    if (throughAPipe) {
        std::string line = "exec";
        for (const std::string& word : command) line += " '" + word + "'";
        command = {"/bin/sh", "-c", line + " 2>&1 >/dev/null | cat >'" + piped + "'"};
    }
    e2e::Game g(command, folder.dir(), with(wine.env(), "SDL_AUDIODRIVER=dummy"));
    const auto said = [&] { return throughAPipe ? ttt_files::readFile(piped) : g.err(); };
    ASSERT_TRUE(g.waitForWindow(60s));
    EXPECT_TRUE(g.waitUntil(
        [&] { return said().find("Couldn't open ./gfx/x.png") != std::string::npos; }, 20s))
        << "nothing arrived while the game ran: '" << said() << "'";
    EXPECT_TRUE(g.running());
    e2e::closeAndExpectEnded(g);
}

INSTANTIATE_TEST_SUITE_P(Windows, Messages, testing::Values(false, true), [](const auto& info) {
    return info.param ? "ThroughAPipe" : "IntoAFile";
});

// A Windows program of the test's own, NAME.exe in `temp`, built from the C `code` with the
// mingw-w64 compiler and `libraries`; "" when it cannot be built.
std::string windowsProgram(const ttt_files::TempDir& temp, const std::string& name,
                           const std::string& code, const std::string& libraries = "") {
    const std::string source = temp.path(name + ".c"), program = temp.path(name + ".exe");
    std::ofstream(source) << code;
    const std::string build =
        "x86_64-w64-mingw32-gcc-posix -o '" + program + "' '" + source + "' " + libraries;
    return std::system(build.c_str()) == 0 ? program : "";
}

// A Windows program that holds a file open for reading and writing, sharing it for both, as an
// editor or a sync tool does; it writes "held" into the file named second once it holds it.
std::string holder(const ttt_files::TempDir& temp) {
    return windowsProgram(temp, "hold",
                          "#include <windows.h>\n"
                          "#include <stdio.h>\n"
                          "int main(int argc, char** argv) {\n"
                          "    if (argc != 3) return 2;\n"
                          "    HANDLE f = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE,\n"
                          "        FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING,\n"
                          "        FILE_ATTRIBUTE_NORMAL, NULL);\n"
                          "    if (f == INVALID_HANDLE_VALUE) return 1;\n"
                          "    FILE* done = fopen(argv[2], \"w\");\n"
                          "    if (done == NULL) return 1;\n"
                          "    fputs(\"held\", done);\n"
                          "    fclose(done);\n"
                          "    Sleep(INFINITE);\n"
                          "    return 0;\n"
                          "}\n");
}

// The game asked to share its pictures for reading alone, so a picture another program held
// for writing was refused ("sharing violation"); Linux reads it.
TEST(WindowsFiles, APictureAnotherProgramHoldsIsRead) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    ttt_files::TempDir temp("hold");
    const std::string hold = holder(temp);
    if (hold.empty()) GTEST_SKIP() << "no mingw-w64 C compiler to build the holding program";
    FolderCopy folder;
    windows::Wine wine;
    const std::string held = temp.path("held");
    e2e::Game holding(wine.command(hold, {"gfx\\x.png", windows::Wine::windowsPath(held)}),
                      folder.dir(), wine.env());
    ASSERT_TRUE(holding.waitUntil([&] { return ttt_files::readFile(held) == "held"; }, 60s))
        << "the holding program did not start";
    e2e::Game g(wine.command("tictactoe.exe"), folder.dir(),
                with(wine.env(), "SDL_AUDIODRIVER=dummy"));
    ASSERT_TRUE(g.waitForWindow(60s));
    e2e::closeAndExpectEnded(g);
    EXPECT_EQ(withoutReturns(g.err()), "");
}

// ---- The installer, as a player and an upgrade meet it --------------------------------------

const char kUninstallKey[] =
    "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\org.noughtsandcrosses."
    "TicTacToe";

std::string defaultFolder(const windows::Wine& wine) {
    return wine.userFolder("AppData/Local/Programs/Tic-Tac-Toe");
}

// Every file of the zip's folder is at `installed`.
void expectInstalledAt(const std::string& installed) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(windows::folder())) {
        const std::string relative =
            std::filesystem::relative(entry.path(), windows::folder()).string();
        EXPECT_TRUE(exists(installed + "/" + relative)) << relative << " is not installed";
    }
    EXPECT_TRUE(exists(installed + "/uninstall.exe"));
}

// The uninstaller run where it is, which waits for it and gives its status: run otherwise it
// copies itself away and ends at once.
int uninstallInPlace(const windows::Wine& wine, const std::string& installed) {
    return wine.runBeside(installed + "/uninstall.exe",
                          {"/S", "_?=" + windows::Wine::windowsPath(installed)});
}

// Over a running game the installer ended with 0 having replaced the pictures but not the
// program and its DLLs, which Windows keeps while they run, and the uninstaller removed the
// Apps entry and the shortcuts and left the program. Now both refuse, changing nothing.
TEST(WindowsInstaller, NeitherInstallsNorUninstallsWhileTheGameRuns) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    windows::Wine wine;
    const std::string installed = defaultFolder(wine);
    ASSERT_EQ(wine.run(windows::setup(), {"/S"}), 0);
    const auto when = std::filesystem::last_write_time(installed + "/gfx/x.png");
    {
        e2e::Game g(wine.command(installed + "/tictactoe-classic.exe"), installed,
                    with(wine.env(), "SDL_AUDIODRIVER=dummy"));
        ASSERT_TRUE(g.waitForWindow(60s));
        EXPECT_EQ(wine.runBeside(windows::setup(), {"/S"}), 2);
        EXPECT_EQ(uninstallInPlace(wine, installed), 2);
        EXPECT_EQ(std::filesystem::last_write_time(installed + "/gfx/x.png"), when)
            << "the installer wrote over a running game";
        expectInstalledAt(installed);
        EXPECT_TRUE(exists(startMenu(wine) + "/Tic-Tac-Toe.lnk"));
        EXPECT_NE(wine.regQuery(kUninstallKey), "") << "the Apps entry is gone";
        e2e::closeAndExpectEnded(g);
    }
    EXPECT_EQ(uninstallInPlace(wine, installed), 0);
    EXPECT_FALSE(exists(installed + "/tictactoe.exe"));
}

// Installed into a folder that held the player's own files, the installer overwrote the
// player's README.txt, and the uninstaller removed it and the player's licences/SDL.txt.
TEST(WindowsInstaller, AFolderOfThePlayersOwnGetsAFolderOfTheGamesInsideIt) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    windows::Wine wine;
    const std::string mine = wine.userFolder("Games");
    std::filesystem::create_directories(mine + "/licences");
    std::ofstream(mine + "/README.txt") << "my notes";
    std::ofstream(mine + "/licences/SDL.txt") << "my copy";
    ASSERT_EQ(wine.run(windows::setup(), {"/S", "/D=" + windows::Wine::windowsPath(mine)}), 0);
    expectInstalledAt(mine + "/Tic-Tac-Toe");
    EXPECT_EQ(ttt_files::readFile(mine + "/README.txt"), "my notes");
    ASSERT_EQ(uninstallInPlace(wine, mine + "/Tic-Tac-Toe"), 0);
    EXPECT_EQ(ttt_files::readFile(mine + "/README.txt"), "my notes");
    EXPECT_EQ(ttt_files::readFile(mine + "/licences/SDL.txt"), "my copy");
    EXPECT_FALSE(exists(mine + "/Tic-Tac-Toe/tictactoe.exe"));
}

// Installed twice into two folders, the first copy and its uninstaller were orphaned, and
// uninstalling the second removed the shortcuts both had. Now the second replaces the first.
TEST(WindowsInstaller, ASecondInstallElsewhereReplacesTheFirst) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    windows::Wine wine;
    const std::string first = wine.userFolder("First"), second = wine.userFolder("Second");
    ASSERT_EQ(wine.run(windows::setup(), {"/S", "/D=" + windows::Wine::windowsPath(first)}), 0);
    ASSERT_EQ(wine.run(windows::setup(), {"/S", "/D=" + windows::Wine::windowsPath(second)}), 0);
    EXPECT_FALSE(exists(first)) << "the first install is left";
    expectInstalledAt(second);
    EXPECT_NE(wine.regQuery(kUninstallKey).find(windows::Wine::windowsPath(second)),
              std::string::npos);
    ASSERT_EQ(uninstallInPlace(wine, second), 0);
    EXPECT_FALSE(exists(startMenu(wine) + "/Tic-Tac-Toe.lnk"));
    EXPECT_EQ(wine.regQuery(kUninstallKey), "");
}

// An installer as scripts/windows makes one, of the zip's folder with `extra` added, as an
// earlier version that installed one more file; "" when makensis is not here.
std::string earlierInstaller(const ttt_files::TempDir& temp, const std::string& extra) {
    namespace fs = std::filesystem;
    const std::string stage = temp.path("stage");
    fs::copy(windows::folder(), stage, fs::copy_options::recursive);
    std::ofstream(stage + "/" + extra) << "only the earlier version has this";
    std::vector<std::string> files, dirs;
    for (const auto& e : fs::recursive_directory_iterator(stage)) {
        std::string relative = fs::relative(e.path(), stage).string();
        std::replace(relative.begin(), relative.end(), '/', '\\');
        (e.is_directory() ? dirs : files).push_back(relative);
    }
    std::sort(files.begin(), files.end());
    std::sort(dirs.rbegin(), dirs.rend());
    std::ofstream list(temp.path("files.nsh"));
    for (const std::string& f : files) list << "  Delete \"$INSTDIR\\" << f << "\"\n";
    for (const std::string& d : dirs) list << "  RMDir \"$INSTDIR\\" << d << "\"\n";
    list.close();
    const std::string setup = temp.path("earlier-setup.exe");
    const std::string make = "makensis -V1 -DVERSION=0.9.0 -DSTAGE='" + stage + "' -DFILES='" +
                             temp.path("files.nsh") + "' -DOUTFILE='" + setup +
                             "' -DICON=/usr/share/nsis/Contrib/Graphics/Icons/modern-install.ico" +
                             " -DSIZE_KB=1 '" + TTT_WINDOWS_NSI + "' >/dev/null";
    return std::system(make.c_str()) == 0 ? setup : "";
}

// An upgrade ran only the new version's uninstall list, so a file an earlier version installed
// stayed for ever.
TEST(WindowsInstaller, AnUpgradeRemovesWhatOnlyTheEarlierVersionInstalled) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    ttt_files::TempDir temp("earlier");
    const std::string earlier = earlierInstaller(temp, "earlier-only.txt");
    if (earlier.empty()) GTEST_SKIP() << "no makensis to make an earlier version's installer";
    windows::Wine wine;
    const std::string installed = defaultFolder(wine);
    ASSERT_EQ(wine.run(earlier, {"/S"}), 0);
    ASSERT_TRUE(exists(installed + "/earlier-only.txt"));
    ASSERT_EQ(wine.run(windows::setup(), {"/S"}), 0);
    EXPECT_FALSE(exists(installed + "/earlier-only.txt")) << "the earlier version's file is left";
    expectInstalledAt(installed);
    EXPECT_EQ(wine.regQuery(kUninstallKey).find("0.9.0"), std::string::npos);
    ASSERT_EQ(wine.run(installed + "/uninstall.exe", {"/S"}), 0);
    EXPECT_FALSE(exists(installed)) << "the install folder is left";
}

// ---- At the display's scale -------------------------------------------------------------------

// The dpi Windows reports to a program aware of the display's scale, asked of a probe built for
// the test; 0 when it cannot be built or run.
int reportedDpi(const windows::Wine& wine, const ttt_files::TempDir& temp) {
    const std::string program =
        windowsProgram(temp, "dpi",
                       "#include <windows.h>\n"
                       "#include <stdio.h>\n"
                       "int main(void) {\n"
                       "    SetProcessDPIAware();\n"
                       "    HDC dc = GetDC(NULL);\n"
                       "    printf(\"%d\", GetDeviceCaps(dc, LOGPIXELSX));\n"
                       "    return 0;\n"
                       "}\n",
                       "-lgdi32");
    if (program.empty()) return 0;
    e2e::Game probe(wine.command(program), temp.path(), wine.env());
    if (!probe.endsWithin(60s)) return 0;
    return std::atoi(probe.out().c_str());
}

// The game's picture as the Linux program's pixels: each game pixel read at its middle in a
// picture `scale` times as large.
std::vector<Uint32> atGameSize(const std::vector<Uint32>& picture, int width, double scale) {
    std::vector<Uint32> game;
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 680; ++x) {
            const int px = static_cast<int>((x + 0.5) * scale),
                      py = static_cast<int>((y + 0.5) * scale);
            game.push_back(picture[static_cast<std::size_t>(py) * width + px]);
        }
    return game;
}

class AtScale : public testing::TestWithParam<int> {};

// Without a manifest or any notion of the scale, a real Windows stretched the 680x360 window,
// smoothed, or showed it a quarter of a laptop's screen. Now the window is the size the scale
// asks, the picture the Linux one (an exact doubling at 200 %), every press lands on the game
// pixel it aims at, and each player's pointer shows over the board.
TEST_P(AtScale, TheWindowFollowsTheScaleAndThePressesLandWhereTheyAim) {
    TTT_SKIP_WITHOUT_WINDOWS_BUILD();
    const int dpi = GetParam();
    const double scale = dpi / 96.0;
    const Edition edition = Edition::Main;
    e2e::AssetCopy assets;
    e2e::Game linux(edition, assets.dir());
    ASSERT_TRUE(linux.waitForWindow());
    const std::vector<Seen> want = e2e::playSteps(linux, steps(edition));
    ASSERT_EQ(want.size(), steps(edition).size()) << "the Linux program did not play";
    e2e::closeAndExpectEnded(linux);

    windows::Wine wine;
    ASSERT_EQ(wine.run("reg", {"add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                               "REG_DWORD", "/d", std::to_string(dpi), "/f"}),
              0);
    ttt_files::TempDir temp("dpi");
    const int reported = reportedDpi(wine, temp);
    if (reported == 0) GTEST_SKIP() << "no mingw-w64 C compiler to ask Wine its dpi";
    ASSERT_EQ(reported, dpi) << "Wine does not report the display's dpi to an aware program";

    e2e::Game g(wine.command(exe(edition)), windows::folder(),
                with(wine.env(), "SDL_AUDIODRIVER=dummy"));
    ASSERT_TRUE(g.waitForWindow(60s));
    EXPECT_EQ(g.width(), static_cast<int>(680 * scale + 0.5));
    EXPECT_EQ(g.height(), static_cast<int>(360 * scale + 0.5));
    std::vector<Step> scaled = steps(edition);
    for (Step& step : scaled) {
        step.x = static_cast<int>((step.x + 0.5) * scale);
        step.y = static_cast<int>((step.y + 0.5) * scale);
    }
    const std::vector<Seen> seen = e2e::playSteps(g, scaled);
    ASSERT_EQ(seen.size(), want.size()) << "the Windows program stopped holding still";
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE("after step " + std::to_string(i));
        const std::vector<Uint32> picture = atGameSize(seen[i].picture, g.width(), scale);
        // Each game pixel, read at its middle, is the Linux one: at a whole scale every pixel is
        // repeated as a block, and between, each is still drawn where it belongs.
        EXPECT_TRUE(picture == want[i].picture) << "not the Linux picture at the scale";
        // The players' pointers; where the game sets none, each system shows its own.
        if (want[i].kind == e2e::Pointer::Player1 || want[i].kind == e2e::Pointer::Player2) {
            EXPECT_EQ(seen[i].kind, want[i].kind) << "not the player's pointer";
        }
    }
    e2e::closeAndExpectEnded(g);
}

INSTANTIATE_TEST_SUITE_P(Windows, AtScale, testing::Values(120, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "dpi"; });

}  // namespace
