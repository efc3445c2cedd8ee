// Harness: a private X server and the game run in it, used from outside.
#include "Harness.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/sock_diag.h>
#include <linux/unix_diag.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "XWindows.h"

namespace fs = std::filesystem;

namespace e2e {

namespace {

// Starts one private Xvfb for the whole test binary, runs the program in it as a child process,
// and drives and judges it from outside. A Game forks the program with its output sent to files;
// waitForWindow then finds the window that the input and picture calls need, so it comes first.
// Input goes in through XTest, and results are read back as window pixels, pointer images, output
// files and /proc entries. The exit status can be collected from the kernel only once, so
// running() stores it and the waiting calls rely on that copy.
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// The inodes of the sockets a process holds open.
std::set<unsigned long> socketInodes(pid_t pid) {
    std::set<unsigned long> inodes;
    std::error_code ignored;
    // With the error code a process that has already gone gives an empty set instead of an
    // exception from opening its directory.
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ignored)) {
        const std::string target = fs::read_symlink(fd.path(), ignored).string();
        // The link reads like "socket:[12345]": skipping 8 characters leaves "12345]", and the
        // conversion stops at the bracket. Files and pipes have other prefixes and are passed
        // over, as is a link that could not be read.
        if (target.rfind("socket:[", 0) == 0) inodes.insert(std::stoul(target.substr(8)));
    }
    return inodes;
}

// A Unix socket as the kernel's socket diagnostics report it: its unread bytes (what `ss -x`
// shows as Recv-Q) and the inode of the socket at its other end (0 for none).
struct UnixSocket {
    unsigned unread = 0;
    unsigned long peer = 0;
};

// Every Unix socket on the machine, by inode. Throws when the kernel cannot tell.
std::map<unsigned long, UnixSocket> unixSockets() {
    const int nl = socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (nl < 0) throw std::runtime_error("no socket diagnostics: " + std::string(strerror(errno)));
    struct {
        nlmsghdr header;
        unix_diag_req request;
    } ask{};
    ask.header.nlmsg_len = sizeof ask;
    ask.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    ask.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    ask.request.sdiag_family = AF_UNIX;
    ask.request.udiag_states = ~0u;
    ask.request.udiag_show = UDIAG_SHOW_RQLEN | UDIAG_SHOW_PEER;
    if (send(nl, &ask, sizeof ask, 0) != static_cast<ssize_t>(sizeof ask)) {
        close(nl);
        throw std::runtime_error("socket diagnostics refused the request");
    }
    std::map<unsigned long, UnixSocket> queues;
    alignas(nlmsghdr) char buffer[32768];
    for (bool done = false; !done;) {
        const ssize_t n = recv(nl, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        int left = static_cast<int>(n);
        for (auto* h = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(h, left);
             h = NLMSG_NEXT(h, left)) {
            if (h->nlmsg_type == NLMSG_DONE) done = true;
            if (h->nlmsg_type == NLMSG_ERROR) {
                close(nl);
                throw std::runtime_error("no Unix socket diagnostics (unix_diag) in this kernel");
            }
            if (h->nlmsg_type != SOCK_DIAG_BY_FAMILY) continue;
            const auto* m = static_cast<const unix_diag_msg*>(NLMSG_DATA(h));
            int attributes = static_cast<int>(h->nlmsg_len - NLMSG_LENGTH(sizeof *m));
            for (auto* a = reinterpret_cast<rtattr*>(const_cast<unix_diag_msg*>(m) + 1);
                 RTA_OK(a, attributes); a = RTA_NEXT(a, attributes)) {
                if (a->rta_type == UNIX_DIAG_RQLEN)
                    queues[m->udiag_ino].unread =
                        static_cast<const unix_diag_rqlen*>(RTA_DATA(a))->udiag_rqueue;
                if (a->rta_type == UNIX_DIAG_PEER)
                    queues[m->udiag_ino].peer = *static_cast<const std::uint32_t*>(RTA_DATA(a));
            }
        }
    }
    close(nl);
    return queues;
}

}  // namespace

// ---- X server -------------------------------------------------------------------------------

XServer& XServer::get() {
    // The server starts at the first call and is shared by every Game in the process; its
    // destructor runs when the process ends.
    static XServer server;
    return server;
}

XServer::XServer() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        // Room for the Windows programs' window at 200 % (1360x720), which Wine centres.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) throw std::runtime_error("Xvfb did not start");
    name_ = ":" + number;
    display_ = XOpenDisplay(name_.c_str());
    if (display_ == nullptr) throw std::runtime_error("cannot open " + name_);
    XSetErrorHandler(ignoreXErrors);
    int event, error, major, minor;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
        throw std::runtime_error("no XTest");
    if (!XFixesQueryExtension(display_, &event, &error)) throw std::runtime_error("no XFixes");
}

XServer::~XServer() {
    if (display_ != nullptr) XCloseDisplay(display_);
    if (pid_ > 0) {
        // Asked to end, and made to after 5 s: a test binary that waits on its X server for
        // ever never ends (seen once, under the sanitizers on Debian 14, after the last test
        // had passed).
        kill(pid_, SIGTERM);
        // 500 rounds of 10 ms make the 5 s. If the loop collects the child, the next waitpid fails
        // with -1 instead of returning 0, so the kill below is skipped.
        for (int i = 0; i < 500 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) usleep(10000);
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
}

// ---- Assets ---------------------------------------------------------------------------------

std::string assetDir() {
    return TTT_ASSET_DIR;
}

std::string programPath(Edition edition) {
    return edition == Edition::Main ? TTT_MAIN_PROGRAM : TTT_CLASSIC_PROGRAM;
}

AssetCopy::AssetCopy() : AssetCopy(false) {}

AssetCopy::AssetCopy(bool empty) : temp_("e2e"), dir_(temp_.path()) {
    if (empty) return;
    // The font stays a link to the packaged file, as in the build tree.
    fs::copy(assetDir(), dir_, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
}

void AssetCopy::remove(const std::string& relative) {
    // On a link this deletes the link itself and leaves the file it points to.
    fs::remove(dir_ + "/" + relative);
}

void AssetCopy::write(const std::string& relative, const std::string& bytes) {
    // The old entry has to go first: opening a link for writing would overwrite the packaged file
    // behind it.
    fs::remove(dir_ + "/" + relative);
    std::ofstream(dir_ + "/" + relative, std::ios::binary) << bytes;
}

std::string AssetCopy::read(const std::string& relative) const {
    return ttt_files::readFile(dir_ + "/" + relative);
}

SDL_Surface* assetPicture(const std::string& relative) {
    // The caller owns the surface and frees it.
    SDL_Surface* s = IMG_Load((assetDir() + "/" + relative).c_str());
    if (s == nullptr) throw std::runtime_error("cannot load " + relative);
    return s;
}

SDL_Surface* textPicture(const std::string& text) {
    // The library and the font are set up at the first call and kept for the rest of the run; each
    // call returns a new surface that belongs to the caller.
    static TTF_Font* font = [] {
        if (!TTF_WasInit()) TTF_Init();
        return TTF_OpenFont((assetDir() + "/font/arcade.ttf").c_str(), 20);
    }();
    return TTF_RenderText_Solid(font, text.c_str(), SDL_Color{255, 255, 255, 0});
}

std::string missingFileError(const std::string& relative) {
    return "Couldn't open " + relative;
}

// ---- The game -------------------------------------------------------------------------------

Game::Game(Edition edition, const std::string& workDir, std::vector<std::string> env)
    : Game(programPath(edition), workDir, std::move(env)) {}

Game::Game(const std::string& program, const std::string& workDir, std::vector<std::string> env)
    : Game(std::vector<std::string>{program}, workDir, std::move(env)) {}

Game::Game(const std::vector<std::string>& command, const std::string& workDir,
           std::vector<std::string> env)
    : d_(XServer::get().display()), output_("e2e") {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    outPath_ = output_.path("out");
    errPath_ = output_.path("err");
    const std::string display = XServer::get().name();
    pid_ = fork();
    if (pid_ == 0) {
        if (chdir(workDir.c_str()) != 0) _exit(126);
        // As from a terminal: whatever started the tests may have ignored or blocked signals.
        for (int sig : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) signal(sig, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(open("/dev/null", O_RDONLY), 0);
        dup2(open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // sdl12-compat shows each frame through SDL 2's OpenGL renderer, which without a GPU is
        // Mesa's llvmpipe. There, now and then, a game's frame never comes back from the
        // rasteriser (seen in about one suite run of three, the main thread waiting inside
        // SDL_Flip for tens of seconds), so the tests ask SDL 2 for its plain X11 path, which
        // is all SDL 1.2.15 has anyway.
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
        for (const std::string& e : env) {
            const auto eq = e.find('=');
            if (eq == std::string::npos)
                unsetenv(e.c_str());
            else
                setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
}

Game::~Game() {
    // A game that a failed test left open is killed and waited for, so it neither stays on the
    // shared display nor remains as a zombie.
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool stillRunning(pid_t pid, bool& reaped, Exit& exit) {
    if (reaped || pid <= 0) return false;
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == 0) return true;
    reaped = true;
    if (r < 0) return false;
    // A process killed by a signal has not exited: its status reads 128 + the signal.
    exit.exited = WIFEXITED(status);
    exit.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

bool Game::running() {
    return stillRunning(pid_, reaped_, exit_);
}

bool Game::waitForWindow(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        // A program that ended early will not show a window any more, so there is no point in
        // using up the limit.
        if (!running()) return false;
        if (window_ == 0) window_ = mappedTopLevel(d_);
        // Being mapped does not mean being drawn, so success also needs a picture that holds
        // still.
        if (window_ != 0) return settle();
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

std::string Game::caption() const {
    char* name = nullptr;
    std::string s = "(none)";
    if (XFetchName(d_, window_, &name) && name != nullptr) {
        s = name;
        // Xlib allocated the name, so it goes back through XFree once it has been copied.
        XFree(name);
    }
    return s;
}

std::string Game::windowClass() const {
    XClassHint hint;
    std::string s = "(none)";
    if (XGetClassHint(d_, window_, &hint)) {
        s = hint.res_class != nullptr ? hint.res_class : "";
        // Both strings are allocated by Xlib and need freeing, although only the class is used.
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    return s;
}

int Game::width() const {
    XWindowAttributes a;
    // -1 cannot be mistaken for a real size, and picture() takes it to mean that there is nothing
    // to read.
    return XGetWindowAttributes(d_, window_, &a) ? a.width : -1;
}

int Game::height() const {
    XWindowAttributes a;
    return XGetWindowAttributes(d_, window_, &a) ? a.height : -1;
}

void Game::sync() const {
    // Waits until the server has handled everything sent so far. It does not mean that the game
    // has read the resulting events.
    XSync(d_, False);
}

void Game::rootPosition(int x, int y, int& rx, int& ry) const {
    Window child;
    // XTest moves the pointer in screen coordinates, while tests speak of places inside the
    // window.
    XTranslateCoordinates(d_, window_, DefaultRootWindow(d_), x, y, &rx, &ry, &child);
}

void Game::move(int x, int y) {
    int rx, ry;
    rootPosition(x, y, rx, ry);
    XTestFakeMotionEvent(d_, DefaultScreen(d_), rx, ry, CurrentTime);
    sync();
}

void Game::pressOnly(int x, int y, int button) {
    // A button event carries no place of its own and happens where the pointer is, so the move has
    // to come first.
    move(x, y);
    XTestFakeButtonEvent(d_, button, True, CurrentTime);
    sync();
}

void Game::releaseOnly(int x, int y, int button) {
    move(x, y);
    XTestFakeButtonEvent(d_, button, False, CurrentTime);
    sync();
}

void Game::press(int x, int y, int button) {
    pressOnly(x, y, button);
    // The release follows without another move, so both halves of the click happen at the same
    // point.
    XTestFakeButtonEvent(d_, button, False, CurrentTime);
    sync();
}

// Where the kernel can tell, the game is first given time to read the input sent before, so that
// the close request does not join presses still waiting.
void Game::requestClose() {
    // A game that is stuck and reads nothing gets the request all the same.
    if (canSeeUnreadInput()) inputRead(std::chrono::seconds(5 * TTT_SLOWDOWN));
    sendCloseRequest(d_, window_);
}

bool Game::canSeeUnreadInput() {
    static const bool can = [] {
        try {
            unixSockets();
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }();
    return can;
}

bool Game::inputRead(std::chrono::milliseconds limit) const {
    if (!canSeeUnreadInput()) return false;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int quiet = 0;
    for (;;) {
        // Only what the X server sent: a library's other connections (SDL 2's to a session bus
        // that dbus-launch started for it) may hold messages the game never reads, and waiting
        // for them cost each close 5 s on sdl12-compat.
        const std::set<unsigned long> sockets = socketInodes(pid_);
        const std::set<unsigned long> server = socketInodes(XServer::get().pid());
        const std::map<unsigned long, UnixSocket> all = unixSockets();
        bool any = false;
        for (unsigned long inode : sockets) {
            const auto it = all.find(inode);
            any |= it != all.end() && it->second.unread > 0 && server.count(it->second.peer) > 0;
        }
        quiet = any ? 0 : quiet + 1;
        if (quiet == 2) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
}

std::vector<Uint32> Game::picture() const {
    const int w = width(), h = height();
    std::vector<Uint32> pixels;
    // An empty result means that the window could not be read; settle() does not accept it as a
    // still picture.
    if (w <= 0 || h <= 0) return pixels;
    XImage* im = XGetImage(d_, window_, 0, 0, w, h, AllPlanes, ZPixmap);
    if (im == nullptr) return pixels;
    pixels.resize(static_cast<std::size_t>(w) * h);
    // Pixels are stored row by row, so in a window 680 wide the point (10, 2) is at 2 * 680 + 10 =
    // 1370. The mask keeps the three colour bytes.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[y * w + x] = XGetPixel(im, x, y) & 0xFFFFFF;
    XDestroyImage(im);
    return pixels;
}

Uint32 Game::pixel(int x, int y) const {
    XImage* im = XGetImage(d_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
    // Real values are masked to 24 bits, so this one never equals a colour.
    if (im == nullptr) return 0xFFFFFFFF;
    const Uint32 v = XGetPixel(im, 0, 0) & 0xFFFFFF;
    XDestroyImage(im);
    return v;
}

bool Game::shows(SDL_Surface* s, int x, int y, int sx, int sy, int w, int h) const {
    // A negative size means the rest of the surface: with a width of 100 and sx of 20, 80 columns
    // are compared.
    if (w < 0) w = s->w - sx;
    if (h < 0) h = s->h - sy;
    XImage* im = XGetImage(d_, window_, x, y, w, h, AllPlanes, ZPixmap);
    // The server refuses an area that reaches outside the window, and that counts as not shown.
    if (im == nullptr) return false;
    bool same = true;
    SDL_LockSurface(s);
    for (int j = 0; same && j < h; ++j) {
        for (int i = 0; same && i < w; ++i) {
            // Rows are pitch bytes apart, which may be more than the width times the pixel size,
            // so the address must be built from pitch.
            const Uint8* p = static_cast<const Uint8*>(s->pixels) + (sy + j) * s->pitch +
                             (sx + i) * s->format->BytesPerPixel;
            Uint32 raw = 0;
            // Pixels take 1 to 4 bytes, and only that many may be copied. SDL_GetRGB then applies
            // the palette or the masks, so surfaces of different formats can be compared with the
            // window.
            std::memcpy(&raw, p, s->format->BytesPerPixel);
            Uint8 r, g, b;
            SDL_GetRGB(raw, s->format, &r, &g, &b);
            // Red 255, green 128 and blue 0 make 0xFF8000, the layout read from the window.
            same = (XGetPixel(im, i, j) & 0xFFFFFF) == ((Uint32(r) << 16) | (g << 8) | b);
        }
    }
    SDL_UnlockSurface(s);
    XDestroyImage(im);
    return same;
}

Pointer Game::pointer() const {
    XFixesCursorImage* c = XFixesGetCursorImage(d_);
    if (c == nullptr) return Pointer::Unknown;
    // XFixes hands out each pixel in an unsigned long, with alpha in the top byte of the lower 32
    // bits.
    auto at = [c](int x, int y) { return static_cast<Uint32>(c->pixels[y * c->width + x]); };
    auto black = [](Uint32 p) { return p == 0xFF000000u; };
    auto clear = [](Uint32 p) { return (p >> 24) == 0; };
    Pointer kind = Pointer::Other;
    // The size and hot spot are checked first, which also keeps the sample points below inside the
    // image.
    if (c->width == 32 && c->height == 32 && c->xhot == 0 && c->yhot == 0) {
        if (black(at(0, 0)) && black(at(20, 5)) && black(at(3, 20)) && clear(at(5, 20))) {
            // The point (28, 5) decides between the two: black means Player2 and clear means
            // Player1. A picture that fits neither stays Other.
            if (black(at(28, 5)) && clear(at(31, 5)) && clear(at(25, 5)))
                kind = Pointer::Player2;
            else if (clear(at(28, 5)))
                kind = Pointer::Player1;
        }
    }
    // SDL's own 16x16 arrow: white outline, black inside, hot spot at its tip.
    auto white = [](Uint32 p) { return p == 0xFFFFFFFFu; };
    if (c->width == 16 && c->height == 16 && c->xhot == 0 && c->yhot == 0 && white(at(0, 0)) &&
        black(at(1, 1)) && black(at(4, 5)) && clear(at(8, 1)))
        kind = Pointer::Default;
    XFree(c);
    return kind;
}

PointerImage Game::pointerImage() const {
    PointerImage image;
    XFixesCursorImage* c = XFixesGetCursorImage(d_);
    if (c == nullptr) return image;
    image.width = c->width;
    image.height = c->height;
    image.xhot = c->xhot;
    image.yhot = c->yhot;
    // The pixels are copied because the cursor image is freed just below.
    image.pixels.assign(c->pixels, c->pixels + static_cast<std::size_t>(c->width) * c->height);
    XFree(c);
    return image;
}

const PointerImage& untouchedPointer() {
    // The bare program runs once, at the first call, and its pointer is kept. If it throws, the
    // static stays unset and the next call tries again.
    static const PointerImage image = [] {
        Game bare(TTT_BARE_PROGRAM, "/");
        if (!bare.waitForWindow())
            throw std::runtime_error("the bare SDL program showed no window");
        // The pointer has to be over the window, since the server shows the cursor of the window
        // beneath it.
        bare.move(300, 100);
        if (!bare.settle())
            throw std::runtime_error("the bare SDL program's picture never held still");
        PointerImage seen = bare.pointerImage();
        bare.requestClose();
        bare.waitForExit();
        return seen;
    }();
    return image;
}

bool Game::waitUntil(const std::function<bool()>& condition,
                     std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(10ms);
    }
    // Asked once more after the deadline, so a condition that came true during the last sleep
    // still counts, and a limit of zero asks once.
    return condition();
}

bool Game::settle(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::vector<Uint32> before = picture();
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(30ms);
        std::vector<Uint32> now = picture();
        // Two equal pictures 30 ms apart count as still. This says nothing about what they show,
        // so a test that needs a certain screen has to wait for that screen.
        if (now == before && !now.empty()) return true;
        before = std::move(now);
    }
    return false;
}

Exit Game::waitForExit(std::chrono::milliseconds limit) {
    if (!endsWithin(limit)) {
        // Where it is stuck, for the test's output, when a debugger is at hand.
        const std::string where =
            "gdb -p " + std::to_string(pid_) +
            " -batch -ex 'thread apply all bt' 2>/dev/null | grep -E '^(#|Thread)' >&2";
        if (std::system("command -v gdb >/dev/null 2>&1") == 0) std::system(where.c_str());
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        // Marks a program that had to be killed, so that it cannot pass for one that ended by
        // itself with a status.
        exit_ = Exit{false, -1};
        // From here on running() answers false without asking, and the destructor leaves the old
        // process number alone.
        pid_ = -1;
    }
    return exit_;
}

bool Game::endsWithin(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Each call of running() also collects the status if the game has just ended, so exit_ is
    // filled in when this returns true.
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    return !running();
}

long Game::rssKilobytes() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    // The line looks like "VmRSS: 5120 kB"; the number is read after the 6 characters of the
    // label, giving 5120. Without such a line, as for a process that has ended, the result is -1.
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

double Game::cpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The name in brackets may itself hold spaces or brackets, so fields are counted from the last
    // closing one.
    const std::size_t name = text.rfind(')');
    if (name == std::string::npos) return -1;
    // After the command's name: the state, field 3, up to utime and stime, fields 14 and 15.
    std::istringstream fields(text.substr(name + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14) ticks += std::stol(field);
    // 150 ticks in user mode and 50 in the kernel, at 100 ticks a second, make 2.0 seconds.
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

std::string Game::out() const {
    // Read from disk at each call, so the text is complete only once the game has ended.
    return ttt_files::readFile(outPath_);
}
std::string Game::err() const {
    return ttt_files::readFile(errPath_);
}

}  // namespace e2e
