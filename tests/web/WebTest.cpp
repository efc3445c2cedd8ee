// The web edition against the native program, screen by screen, in the same test run: the
// native program in Xvfb as the other real-window tests run it, the web page in headless
// Chromium through tests/web/bridge.mjs, both given the same presses. Every screen must be the
// same to the pixel.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Files.h"
#include "Fixtures.h"
#include "Harness.h"
#include "Places.h"

using namespace e2e;

namespace {

std::string base64Decoded(const std::string& text) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else
            continue;
        buffer = (buffer << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// The text of a JSON string that starts at `at` (its opening quote), unescaped as far as the
// bridge's answers need.
std::string jsonString(const std::string& line, std::size_t at) {
    std::string out;
    for (std::size_t i = at + 1; i < line.size() && line[i] != '"'; ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        out += line[i];
    }
    return out;
}

// One page in the browser, through the bridge.
class Page {
  public:
    explicit Page(const std::string& page, const char* site = TTT_WEB_SITE) {
        // A bridge that ended must fail the test, not end it.
        signal(SIGPIPE, SIG_IGN);
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            setenv("NODE_PATH", "/usr/share/nodejs", 0);
            execl(TTT_NODE, TTT_NODE, TTT_BRIDGE, site, page.c_str(), nullptr);
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = in[1];
        from_ = out[0];
    }
    ~Page() {
        if (pid_ <= 0) return;
        const std::string quit = "quit\n";
        if (write(to_, quit.data(), quit.size()) < 0) {
        }
        close(to_);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                close(from_);
                return;
            }
            usleep(50000);
        }
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        close(from_);
    }

    // The bridge's answer, a JSON line; an error or no answer in 30 s fails the test.
    std::string ask(const std::string& command) {
        const std::string line = command + "\n";
        if (pid_ <= 0 || write(to_, line.data(), line.size()) != ssize_t(line.size())) {
            ADD_FAILURE() << "the bridge is not running";
            return "";
        }
        std::string answer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (answer.empty() || answer.back() != '\n') {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{from_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) {
                ADD_FAILURE() << command << ": no answer from the bridge in 30 s";
                return "";
            }
            char buffer[65536];
            const ssize_t n = read(from_, buffer, sizeof buffer);
            if (n <= 0) {
                ADD_FAILURE() << command << ": the bridge ended";
                return "";
            }
            answer.append(buffer, std::size_t(n));
        }
        answer.pop_back();
        if (answer.rfind("{\"error\":", 0) == 0) ADD_FAILURE() << command << ": " << answer;
        return answer;
    }
    // The answer's value as text: a string's contents, or the JSON of anything else.
    std::string value(const std::string& command) {
        const std::string answer = ask(command);
        const std::size_t at = answer.find("\"value\":");
        if (at == std::string::npos) return "";
        const std::size_t start = at + 8;
        if (start < answer.size() && answer[start] == '"') return jsonString(answer, start);
        return answer.substr(start, answer.size() - start - 1);
    }
    // The canvas, 0xRRGGBB row by row.
    std::vector<Uint32> picture(int& w, int& h) {
        const std::string answer = ask("picture");
        w = h = 0;
        const std::size_t wAt = answer.find("\"w\":"), hAt = answer.find("\"h\":");
        const std::size_t rgbaAt = answer.find("\"rgba\":");
        if (wAt == std::string::npos || hAt == std::string::npos || rgbaAt == std::string::npos)
            return {};
        w = std::stoi(answer.substr(wAt + 4));
        h = std::stoi(answer.substr(hAt + 4));
        const std::string rgba = base64Decoded(jsonString(answer, rgbaAt + 7));
        std::vector<Uint32> pixels;
        for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
            pixels.push_back((Uint32(Uint8(rgba[i])) << 16) | (Uint32(Uint8(rgba[i + 1])) << 8) |
                             Uint32(Uint8(rgba[i + 2])));
        return pixels;
    }

  private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
};

// The two programs side by side, given the same presses.
struct Pair {
    // `missing`: files taken from the native program's copy of the assets, as the site was
    // built without them.
    Pair(Edition edition, const std::string& page, const char* site = TTT_WEB_SITE,
         const std::vector<std::string>& missing = {})
        : removed(without(assets, missing)), g(edition, assets.dir()), web(page, site) {}
    static bool without(AssetCopy& copy, const std::vector<std::string>& files) {
        for (const std::string& f : files) copy.remove(f);
        return true;
    }
    AssetCopy assets;
    bool removed;
    Game g;
    Page web;

    void press(int x, int y) {
        g.press(x, y);
        web.ask("press " + std::to_string(x) + " " + std::to_string(y));
    }
    // Both started: the page's title is the window's caption, and the menus are the same.
    void startAtTheMenu() {
        ASSERT_TRUE(g.waitForWindow());
        web.ask("ready");
        EXPECT_EQ(web.value("title"), g.caption());
        expectSameScreen("the menu");
    }
    // Fails unless the page's canvas and the native window hold the same pixels.
    void expectSameScreen(const std::string& screen) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(g.settle());
        web.ask("frames 5");
        int w = 0, h = 0;
        const std::vector<Uint32> page = web.picture(w, h);
        const std::vector<Uint32> window = g.picture();
        ASSERT_EQ(w, g.width());
        ASSERT_EQ(h, g.height());
        ASSERT_EQ(page.size(), window.size());
        std::size_t differing = 0, first = 0;
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (page[i] != window[i] && differing++ == 0) first = i;
        }
        EXPECT_EQ(differing, 0u) << "first at (" << first % std::size_t(w) << ", "
                                 << first / std::size_t(w) << "): page " << std::hex << page[first]
                                 << ", window " << window[first];
    }
};

// The page's pointer, from its CSS cursor `url("data:image/png;base64,...") X Y, default`, as
// the X server gives a pointer: ARGB, and 0 where it is see-through. Empty when it is none.
PointerImage cssPointer(const std::string& css) {
    PointerImage image;
    const std::size_t data = css.find("base64,");
    const std::size_t end = css.find(')', data);
    if (data == std::string::npos || end == std::string::npos) return image;
    std::string encoded = css.substr(data + 7, end - data - 7);
    while (!encoded.empty() && (encoded.back() == '"' || encoded.back() == '\\'))
        encoded.pop_back();
    const std::string png = base64Decoded(encoded);
    if (std::sscanf(css.c_str() + end + 1, "%d %d", &image.xhot, &image.yhot) != 2) return {};
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    if (loaded == nullptr) return {};
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0xFF0000, 0xFF00,
                                          0xFF, 0xFF000000);
    SDL_SetAlpha(loaded, 0, 255);
    SDL_BlitSurface(loaded, nullptr, s, nullptr);
    image.width = s->w;
    image.height = s->h;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x];
            image.pixels.push_back((p >> 24) == 0 ? 0 : p);
        }
    SDL_FreeSurface(s);
    SDL_FreeSurface(loaded);
    return image;
}

// X wins the top row: X in cells 0, 1, 2, O in 3 and 4.
constexpr int kWinningCells[] = {0, 3, 1, 4, 2};

TEST(WebEdition, MainEditionScreensAreTheNativeOnesToThePixel) {
    Pair p(Edition::Main, "index.html");
    p.startAtTheMenu();
    if (HasFatalFailure()) return;
    EXPECT_EQ(p.web.value("cursor"), "auto") << "the default pointer on the menu";
    p.press(300, 245);  // PLAYER VS PLAYER
    p.expectSameScreen("the empty match");
    int placed = 0;
    for (int cell : kWinningCells) {
        p.press(ttt_places::kCellX[cell], ttt_places::kCellY[cell]);
        ++placed;
        p.expectSameScreen("after a mark in cell " + std::to_string(cell));
        // The pointer of the player whose turn it is, from the same data and hot spot.
        // XFixes hands out 32-bit ARGB in longs, whose upper half may hold anything.
        PointerImage native = p.g.pointerImage();
        for (unsigned long& pixel : native.pixels) {
            pixel &= 0xFFFFFFFFul;
            if ((pixel >> 24) == 0) pixel = 0;
        }
        const PointerImage page = cssPointer(p.web.value("cursor"));
        EXPECT_EQ(page, native) << "the pointer after a mark in cell " << cell;
    }
    // The next press scores the won game and starts the next.
    p.press(ttt_places::kCellX[4], ttt_places::kCellY[4]);
    p.expectSameScreen("the score after the win");
    EXPECT_EQ(p.web.value("sounds"), std::to_string(placed + 1)) << "one sound per mark";
    p.press(570, 280);  // the options screen
    p.expectSameScreen("the options screen");
    EXPECT_EQ(p.web.value("misses"), "[]") << "texts that were not made at build time";
}

TEST(WebEdition, ClassicEditionScreensAreTheNativeOnesToThePixel) {
    Pair p(Edition::Classic, "classic/index.html");
    p.startAtTheMenu();
    if (HasFatalFailure()) return;
    p.press(300, 245);
    p.expectSameScreen("the empty match");
    for (int cell : kWinningCells) {
        p.press(ttt_places::kCellX[cell], ttt_places::kCellY[cell]);
        p.expectSameScreen("after a mark in cell " + std::to_string(cell));
        // The classic edition never sets a pointer of its own.
        EXPECT_EQ(p.web.value("cursor"), "auto");
    }
    p.press(ttt_places::kCellX[4], ttt_places::kCellY[4]);
    p.expectSameScreen("the score after the win");
    EXPECT_EQ(p.web.value("misses"), "[]") << "texts that were not made at build time";
}

// A missing picture leaves the same screens as natively: the X mark is drawn as nothing, and
// the game plays on.
TEST(WebEdition, AMissingPictureLeavesTheSameScreensAsNatively) {
    Pair p(Edition::Main, "index.html", TTT_WEB_SITE_WITHOUT_X, {"gfx/x.png"});
    p.startAtTheMenu();
    if (HasFatalFailure()) return;
    p.press(300, 245);
    p.expectSameScreen("the empty match");
    for (int cell : {0, 3}) {
        p.press(ttt_places::kCellX[cell], ttt_places::kCellY[cell]);
        p.expectSameScreen("after a mark in cell " + std::to_string(cell));
    }
    EXPECT_EQ(p.web.value("ended"), "false");
}

// QUIT in the match and EXIT on the menu end the program as natively; the page then says so
// and offers to start again.
TEST(WebEdition, QuitAndExitEndTheGameAndThePageSaysSo) {
    struct Case {
        const char* what;
        const char* page;
        std::vector<const char*> presses;
    };
    const Case cases[] = {
        {"QUIT in the main edition's match", "index.html", {"300 245", "570 330"}},
        {"EXIT on the main edition's menu", "index.html", {"340 325"}},
        {"EXIT on the classic edition's menu", "classic/index.html", {"340 325"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page web(c.page);
        web.ask("ready");
        EXPECT_EQ(web.value("ended"), "false");
        for (const char* at : c.presses) {
            web.ask(std::string("press ") + at);
            web.ask("frames 5");
        }
        web.ask("frames 10");
        EXPECT_EQ(web.value("ended"), "true");
    }
}

// What the site costs to fetch, how soon the game shows its first picture and what it costs
// while idle on the menu, beside the native program. Only the size is a limit: it does not
// depend on the machine. The times are reported (docs/PERFORMANCE.md has the figures).
TEST(WebEdition, SizeAndSpeedReport) {
    for (const char* dir : {"", "classic/"}) {
        SCOPED_TRACE(*dir ? "the classic edition" : "the main edition");
        std::size_t total = 0;
        for (const char* file :
             {"index.html", "texts.js", "index.js", "index.wasm", "index.data"}) {
            const std::string bytes =
                ttt_files::readFile(std::string(TTT_WEB_SITE) + "/" + dir + file);
            ASSERT_FALSE(bytes.empty()) << file;
            total += ttt_fixture::deflated(bytes).size();
        }
        std::printf("%s: %zu bytes compressed, all files\n", *dir ? "classic" : "main", total);
        EXPECT_LE(total, 250u * 1024u) << "more than 250 KB to fetch";
    }

    Page web("index.html");
    web.ask("ready");
    std::vector<double> first;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) web.ask("reload");
        first.push_back(std::stod(web.value("firstpicture")));
    }
    std::sort(first.begin(), first.end());
    std::printf("main edition, first picture after navigation (median of 5): %.0f ms\n", first[2]);
    const double webCpu = std::stod(web.value("cpu 2"));

    AssetCopy assets;
    Game g(Edition::Main, assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    const double before = g.cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const double nativeCpu = (g.cpuSeconds() - before) / 2.0;
    std::printf("idle on the menu: %.0f %% of a core in the browser, %.0f %% natively\n",
                100 * webCpu, 100 * nativeCpu);
}

}  // namespace
