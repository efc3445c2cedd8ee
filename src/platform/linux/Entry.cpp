// Entry: the process entry that hands over to the program's SDL_main, with SIGINT and SIGTERM
// turned into the quit event by a thread of its own, and a quit that cannot be delivered in time
// turned back into the signal's own end.
#include <SDL.h>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "platform/Platform.h"
#include "platform/QuitPosting.h"

namespace {

// SIGINT and SIGTERM end the game as a close request does. SDL 1.2.15 makes its quit event
// inside a signal handler, which takes the event queue's lock: landing while the main thread
// holds that lock in SDL_PollEvent, the handler waits for itself for ever. So our handler only
// writes the signal's number into a pipe, and a thread of ours reads it and posts the quit
// event from ordinary thread context. Nothing is blocked, so no thread of the libraries and no
// process they start inherits a blocked signal (docs/DELIBERATE.md, "A thread of its own for
// SIGINT and SIGTERM").
//
// A quit nobody will read ends the process as the signal would have: when the queue is not up
// (start-up stuck in XOpenDisplay on a display that never answers, say), when the game has not
// ended within kQuitGrace, and on a second signal.
using platform::kQuitGrace;

// What the handler needs. A signal handler takes no argument, so it lives here, made before any
// handler is installed.
struct SignalPipe {
    std::atomic<int> writeEnd{-1};
    std::atomic<int> received{0};
};
SignalPipe& signalPipe() {
    static SignalPipe pipe;
    return pipe;
}

// The signal's own action, as if we had never handled it. From the handler the signal stays
// blocked until the handler returns, and then ends the process.
void defaultAction(int signal) {
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    raise(signal);
}

extern "C" void onQuitSignal(int signal) {
    const int saved = errno;
    SignalPipe& pipe = signalPipe();
    const unsigned char number = static_cast<unsigned char>(signal);
    if (pipe.received.fetch_add(1) > 0 || write(pipe.writeEnd.load(), &number, 1) != 1)
        defaultAction(signal);
    errno = saved;
}

// A write into a closed pipe or socket fails with EPIPE instead of ending the process. A
// handler, not SIG_IGN, so that the programs the libraries start get the default back.
extern "C" void onBrokenPipe(int) {}

void* postQuitOnSignal(void* arg) {
    const int readEnd = *static_cast<int*>(arg);
    unsigned char signal = 0;
    for (;;) {
        const ssize_t n = read(readEnd, &signal, 1);
        if (n == 1) break;
        if (n < 0 && errno == EINTR) continue;
        return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + kQuitGrace;
    if (platform::postQuit(deadline)) std::this_thread::sleep_until(deadline);
    defaultAction(signal);
    return nullptr;
}

// Without the thread, the signals end the process as by default. A handler and not SIG_DFL:
// both SDLs put their own handler in place of a default action, and theirs only asks for a quit,
// which a game stuck in start-up never reads.
extern "C" void onSignalWithoutThread(int signal) {
    defaultAction(signal);
}

// Installs `handler` for `signal`, unless the signal was ignored when the program started: then
// it stays ignored, as SDL leaves it.
void handleUnlessIgnored(int signal, void (*handler)(int)) {
    struct sigaction action;
    if (sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) return;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// A closed standard descriptor gets the lowest free number: filled before anything is opened,
// otherwise the first file or connection opened (the signal pipe, the X display) would take
// it, and our messages to standard error would be written into it. /dev/null, or where that
// cannot be opened, one end of a pipe whose other end is closed: reads find the end, writes fail.
void fillStandardDescriptor(int fd) {
    if (open("/dev/null", O_RDWR) == fd) return;
    int ends[2];
    if (pipe(ends) != 0) return;
    // ends[0] took fd, the lowest number free; ends[1] is above it.
    if (fd != 0) dup2(ends[1], fd);
    close(ends[1]);
}

// What SDL is told of the display, where the player has set nothing: SDL 3 under sdl2-compat
// makes the window 340x180 on a Wayland output at scale 2 unless told not to scale it to the
// display, and sdl12-compat blurs a scaled picture unless told to take the nearest pixel; the
// window's class and app id are the desktop entry's id. At a scale of 1 none of it changes a
// pixel (docs/DELIBERATE.md, "The window on a scaled display").
void setDisplayDefaults() {
    const char* const defaults[][2] = {
        {"SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY", "0"},
        {"SDL12COMPAT_SCALE_METHOD", "nearest"},
        {"SDL_VIDEO_X11_WMCLASS", platform::kDesktopId},
        {"SDL_VIDEO_WAYLAND_WMCLASS", platform::kDesktopId},
        {"SDL_APP_ID", platform::kDesktopId},
    };
    for (const auto& setting : defaults) setenv(setting[0], setting[1], 0);
    // A text-mode driver SDL falls back to for want of a display, which the game then refuses,
    // draws into the terminal unless told to draw nowhere; one the player chose draws as usual.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || *driver == '\0') setenv("CACA_DRIVER", "null", 0);
}

// What the parent left open is not ours: a library that waits on its descriptors with select()
// (SDL 1.2's X11 events) aborts on one past FD_SETSIZE, which a parent's thousand descriptors
// push its own to. Where close_range is refused (a kernel before 5.9, a container's seccomp
// profile), the open ones /proc lists are closed, and without /proc every number up to the limit.
void closeInheritedDescriptors() {
    if (close_range(3, ~0U, 0) == 0) return;
    if (DIR* open = opendir("/proc/self/fd")) {
        const int own = dirfd(open);
        // Entries are numbered by descriptor, so closing one as the listing goes skips none.
        while (const dirent* entry = readdir(open)) {
            char* end = nullptr;
            const long fd = std::strtol(entry->d_name, &end, 10);
            if (end != entry->d_name && *end == '\0' && fd > 2 && fd != own)
                close(static_cast<int>(fd));
        }
        closedir(open);
        return;
    }
    const long limit = sysconf(_SC_OPEN_MAX);
    for (long fd = 3; fd < limit; ++fd) close(static_cast<int>(fd));
}

}  // namespace

int main(int argc, char* argv[]) {
    closeInheritedDescriptors();
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) fillStandardDescriptor(fd);

    // A parent may have blocked them; blocked, they would never end the game.
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGINT);
    sigaddset(&quitSignals, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &quitSignals, nullptr);

    handleUnlessIgnored(SIGPIPE, onBrokenPipe);

    // Lives until the process ends: std::exit does not unwind this frame.
    int ends[2];
    pthread_t waiter;
    bool posting = false;
    if (pipe2(ends, O_CLOEXEC) == 0) {
        fcntl(ends[1], F_SETFL, O_NONBLOCK);
        signalPipe().writeEnd = ends[1];
        posting = pthread_create(&waiter, nullptr, postQuitOnSignal, &ends[0]) == 0;
        if (posting) pthread_detach(waiter);
    }
    handleUnlessIgnored(SIGINT, posting ? onQuitSignal : onSignalWithoutThread);
    handleUnlessIgnored(SIGTERM, posting ? onQuitSignal : onSignalWithoutThread);

    setDisplayDefaults();

    const int status = SDL_main(argc, argv);
    // Held for good, so that no quit is posted while the libraries stop at exit; a poster stuck
    // inside SDL is left behind after the grace, which ends the process in any case.
    static_cast<void>(platform::quitPostingLock().try_lock_for(kQuitGrace));
    std::exit(status);
}
