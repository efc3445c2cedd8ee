// SignalProbe: preloaded into the game by the tests of its signal handling and of what it
// inherits.
//
//   TTT_PROBE_CHILD  a file: when the game starts SDL, a child (grep) writes its own signal
//                    masks there (the SigBlk and SigIgn lines of /proc/self/status), as a
//                    program a library starts would inherit them; waited for.
//   TTT_PROBE_RACE   a file: when the game stops its video, SIGTERM is sent to it, and the stop
//                    waits up to 500 ms for a quit event to be pushed meanwhile, each push held
//                    100 ms. "stopping" is written there as the video stops; a push made then,
//                    or after, is not passed on and writes "pushed after the queue stopped":
//                    SDL would push it into a queue whose lock it has destroyed.
//   TTT_PROBE_ENV    a file: when the game starts SDL, the display settings SDL then finds in
//                    the environment are written there, NAME=VALUE a line, or NAME unset.
//   TTT_PROBE_NO_THREAD  set: the process's first pthread_create fails with EAGAIN, as at a
//                    process limit (the game's signal thread is the first).
//   TTT_PROBE_NO_DEVNULL set: every open of /dev/null fails with EACCES.
//   TTT_PROBE_CLOSE_RANGE  ENOSYS or EPERM: close_range fails so, as on a kernel before 5.9 or
//                    under a container's seccomp profile.
//   TTT_PROBE_NO_PROC set: opening /proc/self/fd as a directory fails with ENOENT, as without
//   /proc.
//
// Built without the sanitizers, and using nothing but libc.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

constexpr unsigned kInitVideo = 0x20;  // SDL_INIT_VIDEO

// 0 running, 1 stopping, 2 stopped: the video, as the probe saw the game stop it.
std::atomic<int> video{0};
std::atomic<bool> pushing{false};

void note(const char* file, const char* what) {
    const int fd = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool written = write(fd, what, strlen(what)) >= 0;
    (void)written;
    close(fd);
}

}  // namespace

#define NEXT(name) (reinterpret_cast<decltype(&name)>(dlsym(RTLD_NEXT, #name)))

extern "C" int SDL_Init(unsigned flags) {
    if (const char* file = getenv("TTT_PROBE_ENV")) {
        for (const char* name :
             {"SDL_VIDEO_WAYLAND_SCALE_TO_DISPLAY", "SDL12COMPAT_SCALE_METHOD",
              "SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS", "SDL_APP_ID"}) {
            const char* value = getenv(name);
            note(file, name);
            note(file, value != nullptr ? "=" : " unset");
            if (value != nullptr) note(file, value);
            note(file, "\n");
        }
    }
    if (getenv("TTT_PROBE_CHILD") != nullptr) {
        const pid_t child = fork();
        if (child == 0) {
            // grep itself, not a shell: dash clears its signal mask as it starts.
            const int out = open(getenv("TTT_PROBE_CHILD"), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || dup2(out, 1) < 0) _exit(126);
            execl("/bin/grep", "grep", "-E", "^Sig(Blk|Ign):", "/proc/self/status",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        if (child > 0) waitpid(child, nullptr, 0);
    }
    return NEXT(SDL_Init)(flags);
}

extern "C" void SDL_QuitSubSystem(unsigned flags) {
    static std::atomic<bool> raced{false};
    if (getenv("TTT_PROBE_RACE") == nullptr || (flags & kInitVideo) == 0 || raced.exchange(true))
        return NEXT(SDL_QuitSubSystem)(flags);
    // To the process, as from outside: raise() would aim at this thread alone.
    kill(getpid(), SIGTERM);
    for (int i = 0; i < 50 && !pushing; ++i) usleep(10000);
    note(getenv("TTT_PROBE_RACE"), "stopping\n");
    video = 1;
    NEXT(SDL_QuitSubSystem)(flags);
    video = 2;
}

extern "C" int SDL_PushEvent(void* event) {
    if (const char* log = getenv("TTT_PROBE_RACE")) {
        pushing = true;
        usleep(100000);
        if (video != 0) {
            note(log, "pushed after the queue stopped\n");
            return -1;
        }
    }
    return NEXT(SDL_PushEvent)(event);
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attr, void* (*start)(void*),
                              void* arg) {
    static std::atomic<bool> refused{false};
    if (getenv("TTT_PROBE_NO_THREAD") != nullptr && !refused.exchange(true)) return EAGAIN;
    return NEXT(pthread_create)(thread, attr, start, arg);
}

extern "C" int open(const char* path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    const int mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(ap, int) : 0;
    va_end(ap);
    if (getenv("TTT_PROBE_NO_DEVNULL") != nullptr && strcmp(path, "/dev/null") == 0) {
        errno = EACCES;
        return -1;
    }
    return NEXT(open)(path, flags, mode);
}

extern "C" int close_range(unsigned first, unsigned last, int flags) {
    if (const char* refusal = getenv("TTT_PROBE_CLOSE_RANGE")) {
        errno = strcmp(refusal, "EPERM") == 0 ? EPERM : ENOSYS;
        return -1;
    }
    return NEXT(close_range)(first, last, flags);
}

extern "C" DIR* opendir(const char* path) {
    if (getenv("TTT_PROBE_NO_PROC") != nullptr && strcmp(path, "/proc/self/fd") == 0) {
        errno = ENOENT;
        return nullptr;
    }
    return NEXT(opendir)(path);
}
