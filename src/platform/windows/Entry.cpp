// Entry: the Windows process entry that hands over to the program's SDL_main. The programs are
// GUI programs, with no console window of their own; a console's Ctrl-C and Ctrl-Break end the
// game as SIGINT and SIGTERM do on Linux.
#include <SDL.h>
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/Platform.h"
#include "platform/QuitPosting.h"

namespace {

using platform::kQuitGrace;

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

}  // namespace

// The C runtime calls main in a GUI program too. SDL's header renames main to SDL_main for its
// own start-up library, which this entry replaces.
#undef main
int main(int argc, char* argv[]) {
    connectStandardStreams();
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    const int status = SDL_main(argc, argv);
    // Held for good, so that no quit is posted while the libraries stop at exit.
    static_cast<void>(platform::quitPostingLock().try_lock_for(kQuitGrace));
    std::exit(status);
}
