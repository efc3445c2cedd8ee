// Entry: the Windows process entry that hands over to the program's SDL_main. The programs are
// GUI programs, with no console window of their own; a console's Ctrl-C and Ctrl-Break end the
// game as SIGINT and SIGTERM do on Linux. The program starts in its own folder, writes each
// message at once, and marks itself running for the installer.
#include <SDL.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/Platform.h"
#include "platform/QuitPosting.h"

namespace {

using platform::kQuitGrace;

// The name dist/windows/installer.nsi looks for, in the user's own session.
constexpr wchar_t kRunningMutex[] = L"Local\\org.noughtsandcrosses.TicTacToe.Running";

// The end Windows gives a process that does not handle Ctrl-C.
constexpr UINT kEndedByControlC = 0xC000013A;

// Runs on a thread the system starts for each console event. The first Ctrl-C, Ctrl-Break or
// closed console is posted as the quit event; a game that has not ended within kQuitGrace, a
// quit that cannot be posted, and a second event end the process as Windows would have.
BOOL WINAPI onConsoleEvent(DWORD event) {
    static std::atomic<int> received{0};
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
            break;
        default:
            return FALSE;
    }
    if (received.fetch_add(1) > 0) ExitProcess(kEndedByControlC);
    const auto deadline = std::chrono::steady_clock::now() + kQuitGrace;
    if (platform::postQuit(deadline)) std::this_thread::sleep_until(deadline);
    ExitProcess(kEndedByControlC);
}

bool usable(DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
}

// A GUI program's messages go where its standard output and error were sent (a redirection, a
// pipe); started from a console without them, to that console; otherwise nowhere. Never into a
// file of their own in the install folder (docs/DELIBERATE.md, "Messages on Windows").
void connectStandardStreams() {
    // Asked before attaching: the C library set up its streams from these handles at start.
    const bool out = usable(STD_OUTPUT_HANDLE), err = usable(STD_ERROR_HANDLE);
    if ((out && err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!out) static_cast<void>(std::freopen("CONOUT$", "w", stdout));
    if (!err) static_cast<void>(std::freopen("CONOUT$", "w", stderr));
}

// What SDL is told of the display, where the player has set nothing: SDL 2 sizes the window in
// the display's scaled points, so that the 680x360 game is as large as the scale asks, and
// sdl12-compat draws its picture into it pixel for pixel, a nearest-pixel doubling at 200 %
// (docs/DELIBERATE.md, "The Windows edition is sdl12-compat over SDL 2"). SDL 2 reads them
// from the process's environment.
void setDisplayDefaults() {
    const wchar_t* const defaults[][2] = {
        {L"SDL_WINDOWS_DPI_SCALING", L"1"},
        {L"SDL12COMPAT_SCALE_METHOD", L"nearest"},
    };
    for (const auto& setting : defaults)
        if (GetEnvironmentVariableW(setting[0], nullptr, 0) == 0)
            SetEnvironmentVariableW(setting[0], setting[1]);
}

// The game reads its files relative to the working directory, so it starts in its own folder,
// as the Linux launcher changes into the data folder: started from a console elsewhere, by
// "Run as administrator" (in System32) or by a script, it otherwise showed a black window. Wide
// calls, so that a folder of any name works (docs/DELIBERATE.md).
void enterOwnFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (n == 0) return;
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        if (path.size() >= 32768) return;
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash == std::wstring::npos) return;
    // A folder at a drive's root keeps its backslash: "C:" alone is that drive's current folder.
    path.resize(slash == 2 && path[1] == L':' ? slash + 1 : slash);
    SetCurrentDirectoryW(path.c_str());
}

// Windows' C library keeps a redirected stream's text until it is flushed, which a game that
// never ends by itself, or one ended by the Task Manager, never does: each message goes out at
// once, as on Linux.
void unbufferStandardStreams() {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

// Held while either program runs, and released by Windows when it ends, however it ends: the
// installer and the uninstaller (dist/windows/installer.nsi) look for it and ask the player to
// close the game first, since Windows keeps a running program's files from being replaced or
// removed.
void markRunning() {
    static_cast<void>(CreateMutexW(nullptr, FALSE, kRunningMutex));
}

}  // namespace

// The C runtime calls main in a GUI program too. SDL's header renames main to SDL_main for its
// own start-up library, which this entry replaces.
#undef main
int main(int argc, char* argv[]) {
    markRunning();
    enterOwnFolder();
    connectStandardStreams();
    unbufferStandardStreams();
    setDisplayDefaults();
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    const int status = SDL_main(argc, argv);
    // Held for good, so that no quit is posted while the libraries stop at exit.
    static_cast<void>(platform::quitPostingLock().try_lock_for(kQuitGrace));
    std::exit(status);
}
