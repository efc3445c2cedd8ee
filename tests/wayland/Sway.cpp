// Sway: a headless compositor and the game run in it, used from outside.
#include "Sway.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace wl {

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

bool asRoot() {
    return geteuid() == 0;
}

// The full path of a program on PATH, or "".
std::string onPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// What the clients take from the test's own environment: the SDL to use and the sanitizers'
// settings. Leaks are left to the X11 suites: SDL 2's Wayland driver keeps allocations of the
// libraries it loads and unloads (libdecor's plugin among them) to the end.
std::vector<std::string> passedOn() {
    std::vector<std::string> env;
    for (const char* name : {"LD_LIBRARY_PATH", "UBSAN_OPTIONS"})
        if (const char* v = std::getenv(name)) env.push_back(std::string(name) + "=" + v);
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan + std::string(":") : "") +
                  "detect_leaks=0");
    return env;
}

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            const std::string& dir, int in, int out, int err) {
    std::vector<char*> args, vars;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : env) vars.push_back(const_cast<char*>(e.c_str()));
    vars.push_back(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    setpgid(0, 0);
    for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    if (chdir(dir.c_str()) != 0) _exit(126);
    if (asRoot() && (setgroups(0, nullptr) != 0 || setgid(kNogroup) != 0 || setuid(kNobody) != 0))
        _exit(126);
    execve(args[0], args.data(), vars.data());
    _exit(127);
}

// Waits for `pid` to end, for at most `limit`; its exit status, or -1 after killing it.
int finish(pid_t pid, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return -1;
        }
        std::this_thread::sleep_for(5ms);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void own(const std::string& path, mode_t mode) {
    if (chmod(path.c_str(), mode) != 0 || (asRoot() && chown(path.c_str(), kNobody, kNogroup) != 0))
        throw std::runtime_error("cannot hand " + path + " to the session's user");
}

}  // namespace

std::string missingTools() {
    for (const char* tool : {"sway", "swaymsg", "grim", "Xwayland"})
        if (onPath(tool).empty()) return std::string(tool) + " is not installed";
    return "";
}

Compositor::Compositor(double scale) : scale_(scale), temp_("wayland") {
    // The session's user passes through to its own directories, and sees nothing else here.
    if (chmod(temp_.path().c_str(), 0711) != 0) throw std::runtime_error("chmod");
    runtime_ = temp_.path("run");
    scratch_ = temp_.path("scratch");
    fs::create_directory(runtime_);
    fs::create_directory(scratch_);
    own(runtime_, 0700);
    own(scratch_, 0700);

    const std::string config = temp_.path("config");
    char mode[64];
    std::snprintf(mode, sizeof mode, "%dx%d", int(std::lround(kOutputWidth * scale)),
                  int(std::lround(kOutputHeight * scale)));
    char scaleText[16];
    std::snprintf(scaleText, sizeof scaleText, "%g", scale);
    char background[16];
    std::snprintf(background, sizeof background, "#%06X", static_cast<unsigned>(kBackground));
    ttt_files::writeFile(config, "output HEADLESS-1 mode " + std::string(mode) + " scale " +
                                     scaleText + " bg " + background +
                                     " solid_color\n"
                                     "xwayland enable\n"
                                     "focus_follows_mouse no\n"
                                     // Windows float at their own size, without a frame.
                                     "for_window [shell=\".*\"] floating enable, border none\n"
                                     // Where its clients find its XWayland.
                                     "exec sh -c 'echo \"$DISPLAY\" >" +
                                     scratch_ + "/display.part && mv " + scratch_ +
                                     "/display.part " + scratch_ + "/display'\n");
    chmod(config.c_str(), 0644);

    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    const int log = open(temp_.path("sway.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    std::vector<std::string> env = {
        "HOME=" + scratch_,      "XDG_RUNTIME_DIR=" + runtime_, "PATH=/usr/local/bin:/usr/bin:/bin",
        "WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1",   "WLR_RENDERER=pixman"};
    pid_ = spawn({onPath("sway"), "-c", config}, env, scratch_, null, log, log);
    close(null);
    close(log);

    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code ignored;
        for (const auto& e : fs::directory_iterator(runtime_, ignored))
            if (e.path().filename().string().rfind("sway-ipc.", 0) == 0) ipc_ = e.path();
        xDisplay_ = ttt_files::readFile(scratch_ + "/display");
        if (!ipc_.empty() && !xDisplay_.empty()) break;
        if (waitpid(pid_, nullptr, WNOHANG) != 0) {
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(20ms);
    }
    while (!xDisplay_.empty() && xDisplay_.back() == '\n') xDisplay_.pop_back();
    if (ipc_.empty() || xDisplay_.empty()) {
        // No destructor runs for a constructor that throws: a sway that came up halfway (its
        // XWayland without a display number to bind, say) would outlive the test.
        stop();
        throw std::runtime_error("sway did not start: " +
                                 ttt_files::readFile(temp_.path("sway.log")));
    }
}

Compositor::~Compositor() {
    stop();
}

void Compositor::stop() {
    if (pid_ <= 0) return;
    // Its XWayland is in its process group, and ends with it.
    kill(-pid_, SIGTERM);
    if (finish(pid_, 5s) < 0) kill(-pid_, SIGKILL);
    kill(-pid_, SIGKILL);
    pid_ = -1;
}

std::vector<std::string> Compositor::clientEnvironment() const {
    std::vector<std::string> env = {"HOME=" + scratch_, "XDG_RUNTIME_DIR=" + runtime_,
                                    "WAYLAND_DISPLAY=wayland-1", "SWAYSOCK=" + ipc_,
                                    "PATH=/usr/local/bin:/usr/bin:/bin", "TMPDIR=" + scratch_,
                                    // No session bus: SDL 2 would have dbus-launch start one,
                                    // which outlives the test.
                                    "DBUS_SESSION_BUS_ADDRESS=disabled:"};
    for (auto& e : passedOn()) env.push_back(e);
    return env;
}

pid_t Compositor::start(const std::vector<std::string>& argv, const std::string& dir,
                        const std::vector<std::string>& env, int in, int out, int err) const {
    std::vector<std::string> all = clientEnvironment();
    for (const std::string& e : env) {
        const std::string name = e.substr(0, e.find('='));
        for (auto it = all.begin(); it != all.end();)
            it = it->compare(0, name.size() + 1, name + "=") == 0 ? all.erase(it) : it + 1;
        if (e.find('=') != std::string::npos) all.push_back(e);
    }
    const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid =
        spawn(argv, all, dir, in >= 0 ? in : null, out >= 0 ? out : null, err >= 0 ? err : null);
    close(null);
    return pid;
}

bool Compositor::command(const std::string& what) const {
    return finish(start({onPath("swaymsg"), what}, scratch_, {}), 10s) == 0;
}

Shot Compositor::shot(bool withPointer) const {
    const std::string file = scratch_ + "/shot.png";
    std::vector<std::string> argv = {onPath("grim")};
    if (withPointer) argv.push_back("-c");
    argv.push_back(file);
    Shot s;
    if (finish(start(argv, scratch_, {}), 10s) != 0) return s;
    SDL_Surface* png = IMG_Load(file.c_str());
    std::remove(file.c_str());
    if (png == nullptr) return s;
    s.width = png->w;
    s.height = png->h;
    s.pixels.resize(static_cast<std::size_t>(s.width) * s.height);
    SDL_LockSurface(png);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const Uint8* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch +
                             x * png->format->BytesPerPixel;
            Uint32 raw = 0;
            std::memcpy(&raw, p, png->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(raw, png->format, &r, &g, &b);
            s.pixels[static_cast<std::size_t>(y) * s.width + x] =
                (Uint32(r) << 16) | (Uint32(g) << 8) | b;
        }
    SDL_UnlockSurface(png);
    SDL_FreeSurface(png);
    return s;
}

void Compositor::share(const std::string& path) const {
    if (!asRoot()) return;
    if (fs::is_directory(fs::symlink_status(path)))
        for (const auto& e : fs::recursive_directory_iterator(path))
            if (!e.is_symlink() && chown(e.path().c_str(), kNobody, kNogroup) != 0)
                throw std::runtime_error("chown " + e.path().string());
    if (chown(path.c_str(), kNobody, kNogroup) != 0) throw std::runtime_error("chown " + path);
}

// ---- The pointer ----------------------------------------------------------------------------

Mouse::Mouse(const Compositor& c) {
    // The device's program, where the session's user can run it.
    const std::string program = c.scratch() + "/virtual-pointer";
    fs::copy_file(TTT_VIRTUAL_POINTER, program, fs::copy_options::overwrite_existing);
    c.share(program);
    int down[2], up[2];
    if (pipe2(down, O_CLOEXEC) != 0 || pipe2(up, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = c.start({program, std::to_string(kOutputWidth), std::to_string(kOutputHeight)},
                   c.scratch(), {}, down[0], up[1]);
    close(down[0]);
    close(up[1]);
    to_ = down[1];
    from_ = up[0];
    say("");  // its first answer: the device is there
}

Mouse::~Mouse() {
    close(to_);
    close(from_);
    if (pid_ > 0) finish(pid_, 5s);
}

void Mouse::say(const std::string& line) {
    if (!line.empty()) {
        const std::string text = line + "\n";
        if (write(to_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            throw std::runtime_error("the virtual pointer is gone");
    }
    std::string answer;
    char ch;
    while (read(from_, &ch, 1) == 1 && ch != '\n') answer += ch;
    if (answer != "ok") throw std::runtime_error("the virtual pointer failed at: " + line);
}

void Mouse::move(int x, int y) {
    say("move " + std::to_string(x) + " " + std::to_string(y));
}

void Mouse::press(int x, int y) {
    move(x, y);
    say("press");
    say("release");
}

// ---- The game -------------------------------------------------------------------------------

Game::Game(const Compositor& c, const std::string& program, const std::string& dir, Path path,
           const std::string& appId, std::vector<std::string> env)
    : c_(c), output_("wayland") {
    criterion_ = path == Path::Native ? "[app_id=\"^" + appId + "$\" shell=\"xdg_shell\"]"
                                      : "[class=\"^" + appId + "$\" shell=\"xwayland\"]";
    // Each path forced: where the compositor offers fifo-v1 (wlroots 0.19 on), SDL 3 picks Wayland
    // even with an X display there; sway 1.7 lacks it, and SDL 2 picks X11 with both there.
    env.insert(env.begin(),
               path == Path::Native ? "SDL_VIDEODRIVER=wayland" : "SDL_VIDEODRIVER=x11");
    if (path == Path::XWayland) env.insert(env.begin(), "DISPLAY=" + c.xDisplay());
    // Not the X11 suites' software rendering: with it, SDL 3.4 (Debian 14) opens no Wayland
    // window at all, and SDL_SetVideoMode fails with an empty error.
    env.insert(env.begin(), "SDL_AUDIODRIVER=dummy");
    // The program, where the session's user can run it.
    const std::string copy = c.scratch() + "/" + fs::path(program).filename().string();
    fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
    c.share(copy);
    errPath_ = output_.path("err");
    const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_ = c.start({copy}, dir, env, -1, -1, err);
    ::close(err);
}

Game::~Game() {
    if (running()) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool Game::running() {
    return e2e::stillRunning(pid_, reaped_, exit_);
}

bool Game::waitForWindow(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!running()) return false;
        // The move is the compositor's to make, and a busy one shows it, or the window's first
        // picture, some frames later: asked again until then.
        if (c_.command(criterion_ + " move position 0 0")) {
            const Shot s = settled();
            if (!s.pixels.empty() && !isBackground(s.at(0, 0))) return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

int Game::shownWidth(const Shot& s) const {
    const int y = s.height > 10 ? 10 : 0;
    int x = 0;
    while (x < s.width && !isBackground(s.at(x, y))) ++x;
    return x;
}

int Game::shownHeight(const Shot& s) const {
    const int x = s.width > 10 ? 10 : 0;
    int y = 0;
    while (y < s.height && !isBackground(s.at(x, y))) ++y;
    return y;
}

Shot Game::settled(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Shot before = c_.shot();
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(30ms);
        Shot now = c_.shot();
        if (!now.pixels.empty() && now.pixels == before.pixels) return now;
        before = std::move(now);
    }
    return Shot{};
}

Shot Game::until(const std::function<bool(const Shot&)>& shown,
                 std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    Shot s = settled();
    while (!shown(s) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
        s = settled();
    }
    return s;
}

void Game::close() {
    c_.command(criterion_ + " kill");
}

e2e::Exit Game::waitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    if (running()) {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        reaped_ = true;
        exit_ = e2e::Exit{false, -1};
    }
    return exit_;
}

std::string Game::err() const {
    return ttt_files::readFile(errPath_);
}

}  // namespace wl
