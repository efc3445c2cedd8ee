// SDLEntry: the process entry that hands over to the program's SDL_main.
#include "SDLEntry.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// SIGINT and SIGTERM end the game as a close request does. SDL 1.2.15 makes its quit event
// inside a signal handler, which takes the event queue's lock: landing while the main thread
// holds that lock in SDL_PollEvent, the handler waits for itself for ever. So both signals are
// blocked in every thread (the libraries' threads inherit the mask from here), and this one
// thread waits for them and posts the quit event from ordinary thread context
// (docs/DELIBERATE.md, "A thread of its own for SIGINT and SIGTERM").
struct QuitSignals {
    sigset_t set;
    // Held while a quit event is posted, and by main for good once SDL_main has returned, so
    // that none is posted while the libraries stop at exit.
    pthread_mutex_t posting = PTHREAD_MUTEX_INITIALIZER;
};

void* postQuitOnSignal(void* arg) {
    QuitSignals& signals = *static_cast<QuitSignals*>(arg);
    for (;;) {
        int received = 0;
        if (sigwait(&signals.set, &received) != 0) continue;
        SDL_Event quit;
        std::memset(&quit, 0, sizeof quit);
        quit.type = SDL_QUIT;
        pthread_mutex_lock(&signals.posting);
        // A signal during start-up ends the game as soon as its event queue is up.
        while (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_PushEvent(&quit) != 0) {
            pthread_mutex_unlock(&signals.posting);
            usleep(10000);
            pthread_mutex_lock(&signals.posting);
        }
        pthread_mutex_unlock(&signals.posting);
    }
    return nullptr;
}

// A signal that was ignored when the program started stays ignored, as SDL leaves it.
void addUnlessIgnored(sigset_t& set, int signal) {
    struct sigaction current;
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
    sigaddset(&set, signal);
}

}  // namespace

int main(int argc, char* argv[]) {
    // A standard descriptor that was closed is put back on /dev/null before any library opens
    // anything: otherwise the first file or connection opened (the X display, say) would take
    // its number, and our messages to standard error would be written into it.
    for (int fd = 0; fd <= 2; ++fd)
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) open("/dev/null", O_RDWR);

    // Lives until the process ends: std::exit does not unwind this frame.
    QuitSignals signals;
    sigemptyset(&signals.set);
    addUnlessIgnored(signals.set, SIGINT);
    addUnlessIgnored(signals.set, SIGTERM);
    pthread_t waiter;
    if (pthread_sigmask(SIG_BLOCK, &signals.set, nullptr) == 0 &&
        pthread_create(&waiter, nullptr, postQuitOnSignal, &signals) == 0)
        pthread_detach(waiter);
    else
        pthread_sigmask(SIG_UNBLOCK, &signals.set, nullptr);

    const int status = SDL_main(argc, argv);
    pthread_mutex_lock(&signals.posting);
    std::exit(status);
}
