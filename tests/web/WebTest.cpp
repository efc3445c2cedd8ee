// The web edition against the native program, screen by screen, in the same test run: the
// native program in Xvfb as the other real-window tests run it, the web page in headless
// Chromium and Firefox through tests/web/bridge.mjs, on a desktop, a phone and a tablet, both
// given the same presses (clicks, or taps on a touch screen). Every screen must be the same to
// the pixel.
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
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
    Page(const std::string& page, const std::string& engine, const std::string& view,
         const char* site = TTT_WEB_SITE, const std::string& network = "") {
        // A bridge that ended must fail the test, not end it.
        signal(SIGPIPE, SIG_IGN);
        // All that the child needs is made before the fork: it only moves its descriptors.
        std::vector<std::string> env;
        bool nodePath = false;
        for (char** e = environ; *e != nullptr; ++e) {
            nodePath = nodePath || std::strncmp(*e, "NODE_PATH=", 10) == 0;
            env.emplace_back(*e);
        }
        if (!nodePath) env.emplace_back("NODE_PATH=/usr/share/nodejs");
        env.emplace_back("TTT_AXE=" TTT_AXE);
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string args[] = {TTT_NODE, TTT_BRIDGE, site, page, engine, view, network};
        std::vector<char*> argv;
        for (const std::string& a : args)
            if (!a.empty()) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0) return;
        if (pipe2(out, O_CLOEXEC) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            execve(argv[0], argv.data(), envp.data());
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

    // The bridge's answer, a JSON line; an error fails the test, and so does no answer in 120 s
    // (the bridge holds each of its own steps to a limit, a browser's start to a minute).
    std::string ask(const std::string& command) {
        const std::string line = command + "\n";
        if (pid_ <= 0 || write(to_, line.data(), line.size()) != ssize_t(line.size())) {
            ADD_FAILURE() << "the bridge is not running";
            return "";
        }
        std::string answer;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (answer.empty() || answer.back() != '\n') {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{from_, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0) {
                ADD_FAILURE() << command << ": no answer from the bridge in 120 s";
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
    // A picture the bridge sent, 0xRRGGBB row by row: the canvas, or part of the screen.
    std::vector<Uint32> picture(int& w, int& h, const std::string& command = "picture") {
        const std::string answer = ask(command);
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
    // The text of the JSON string whose opening quote is at `at`.
    static std::string jsonStringAt(const std::string& json, std::size_t at) {
        return at == std::string::npos ? "" : jsonString(json, at);
    }
    // A number from a JSON answer: `"name":N`.
    static double number(const std::string& json, const std::string& name, std::size_t from = 0) {
        const std::size_t at = json.find("\"" + name + "\":", from);
        return at == std::string::npos ? -1 : std::stod(json.substr(at + name.size() + 3));
    }

  private:
    pid_t pid_ = -1;
    int to_ = -1, from_ = -1;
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

// ---- Where the page is played ----------------------------------------------------------------

// A browser window: its size in CSS pixels, device pixel ratio and touch screen, as the bridge
// takes it (WxH@DPR, +touch).
struct View {
    const char* name;
    const char* setting;
};
// 680x420: the game at its own size, with room below it for the page's words.
constexpr View kDesktop{"Desktop", "680x420@1"};
constexpr View kViews[] = {
    kDesktop,
    {"LargeDesktop", "1920x1080@1"},
    {"DesktopAtTwicePixels", "1280x800@2"},
    {"PhoneLandscape", "844x390@3+touch"},
    {"PhonePortrait", "390x844@3+touch"},
    {"Tablet", "1024x768@2+touch"},
    {"SmallWindow", "600x400@1"},
};
// A notched phone held sideways: the notch and the rounded corners take 47 px left and right,
// the home indicator 21 px below.
constexpr View kNotchedPhone{"NotchedPhoneSideways", "844x390@3+touch+insets=0,47,21,47"};
constexpr const char* kEngines[] = {"chromium", "firefox"};

struct Where {
    const char* engine;
    View view;
};
void PrintTo(const Where& w, std::ostream* os) {
    *os << w.engine << ", " << w.view.setting;
}
std::vector<Where> everywhere(std::initializer_list<View> views) {
    std::vector<Where> all;
    for (const char* engine : kEngines)
        for (const View& v : views) all.push_back({engine, v});
    return all;
}
std::string whereName(const testing::TestParamInfo<Where>& info) {
    std::string engine = info.param.engine;
    engine[0] = char(std::toupper(engine[0]));
    return engine + "_" + info.param.view.name;
}

// The two programs side by side, given the same presses.
struct Pair {
    // `missing`: files taken from the native program's copy of the assets, as the site was
    // built without them.
    Pair(Edition edition, const std::string& page, const Where& where,
         const char* site = TTT_WEB_SITE, const std::vector<std::string>& missing = {})
        : removed(without(assets, missing)),
          g(edition, assets.dir()),
          web(page, where.engine, where.view.setting, site) {}
    static bool without(AssetCopy& copy, const std::vector<std::string>& files) {
        for (const std::string& f : files) copy.remove(f);
        return true;
    }
    AssetCopy assets;
    bool removed;
    Game g;
    Page web;
    double scale = 1;  // CSS pixels a game pixel, once started

    void press(int x, int y) {
        g.press(x, y);
        web.ask("press " + std::to_string(x) + " " + std::to_string(y));
        // The press lands on the game's pixel (x, y) at every scale: on that very pixel where a
        // CSS pixel covers a game pixel or more, and within a CSS pixel where the game is
        // shrunk, for a browser rounds a press to a grid of its own (Firefox's taps on a phone
        // held upright land up to 0.6 CSS pixels off in a new Debian 12). The game reads it on
        // its next pass.
        web.ask("frames 3");
        const std::string landed = web.value("landed");
        double lx = -1, ly = -1;
        if (std::sscanf(landed.c_str(), "[%lf,%lf]", &lx, &ly) != 2) {
            ADD_FAILURE() << "landed: " << landed;
            return;
        }
        if (scale >= 1) {
            EXPECT_EQ(int(lx), x) << "a press at " << x << ", " << y << ": " << landed;
            EXPECT_EQ(int(ly), y) << "a press at " << x << ", " << y << ": " << landed;
        } else {
            EXPECT_NEAR(lx, x + 0.5, 1 / scale) << "a press at " << x << ", " << y;
            EXPECT_NEAR(ly, y + 0.5, 1 / scale) << "a press at " << x << ", " << y;
        }
    }
    // Both started: the page's title is the window's caption, and the menus are the same.
    void startAtTheMenu() {
        ASSERT_TRUE(g.waitForWindow());
        web.ask("ready");
        EXPECT_EQ(web.value("title"), g.caption());
        const std::string layout = web.value("layout");
        scale = Page::number(layout, "w", layout.find("\"canvas\":")) / 680;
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

constexpr const char* kOptionsWords =
    "The options, only to look at. Start again, beside the game, leads back.";
constexpr const char* kMatchWords =
    "A match for two players: X is Player 1, O is Player 2. Player 1, X, to play.";

// What the live region says once it says `words`, asked frame after frame for at most 200
// frames: the game takes the press in its next pass, and the page tells it on the frame after.
std::string saidOnce(Page& web, const std::string& words) {
    std::string said;
    for (int i = 0; i < 40 && said != words; ++i) {
        web.ask("frames 5");
        said = web.value("said");
    }
    return said;
}

// A box of the bridge's layout, the one whose object starts at `at`.
struct Box {
    double x, y, w, h;
    bool shown;
};
Box boxAt(const std::string& layout, std::size_t at) {
    return {Page::number(layout, "x", at), Page::number(layout, "y", at),
            Page::number(layout, "w", at), Page::number(layout, "h", at),
            layout.compare(layout.find("\"shown\":", at) + 8, 4, "true") == 0};
}
// The page's words, in the layout's order: status, turn, ended, whose turn, the options' note,
// offline, again.
std::vector<Box> wordsOf(const std::string& layout) {
    std::vector<Box> words;
    std::size_t at = layout.find("\"words\":");
    for (int i = 0; i < 7; ++i) words.push_back(boxAt(layout, at = layout.find("{", at + 1)));
    return words;
}
bool apart(const Box& a, const Box& b) {
    return a.x >= b.x + b.w || a.x + a.w <= b.x || a.y >= b.y + b.h || a.y + a.h <= b.y;
}

// The page fits the window as a player needs it: nothing scrolls, the game is centred at its
// own shape and fills the window's limiting side (less the band for the words), no word covers
// it, a portrait phone is told to turn, and the game's pixels stay sharp when scaled up (the
// screen shows no colour that the canvas does not hold there); shrunk, it is smoothed, so that
// no row of a letter is dropped.
void expectFits(Page& web) {
    const std::string layout = web.value("layout");
    const double window = Page::number(layout, "width"), windowH = Page::number(layout, "height");
    EXPECT_LE(Page::number(layout, "scrollWidth"), window) << layout;
    EXPECT_LE(Page::number(layout, "scrollHeight"), windowH) << layout;
    // What a notch and rounded corners leave of the window, as the browser says: all of it on
    // a screen without insets. Everything below is measured in that safe area.
    const std::size_t safeAt = layout.find("\"safe\":");
    const double left = Page::number(layout, "left", safeAt);
    const double top = Page::number(layout, "top", safeAt);
    const double width = window - left - Page::number(layout, "right", safeAt);
    const double height = windowH - top - Page::number(layout, "bottom", safeAt);
    const Box game = boxAt(layout, layout.find("\"canvas\":"));
    const double x = game.x - left, y = game.y - top, w = game.w, h = game.h;
    EXPECT_GE(x, 0) << layout;
    EXPECT_GE(y, 0) << layout;
    EXPECT_LE(x + w, width) << layout;
    EXPECT_LE(y + h, height) << layout;
    EXPECT_NEAR(w / h, 680.0 / 360.0, 0.01) << layout;
    // The band the words need, 68 px below or 150 px beside, is all the game may give up.
    const double largest = std::min(width / 680, height / 360);
    const double band = std::max(std::min(width / 680, (height - 68) / 360),
                                 std::min((width - 150) / 680, height / 360));
    EXPECT_GE(w / 680 + 0.01, std::min(largest, band)) << layout;
    // Centred on the side the band does not take.
    EXPECT_TRUE(std::abs(x + w / 2 - width / 2) <= 1 || std::abs(y + h / 2 - height / 2) <= 1)
        << layout;
    const bool shrunk = w / 680 * Page::number(layout, "ratio") < 1;
    EXPECT_NE(layout.find(shrunk ? "\"rendering\":\"auto\"" : "\"rendering\":\"pixelated\""),
              std::string::npos)
        << layout;
    const std::vector<Box> words = wordsOf(layout);
    for (int i = 0; i < 7; ++i) {
        const Box& word = words[std::size_t(i)];
        if (i == 1) {
            EXPECT_EQ(word.shown, height > width) << "the note to turn the phone: " << layout;
        }
        if (!word.shown) continue;
        const double wx = word.x - left, wy = word.y - top, ww = word.w, wh = word.h;
        EXPECT_TRUE(apart(word, game)) << "word " << i << " covers the game: " << layout;
        if (i == 6) {
            // "Start again", out of reach of a press aimed at the game's edge.
            const double gap = std::max({wx - (x + w), x - (wx + ww), wy - (y + h), y - (wy + wh)});
            EXPECT_GE(gap, 24) << "Start again " << gap << " px from the game: " << layout;
        }
        EXPECT_TRUE(wx >= 0 && wy >= 0 && wx + ww <= width + 1 && wy + wh <= height + 1)
            << "word " << i << " outside the window: " << layout;
    }
    if (shrunk) return;
    // Sharp: the title's letters as the screen shows them, against the canvas there.
    int cw = 0, ch = 0, sw = 0, sh = 0;
    const std::vector<Uint32> canvas = web.picture(cw, ch);
    const std::vector<Uint32> shot = web.picture(sw, sh, "shot 80 20 120 60");
    ASSERT_FALSE(shot.empty());
    std::set<Uint32> held;
    for (int row = 20; row < 80 && cw > 0; ++row)
        for (int col = 80; col < 200; ++col) held.insert(canvas[std::size_t(row * cw + col)]);
    std::set<Uint32> strange;
    for (Uint32 p : shot)
        if (held.count(p) == 0) strange.insert(p);
    EXPECT_LE(held.size(), 3u) << "the title's part of the canvas should hold few colours";
    EXPECT_TRUE(strange.empty()) << strange.size() << " colours on screen that the canvas does "
                                 << "not hold there (smoothed when scaled), " << held.size()
                                 << " held; shot " << sw << "x" << sh;
}

// The game and its words keep to the safe area of a notched phone held sideways, which the
// page's viewport-fit=cover leaves to it: the board's left column sat under the notch, and
// "Start again" in the right inset. Chromium alone, whose DevTools protocol emulates the
// insets; Firefox's WebDriver BiDi cannot.
TEST(SafeAreas, ANotchedPhoneSidewaysKeepsTheGameAndItsWordsInTheSafeArea) {
    for (const char* page : {"index.html", "classic/index.html"}) {
        SCOPED_TRACE(page);
        Pair p(std::string(page) == "index.html" ? Edition::Main : Edition::Classic, page,
               Where{"chromium", kNotchedPhone});
        p.startAtTheMenu();
        if (HasFatalFailure()) return;
        const std::string layout = p.web.value("layout");
        ASSERT_EQ(Page::number(layout, "left", layout.find("\"safe\":")), 47) << layout;
        expectFits(p.web);
    }
}

// ---- Playing ---------------------------------------------------------------------------------

// X wins the top row: X in cells 0, 1, 2, O in 3 and 4.
constexpr int kWinningCells[] = {0, 3, 1, 4, 2};

class MainEdition : public testing::TestWithParam<Where> {};
INSTANTIATE_TEST_SUITE_P(WebEdition, MainEdition,
                         testing::ValuesIn(everywhere({kViews[0], kViews[1], kViews[2], kViews[3],
                                                       kViews[4], kViews[5]})),
                         whereName);

TEST_P(MainEdition, FitsAndItsScreensAreTheNativeOnesToThePixel) {
    Pair p(Edition::Main, "index.html", GetParam());
    p.startAtTheMenu();
    if (HasFatalFailure()) return;
    expectFits(p.web);
    EXPECT_EQ(p.web.value("cursor"), "auto") << "the default pointer on the menu";
    p.press(300, 245);  // PLAYER VS PLAYER
    p.expectSameScreen("the empty match");
    // Whose turn it is, in words beside the game, for screens that show no pointer.
    EXPECT_EQ(p.web.value("whose"), "X to play");
    expectFits(p.web);
    // However the browser took the first press, the next one lets the sound out: a tap as
    // well as a click. Where this browser can play no sound at all, that is not checked.
    const bool audible = p.web.value("audible") == "running";
    if (audible) {
        EXPECT_EQ(p.web.value("silence"), "suspended");
    } else {
        std::printf(
            "skipped, the sound's checks: %s plays no sound on this machine (a new "
            "audio context never runs)\n",
            GetParam().engine);
    }
    int placed = 0;
    for (int cell : kWinningCells) {
        p.press(ttt_places::kCellX[cell], ttt_places::kCellY[cell]);
        ++placed;
        p.expectSameScreen("after a mark in cell " + std::to_string(cell));
        if (audible) {
            EXPECT_EQ(p.web.value("audio"), "running");
        }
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
    // The page says, in words shown beside the game, that "Start again" is the way back, and
    // the words fit as the others do.
    EXPECT_EQ(saidOnce(p.web, kOptionsWords), kOptionsWords);
    expectFits(p.web);
    EXPECT_EQ(p.web.value("misses"), "[]") << "texts that were not made at build time";
}

class ClassicEdition : public testing::TestWithParam<Where> {};
INSTANTIATE_TEST_SUITE_P(WebEdition, ClassicEdition,
                         testing::ValuesIn(everywhere({kDesktop, kViews[2], kViews[3]})),
                         whereName);

TEST_P(ClassicEdition, ScreensAreTheNativeOnesToThePixel) {
    Pair p(Edition::Classic, "classic/index.html", GetParam());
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

class InEachBrowser : public testing::TestWithParam<Where> {};
INSTANTIATE_TEST_SUITE_P(WebEdition, InEachBrowser, testing::ValuesIn(everywhere({kDesktop})),
                         whereName);

// A missing picture leaves the same screens as natively: the X mark is drawn as nothing, and
// the game plays on.
TEST_P(InEachBrowser, AMissingPictureLeavesTheSameScreensAsNatively) {
    Pair p(Edition::Main, "index.html", GetParam(), TTT_WEB_SITE_WITHOUT_X, {"gfx/x.png"});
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

// QUIT in the match and EXIT on the menu end the program as natively, with no uncaught error;
// the page then says so, and the keyboard, which the game never reads, reaches "Start again".
TEST_P(InEachBrowser, QuitAndExitEndTheGameAndThePageSaysSo) {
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
        Page web(c.page, GetParam().engine, GetParam().view.setting);
        web.ask("ready");
        EXPECT_EQ(web.value("ended"), "false");
        for (const char* at : c.presses) {
            web.ask(std::string("press ") + at);
            web.ask("frames 5");
        }
        web.ask("frames 10");
        EXPECT_EQ(web.value("ended"), "true");
        // A normal end, which no console may show as an error.
        EXPECT_EQ(web.value("errors"), "");
        // The keyboard's place goes on to "Start again", whether a press or a key ended it.
        EXPECT_EQ(web.value("focused"), "again") << "the keyboard's place after the end";
    }
}

// Without sight and without a mouse: each edition played by keyboard alone, through the
// elements the page lays over the game's buttons and cells, told by the live region, with each
// element and its state in the accessibility tree (Chromium's own; Firefox's protocol has none,
// so there the roles and names it is made of). "Start again" asks before a match is lost.
TEST_P(InEachBrowser, PlayedByKeyboardAloneAsTheTreeTellsIt) {
    struct Key {
        const char* key;
        const char* focused;  // the element focused after it (once said, where it says)
        const char* said;     // what the live region says after it, or null
    };
    const Key game[] = {
        {"Enter", "key-cell0", kMatchWords},  // on to the match's first cell
        {"Enter", "key-cell0", "X in the top left. Player 2, O, to play."},
        {"ArrowDown", "key-cell3", nullptr},
        {"Space", "key-cell3", "O in the middle left. Player 1, X, to play."},
        {"ArrowUp", "key-cell0", nullptr},
        {"ArrowRight", "key-cell1", nullptr},
        {"Enter", "key-cell1", "X in the top middle. Player 2, O, to play."},
        {"ArrowDown", "key-cell4", nullptr},
        {"Enter", "key-cell4", "O in the centre. Player 1, X, to play."},
        {"ArrowRight", "key-cell5", nullptr},
        {"ArrowRight", "key-cell5", nullptr},  // the row's end
        {"ArrowUp", "key-cell2", nullptr},
        {"Enter", "key-cell2",
         "X in the top right. X wins along the top row. The board is cleared. Score: Player 1 1, "
         "Player 2 0, ties 0. Player 2, O, opens the next game."},
    };
    for (const char* page : {"index.html", "classic/index.html"}) {
        SCOPED_TRACE(page);
        Page web(page, GetParam().engine, GetParam().view.setting);
        web.ask("ready");
        const std::string menu = web.value("tree");
        for (const char* name :
             {"button: Player vs player (player versus player)",
              "button: Player vs computer (player versus computer), not available", "button: Exit",
              "button: Start again"})
            EXPECT_NE(menu.find(name), std::string::npos) << name << " in " << menu;
        EXPECT_EQ(web.value("tab"), "key-pvp") << "the first stop of the keyboard";
        for (const Key& k : game) {
            SCOPED_TRACE(k.key);
            const std::string focused = web.value(std::string("key ") + k.key);
            if (k.said == nullptr) {
                EXPECT_EQ(focused, k.focused);
                continue;
            }
            // Where the key leaves the focus once the game has taken it.
            EXPECT_EQ(saidOnce(web, k.said), k.said);
            EXPECT_EQ(web.value("focused"), k.focused);
        }
        const std::string match = web.value("tree");
        for (const char* name : {"button: top left, empty", "button: centre, empty",
                                 "button: Main menu", "button: Quit", "button: Start again"})
            EXPECT_NE(match.find(name), std::string::npos) << name << " in " << match;
        EXPECT_NE(match.find(std::string("button: Options") +
                             (std::string(page) == "index.html" ? " | " : ", not available")),
                  std::string::npos)
            << match;
        EXPECT_EQ(web.value("whose"), "O to play");

        // A mark, so that the match is at stake; then Tab past the side buttons.
        EXPECT_EQ(web.value("key ArrowLeft"), "key-cell1");
        EXPECT_EQ(web.value("key Enter"), "key-cell1");
        EXPECT_EQ(saidOnce(web, "O in the top middle. Player 1, X, to play."),
                  "O in the top middle. Player 1, X, to play.");
        EXPECT_NE(web.value("tree").find("button: top middle, O"), std::string::npos);
        // The board is one stop: Home and End, then Tab leaves it for the side buttons.
        EXPECT_EQ(web.value("key End"), "key-cell8");
        EXPECT_EQ(web.value("key Home"), "key-cell0");
        EXPECT_EQ(web.value("key ArrowRight"), "key-cell1");
        // The classic edition's Options do nothing: no stop of the Tab key.
        std::vector<const char*> stops = {"key-menu", "key-options", "key-quit", "again"};
        if (std::string(page) != "index.html") stops.erase(stops.begin() + 1);
        for (const char* next : stops) EXPECT_EQ(web.value("tab"), next);
        EXPECT_EQ(web.value("key Enter"), "keep") << "the question, on keeping the match";
        EXPECT_EQ(web.value("dialog"), "true");
        EXPECT_EQ(web.value("key Enter"), "again");
        EXPECT_EQ(web.value("dialog"), "false");
        web.ask("frames 10");
        EXPECT_NE(web.value("tree").find("button: top middle, O"), std::string::npos)
            << "the match is kept";
        EXPECT_EQ(web.value("errors"), "");
    }
}

// The score could not be found again once the next move replaced the words that told it; a
// press on a taken cell said nothing; and after QUIT the keyboard fell to the page itself while
// the hidden status still said whose turn it was.
TEST_P(InEachBrowser, TheScoreATakenCellAndTheEndAreTold) {
    Page web("index.html", GetParam().engine, GetParam().view.setting);
    web.ask("ready");
    EXPECT_EQ(web.value("score"), "") << "a score on the menu";
    EXPECT_EQ(web.value("tab"), "key-pvp");
    web.value("key Enter");
    EXPECT_EQ(saidOnce(web, kMatchWords), kMatchWords);
    EXPECT_EQ(web.value("focused"), "key-cell0");
    EXPECT_EQ(web.value("score"), "Player 1: 0, Player 2: 0, ties: 0");
    web.value("key Enter");
    const std::string placed = "X in the top left. Player 2, O, to play.";
    EXPECT_EQ(saidOnce(web, placed), placed);
    web.value("key Enter");
    const std::string taken = "The top left is taken: X holds it.";
    EXPECT_EQ(saidOnce(web, taken), taken);
    // X wins along the top row.
    for (const char* key : {"ArrowDown", "Enter", "ArrowUp", "ArrowRight", "Enter", "ArrowDown",
                            "Enter", "ArrowUp", "ArrowRight", "Enter"}) {
        web.value(std::string("key ") + key);
        web.ask("frames 5");
    }
    for (int i = 0; i < 40 && web.value("score") != "Player 1: 1, Player 2: 0, ties: 0"; ++i)
        web.ask("frames 5");
    EXPECT_EQ(web.value("score"), "Player 1: 1, Player 2: 0, ties: 0");
    std::string focused;
    for (int i = 0; i < 15 && focused != "key-quit"; ++i) focused = web.value("tab");
    ASSERT_EQ(focused, "key-quit");
    web.value("key Enter");
    for (int i = 0; i < 40 && web.value("ended") != "true"; ++i) web.ask("frames 5");
    ASSERT_EQ(web.value("ended"), "true");
    EXPECT_EQ(web.value("focused"), "again") << "the keyboard's place after the end";
    EXPECT_EQ(web.value("said"), "") << "the turn still said";
    EXPECT_EQ(web.value("score"), "");
    EXPECT_EQ(web.value("errors"), "");
}

// Each cell pressed by keyboard alone, in turn: Home, the arrows to it, Enter.
void pressCells(Page& web, std::initializer_list<int> cells) {
    for (int cell : cells) {
        web.value("key Home");
        for (int i = 0; i < cell % 3; ++i) web.value("key ArrowRight");
        for (int i = 0; i < cell / 3; ++i) web.value("key ArrowDown");
        web.value("key Enter");
        web.ask("frames 3");
    }
}

// A win said only "X wins.": never which cell was played, along which line, nor that the board
// was cleared. Each game of a match told whole, in both editions: a fork won where the player
// pressed (two cells would have won), a full board, a column; the turn runs on across games.
TEST_P(InEachBrowser, AFinishedGameIsToldWhole) {
    struct Game {
        const char* what;
        std::initializer_list<int> cells;
        const char* told;
    };
    const Game games[] = {
        {"a fork, won where pressed",
         {0, 1, 4, 8, 6, 5, 2},
         "X in the top right. X wins along the diagonal from the top right. The board is "
         "cleared. Score: Player 1 1, Player 2 0, ties 0. Player 2, O, opens the next game."},
        {"a full board",
         {0, 1, 2, 4, 3, 5, 7, 6, 8},
         "O in the bottom right. A tie: the board is full. The board is cleared. Score: Player 1 "
         "1, Player 2 0, ties 1. Player 1, X, opens the next game."},
        {"a column",
         {0, 1, 3, 4, 6},
         "X in the bottom left. X wins along the left column. The board is cleared. Score: "
         "Player 1 2, Player 2 0, ties 1. Player 2, O, opens the next game."},
    };
    for (const char* page : {"index.html", "classic/index.html"}) {
        SCOPED_TRACE(page);
        Page web(page, GetParam().engine, GetParam().view.setting);
        web.ask("ready");
        EXPECT_EQ(web.value("tab"), "key-pvp");
        web.value("key Enter");
        ASSERT_EQ(saidOnce(web, kMatchWords), kMatchWords);
        for (const Game& g : games) {
            SCOPED_TRACE(g.what);
            pressCells(web, g.cells);
            EXPECT_EQ(saidOnce(web, g.told), g.told);
            EXPECT_NE(web.value("tree").find("button: bottom left, empty"), std::string::npos);
        }
        EXPECT_EQ(web.value("errors"), "");
    }
}

// Two Enters within one frame on "Player vs player" placed an X nobody chose (the second press
// landed on the match the first one opened), and a key and a click within one frame were told
// in the wrong order. Each key's press waits for the game to take the one before, and is
// dropped once its button is no longer shown; marks are told in the order they were placed.
TEST_P(InEachBrowser, PressesFollowWhatIsShown) {
    for (const char* page : {"index.html", "classic/index.html"}) {
        SCOPED_TRACE(page);
        Page web(page, GetParam().engine, GetParam().view.setting);
        web.ask("ready");
        ASSERT_EQ(web.value("tab"), "key-pvp");
        web.value("together Enter Enter");
        EXPECT_EQ(saidOnce(web, kMatchWords), kMatchWords);
        web.ask("frames 20");
        const std::string tree = web.value("tree");
        std::size_t empty = 0;
        for (std::size_t at = 0; (at = tree.find(", empty", at)) != std::string::npos; ++at)
            ++empty;
        EXPECT_EQ(empty, 9u) << "a mark nobody chose: " << tree;
        EXPECT_EQ(web.value("focused"), "key-cell0");
        // Enter on the top left, and a click on the top right, in one task.
        web.value("together Enter " + std::to_string(ttt_places::kCellX[2]) + "," +
                  std::to_string(ttt_places::kCellY[2]));
        const std::string both = "X in the top left. O in the top right. Player 1, X, to play.";
        EXPECT_EQ(saidOnce(web, both), both);
        EXPECT_EQ(web.value("whose"), "X to play");
        EXPECT_EQ(web.value("errors"), "");
    }
}

// The focus ring, a yellow line, vanished on the artwork: on the classic board's cells it had
// a contrast of 1.01 against the picture beneath. Now two tones, light within and dark around:
// at every point of its edge the screen changes by 3:1 at least, on each button and cell of
// both editions, in forced colours too, and on a phone.
TEST(WebPage, TheFocusRingStandsOutOnEveryButtonAndCell) {
    // Headless Firefox gives its window no focus, so that no element there matches :focus.
    for (const char* view : {"680x420@1", "680x420@1+forced", "390x844@3+touch"}) {
        for (const char* page : {"index.html", "classic/index.html"}) {
            SCOPED_TRACE(std::string(page) + " at " + view);
            Page web(page, "chromium", view);
            web.ask("ready");
            EXPECT_EQ(web.value("tab"), "key-pvp");
            // The game's black stays black: a high-contrast theme made it the theme's white.
            int w = 0, h = 0;
            for (Uint32 p : web.picture(w, h, "shot 2 150 6 6"))
                ASSERT_EQ(p, 0u) << "the menu's background at " << view;
            std::vector<std::string> ids = {"key-pvp", "key-exit"};
            for (int round = 0; round < 2; ++round) {
                for (const std::string& id : ids) {
                    const std::string ring = web.value("ring " + id);
                    std::cout << "ring " << view << " " << page << " " << id << " " << ring << "\n";
                    EXPECT_EQ(Page::number(ring, "under3"), 0) << id << ": " << ring;
                    EXPECT_GE(Page::number(ring, "min"), 3) << id << ": " << ring;
                }
                // On to the match, a mark in it.
                web.value("key Home");
                web.ask("press 300 245");
                web.ask("frames 10");
                web.ask("press " + std::to_string(ttt_places::kCellX[4]) + " " +
                        std::to_string(ttt_places::kCellY[4]));
                web.ask("frames 10");
                ids = {"key-menu", "key-quit"};
                if (std::string(page) == "index.html") ids.push_back("key-options");
                for (int c = 0; c < 9; ++c) ids.push_back("key-cell" + std::to_string(c));
            }
        }
    }
}

// The band below the game was 68 px high whatever its words: at 320 CSS px and with WCAG's
// text spacing the options' note and the ended page's line lay over the game. It grows with its
// words: on each screen none covers the game, and none is cut off.
TEST_P(InEachBrowser, TheBandGrowsWithItsWords) {
    struct Case {
        const char* what;
        const char* view;
        bool spaced;
    };
    const Case cases[] = {
        {"320 CSS px wide, 400 % of 1280x1024", "320x256@4", false},
        {"a small phone upright", "320x568@2+touch", false},
        {"640x360 with WCAG's text spacing", "640x360@1", true},
    };
    auto expectClear = [](Page& web, const std::string& screen) {
        SCOPED_TRACE(screen);
        const std::string layout = web.value("layout");
        EXPECT_NE(layout.find("\"clipped\":[]"), std::string::npos) << layout;
        const Box canvas = boxAt(layout, layout.find("\"canvas\":"));
        const double width = Page::number(layout, "width");
        const std::vector<Box> words = wordsOf(layout);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const Box& word = words[i];
            if (!word.shown || word.w == 0 || word.h == 0) continue;
            EXPECT_TRUE(apart(word, canvas)) << "word " << i << " covers the game: " << layout;
            EXPECT_TRUE(word.x >= 0 && word.x + word.w <= width + 1)
                << "word " << i << ": " << layout;
        }
        // What the band holds stays within it.
        const Box band = boxAt(layout, layout.find("\"band\":"));
        const Box side = boxAt(layout, layout.find("\"side\":"));
        EXPECT_GE(band.y + 1, side.y) << layout;
        EXPECT_LE(band.y + band.h, side.y + side.h + 1) << layout;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Page web("index.html", GetParam().engine, c.view);
        web.ask("ready");
        if (c.spaced) web.ask("spacing");
        web.ask("frames 5");
        expectClear(web, "the menu");
        web.ask("press 300 245");
        web.ask("frames 10");
        expectClear(web, "the match");
        web.ask("press 570 280");
        web.ask("frames 10");
        expectClear(web, "the options");
        web.ask("reload");
        if (c.spaced) web.ask("spacing");
        web.ask("press 340 325");
        for (int i = 0; i < 40 && web.value("ended") != "true"; ++i) web.ask("frames 5");
        web.ask("frames 5");
        expectClear(web, "the ended page");
    }
}

// axe-core found no main landmark, no heading, content outside the page's regions on every
// screen, and the phone menu's targets too small and too close. Every screen of both editions
// at a desktop's and a phone's size: no violation of WCAG 2.2 A and AA nor of axe's best
// practices.
class EveryScreen : public testing::TestWithParam<Where> {};
INSTANTIATE_TEST_SUITE_P(WebEdition, EveryScreen,
                         testing::ValuesIn(everywhere({kDesktop, kViews[4]})), whereName);
TEST_P(EveryScreen, HasNoViolationThatAxeFinds) {
    ASSERT_EQ(access(TTT_AXE, R_OK), 0) << TTT_AXE << " is missing: scripts/setup --tests "
                                        << "installs axe-core";
    for (const char* page : {"index.html", "classic/index.html"}) {
        SCOPED_TRACE(page);
        const bool main = std::string(page) == "index.html";
        Page web(page, GetParam().engine, GetParam().view.setting);
        web.ask("ready");
        auto expectClean = [&](const std::string& screen) {
            const std::string found = web.value("axe");
            std::cout << "axe " << GetParam().engine << " " << GetParam().view.setting << " "
                      << page << " " << screen << ": " << (found.empty() ? "none" : found) << "\n";
            EXPECT_EQ(found, "") << screen;
        };
        expectClean("the menu");
        web.ask("press 300 245");
        web.ask("frames 10");
        web.ask("press " + std::to_string(ttt_places::kCellX[4]) + " " +
                std::to_string(ttt_places::kCellY[4]));
        web.ask("frames 10");
        expectClean("the match");
        std::string focused;
        for (int i = 0; i < 20 && focused != "again"; ++i) focused = web.value("tab");
        ASSERT_EQ(focused, "again");
        EXPECT_EQ(web.value("key Enter"), "keep");
        expectClean("the question before starting again");
        EXPECT_EQ(web.value("key Enter"), "again");
        if (main) {
            web.ask("press 570 280");
            web.ask("frames 10");
            expectClean("the options");
            web.ask("reload");
        } else {
            web.ask("press 570 230");
            web.ask("frames 10");
        }
        web.ask("press 340 325");
        for (int i = 0; i < 40 && web.value("ended") != "true"; ++i) web.ask("frames 5");
        expectClean("the ended page");
    }
}

// The first visit asks for the game's code and files at once, beside its scripts rather than
// after them (preload hints), and fetches each once: the game takes what was preloaded.
TEST_P(InEachBrowser, TheGameIsFetchedAtOnceAndOnce) {
    Page web("index.html", GetParam().engine, GetParam().view.setting);
    web.ask("ready");
    const std::string fetches = web.value("fetches");
    std::map<std::string, std::vector<double>> seen;  // name: start, end of each fetch
    std::istringstream entries(fetches);
    for (std::string entry; std::getline(entries, entry, '|');) {
        std::istringstream fields(entry);
        std::string name;
        double start = 0, end = 0;
        if (fields >> name >> start >> end) seen[name].insert(seen[name].end(), {start, end});
    }
    ASSERT_EQ(seen["index.js"].size(), 2u) << fetches;
    for (const char* name : {"index.wasm", "index.data"}) {
        ASSERT_EQ(seen[name].size(), 2u) << name << " fetched other than once: " << fetches;
        EXPECT_LT(seen[name][0], seen["index.js"][1])
            << name << " asked for only after index.js arrived: " << fetches;
    }
}

// A first visit costs little more than its first picture: the service worker keeps the files
// the page fetched as the page hands them over, fetches only the rest, and the other edition
// only once it is opened; then the page says that the game plays offline. So whatever the
// browser's cache holds: with it, without it (where the worker fetched the whole site again,
// 3.07 times the page's bytes), and from a host that sends no validators.
TEST_P(InEachBrowser, AFirstVisitSendsLittleMoreThanItsFirstPicture) {
    for (const char* how : {"", "+nocache", "+plainhost"}) {
        SCOPED_TRACE(std::string("cache and host: ") + how);
        Page web("index.html", GetParam().engine, std::string(GetParam().view.setting) + how);
        web.ask("ready");
        EXPECT_EQ(web.value("playsoffline"), "true");
        web.ask("kept");
        // What the page fetched for itself, against all the server sent, the worker's share too.
        const double page = std::stod(web.value("pagebytes"));
        const double all = std::stod(web.value("wire"));
        std::cout << "first visit " << GetParam().engine << how << ": " << page
                  << " bytes for the page, " << all << " sent in all\n";
        EXPECT_GT(page, 0);
        EXPECT_LE(all, 1.1 * page) << page << " bytes for the page, " << all << " sent in all";
    }
}

// "Ready to play offline." was said on every load, after "The main menu.": now only on the visit
// that keeps the site, and on the first opening of the other edition, which keeps its files.
TEST_P(InEachBrowser, ReadyToPlayOfflineIsSaidOnlyWhenTheSiteIsFirstKept) {
    Page web("index.html", GetParam().engine, GetParam().view.setting);
    web.ask("ready");
    EXPECT_EQ(web.value("playsoffline"), "true") << "the first visit";
    web.ask("kept");
    web.ask("reload");
    EXPECT_EQ(web.value("playsoffline 120"), "false") << "said again on a later visit";
}

// At rest: a hidden page's game waits at its flip with its sound suspended, and goes on, the
// match as it was, when the page is shown; the screen is held on during a match alone. A
// visible idle match makes no new text surfaces: each text is made once.
TEST_P(InEachBrowser, AtRestAHiddenPageWaitsAndAnIdleOneMakesNothing) {
    Page web("index.html", GetParam().engine, GetParam().view.setting);
    web.ask("ready");
    EXPECT_EQ(web.value("awake"), "false") << "not on the menu";
    web.ask("press 300 245");
    EXPECT_NE(saidOnce(web, kMatchWords), "") << "no match";
    web.ask("press 75 60");
    EXPECT_EQ(saidOnce(web, "X in the top left. Player 2, O, to play."),
              "X in the top left. Player 2, O, to play.");
    const bool sound = web.value("audio") == "running";
    web.ask("frames 5");
    const std::string made = web.value("made");
    web.ask("frames 30");
    EXPECT_EQ(web.value("made"), made) << "texts made again in an idle match";
    EXPECT_EQ(web.value("awake"), "true") << "the screen held on in a match";

    ASSERT_EQ(web.value("hide"), "hidden");
    const std::string flips = web.value("flips");
    web.ask("cpu 1");  // a second of rest
    EXPECT_EQ(web.value("flips"), flips) << "the game's loop ran in a hidden page";
    if (sound) {
        EXPECT_EQ(web.value("audio"), "suspended");
    }
    EXPECT_EQ(web.value("awake"), "false");

    ASSERT_EQ(web.value("show"), "visible");
    web.ask("frames 5");
    EXPECT_NE(web.value("flips"), flips) << "the game did not go on";
    if (sound) {
        EXPECT_EQ(web.value("audio"), "running");
    }
    EXPECT_EQ(web.value("awake"), "true");
    EXPECT_NE(web.value("tree").find("button: top left, X"), std::string::npos);
    web.ask("press 570 230");  // MAIN MENU
    EXPECT_EQ(saidOnce(web, "The main menu."), "The main menu.");
    EXPECT_EQ(web.value("awake"), "false") << "the lock goes with the match";
    EXPECT_EQ(web.value("errors"), "");
}

// A player who leaves the page and comes back finds the same match: the page is kept whole in
// the browser's back/forward cache.
TEST_P(InEachBrowser, BackAndForwardReturnToTheSameMatch) {
    Pair p(Edition::Main, "index.html", GetParam());
    p.startAtTheMenu();
    if (HasFatalFailure()) return;
    p.press(300, 245);
    p.press(ttt_places::kCellX[0], ttt_places::kCellY[0]);
    p.expectSameScreen("a mark placed");
    p.web.ask("away");
    EXPECT_EQ(p.web.value("history -1"), "true") << "back: the same document";
    p.expectSameScreen("back in the match");
    EXPECT_EQ(p.web.value("history 1"), "null") << "forward: the other page again";
    EXPECT_EQ(p.web.value("history -1"), "true") << "and back once more";
    p.press(ttt_places::kCellX[4], ttt_places::kCellY[4]);
    p.expectSameScreen("the match goes on");
}

// After a first visit the service worker has kept the site: with the server gone, the page
// loads again and plays.
TEST_P(InEachBrowser, PlaysOfflineAfterAFirstVisit) {
    Pair p(Edition::Main, "index.html", GetParam());
    p.startAtTheMenu();
    if (HasFatalFailure()) return;
    if (std::string(GetParam().engine) == "chromium") {
        EXPECT_EQ(p.web.value("installable"), "[]") << "what keeps it from being installed";
    }
    EXPECT_EQ(p.web.value("playsoffline"), "true") << "the page says it plays offline";
    p.web.ask("offline");
    EXPECT_EQ(p.web.value("served"), "false") << "the server is gone";
    p.expectSameScreen("the menu, loaded offline");
    p.press(300, 245);
    p.press(ttt_places::kCellX[0], ttt_places::kCellY[0]);
    p.expectSameScreen("a mark placed offline");
}

// `argv` run to its end; its exit status.
int run(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = -1;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A new build of the site replaces the one kept for offline play at the next visit: the first
// visit after it still gets the kept page, while the service worker fetches the new files; the
// one after gets the new page.
TEST_P(InEachBrowser, ANewBuildReplacesTheKeptSiteAtTheNextVisit) {
    ttt_files::TempDir copy("web-site");
    ASSERT_EQ(run({"cp", "-R", std::string(TTT_WEB_SITE) + "/.", copy.path()}), 0);
    Page web("index.html", GetParam().engine, GetParam().view.setting, copy.path().c_str());
    web.ask("ready");
    const std::string kept = web.value("kept");
    ASSERT_EQ(std::count(kept.begin(), kept.end(), ','), 0) << "one cache: " << kept;
    const std::string name = Page::jsonStringAt(kept, kept.find('"'));

    const std::string word = "ttt-the-next-build";
    std::string page = ttt_files::readFile(copy.path("index.html"));
    const std::size_t end = page.rfind("</body>");
    ASSERT_NE(end, std::string::npos);
    ttt_files::writeFile(copy.path("index.html"), page.insert(end, "<!-- " + word + " -->\n"));
    ASSERT_EQ(run({TTT_CMAKE, "-DSITE=" + copy.path(), "-DWORKER=" TTT_WEB_SOURCE "/sw.js", "-P",
                   TTT_WEB_SOURCE "/site.cmake"}),
              0);
    web.ask("reload");
    EXPECT_EQ(web.value("contains " + word), "false") << "the kept page, first";
    const std::string next = web.value("replaced " + name);
    EXPECT_NE(next, name);
    web.ask("reload");
    EXPECT_EQ(web.value("contains " + word), "true") << "the new page, next";
}

// A game that cannot start says so, and offers to start again: here its WebAssembly is broken.
TEST_P(InEachBrowser, AGameThatCannotStartSaysSo) {
    ttt_files::TempDir copy("web-site");
    ASSERT_EQ(run({"cp", "-R", std::string(TTT_WEB_SITE) + "/.", copy.path()}), 0);
    ttt_files::writeFile(copy.path("index.wasm"), "not WebAssembly");
    std::remove(copy.path("index.wasm.gz").c_str());
    Page web("index.html", GetParam().engine, GetParam().view.setting, copy.path().c_str());
    std::string status;
    for (int i = 0; i < 100 && status.find("stopped") == std::string::npos; ++i) {
        web.ask("frames 6");
        status = web.value("status");
    }
    EXPECT_EQ(status.rfind("The game stopped (", 0), 0u) << status;
    EXPECT_NE(status.find("Start it again to play."), std::string::npos) << status;
    const std::string layout = web.value("layout");
    const std::size_t again = layout.rfind("\"shown\":");
    EXPECT_EQ(layout.compare(again + 8, 4, "true"), 0) << "Start again: " << layout;
}

// On a slow network the game's pictures and sounds are still arriving when a broken game has
// stopped: their download's progress must not put "Loading the game…" back over the stop's
// words (seen in about one start in ten on the loopback, where the pictures came just after).
TEST(WebPage, AStoppedGameStaysStoppedWhileItsFilesStillArrive) {
    ttt_files::TempDir copy("web-site");
    ASSERT_EQ(run({"cp", "-R", std::string(TTT_WEB_SITE) + "/.", copy.path()}), 0);
    // The game's script is missing: the game stops at once, while its pictures are still on
    // their way on a slow network, telling their progress.
    std::remove(copy.path("index.js").c_str());
    std::remove(copy.path("index.js.gz").c_str());
    Page web("index.html", "chromium", kDesktop.setting, copy.path().c_str(), "100/100");
    std::string status;
    for (int i = 0; i < 200 && status.find("stopped") == std::string::npos; ++i) {
        web.ask("frames 6");
        status = web.value("status");
    }
    ASSERT_EQ(status.rfind("The game stopped (", 0), 0u) << status;
    ASSERT_EQ(web.value("arrived index.data"), "false") << "the pictures came before the stop";
    for (int i = 0; i < 500 && web.value("arrived index.data") != "true"; ++i) web.ask("frames 6");
    ASSERT_EQ(web.value("arrived index.data"), "true");
    web.ask("frames 6");
    status = web.value("status");
    EXPECT_EQ(status.rfind("The game stopped (", 0), 0u) << status;
}

// The server sends what the build compressed, with each file's type, and nothing outside the
// site.
TEST(WebServer, SendsCompressedFilesWithTheirTypes) {
    // The site in a directory of its own, beside a file of the builder's that a link inside the
    // site leads to, with a folder that has no page of its own.
    ttt_files::TempDir top("web-server");
    const std::string site = top.path("site");
    ASSERT_EQ(run({"cp", "-R", TTT_WEB_SITE, site}), 0);
    ttt_files::writeFile(top.path("private"), "the builder's own\n");
    ASSERT_EQ(symlink(top.path("private").c_str(), (site + "/outside").c_str()), 0);
    ASSERT_EQ(mkdir((site + "/empty").c_str(), 0755), 0);
    Page web("index.html", "chromium", kDesktop.setting, site.c_str());
    web.ask("ready");
    struct Case {
        const char* path;
        const char* type;
    };
    const Case cases[] = {
        {"index.wasm", "application/wasm"},
        {"index.data", "application/octet-stream"},
        {"texts.js", "text/javascript; charset=utf-8"},
        {"classic/index.html", "text/html; charset=utf-8"},
        {"manifest.webmanifest", "application/manifest+json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string file = ttt_files::readFile(site + "/" + c.path);
        const std::string gzip = web.value(std::string("fetched gzip /") + c.path);
        EXPECT_NE(gzip.find("\"status\":200"), std::string::npos) << gzip;
        EXPECT_NE(gzip.find(std::string("\"type\":\"") + c.type + "\""), std::string::npos) << gzip;
        EXPECT_NE(gzip.find("\"encoding\":\"gzip\""), std::string::npos) << gzip;
        EXPECT_LT(Page::number(gzip, "sent"), double(file.size())) << gzip;
        EXPECT_EQ(Page::number(gzip, "size"), double(file.size())) << "unpacked: " << gzip;
        const std::string plain = web.value(std::string("fetched identity /") + c.path);
        EXPECT_NE(plain.find("\"encoding\":null"), std::string::npos) << plain;
        EXPECT_EQ(Page::number(plain, "sent"), double(file.size())) << plain;
    }
    // Nothing outside the site, through a link or a path that climbs, and no folder listed.
    for (const char* refused : {"/outside", "/../private", "/%2e%2e/private", "/empty/"}) {
        const std::string answer = web.value(std::string("fetched gzip ") + refused);
        EXPECT_NE(answer.find("\"status\":404"), std::string::npos) << refused << ": " << answer;
    }
    // A folder's address without its slash is sent on to the folder, as static hosts do.
    const std::string folder = web.value("fetched gzip /classic");
    EXPECT_NE(folder.find("\"status\":301"), std::string::npos) << folder;
}

// What the site costs to fetch, how soon the game shows its first picture on the loopback and
// on a slow network, and what it costs while idle on the menu in all the browser's processes,
// beside the native program. Only the size is a limit: it does not depend on the machine. The
// times are reported (docs/PERFORMANCE.md has the figures; bench/web-report adds Lighthouse's).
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

    for (const char* engine : kEngines) {
        Page web("index.html", engine, kDesktop.setting);
        web.ask("ready");
        std::printf("%s: %s bytes sent for the main edition's first visit\n", engine,
                    web.value("sent").c_str());
        std::vector<double> first;
        for (int i = 0; i < 5; ++i) {
            if (i > 0) web.ask("reload");
            first.push_back(std::stod(web.value("firstpicture")));
        }
        std::sort(first.begin(), first.end());
        std::printf("%s: main edition, first picture after navigation (median of 5): %.0f ms\n",
                    engine, first[2]);
        // A press where the menu has nothing lets the sound out, as a match's first does.
        web.ask("press 50 50");
        web.ask("frames 120");
        std::printf("%s: idle on the menu, all the browser's processes: %.1f %% of a core\n",
                    engine, 100 * std::stod(web.value("cpu 3")));
        web.ask("press 300 245");
        web.ask("press 75 60");  // a mark, and with it the first sound
        web.ask("frames 360");   // the sound and the browser's audio output done with it
        std::printf("%s: idle in a match, after a sound: %.1f %% of a core\n", engine,
                    100 * std::stod(web.value("cpu 3")));
        web.ask("hide");
        web.ask("cpu 1");
        std::printf("%s: the same page hidden: %.1f %% of a core\n", engine,
                    100 * std::stod(web.value("cpu 3")));
        web.ask("show");
        Page empty("away.html", engine, kDesktop.setting);
        empty.ask("cpu 2");
        std::printf("%s: an empty page, for comparison: %.1f %% of a core\n", engine,
                    100 * std::stod(empty.value("cpu 3")));
    }
    {
        Page web("index.html", "chromium", kDesktop.setting, TTT_WEB_SITE, "400/400");
        web.ask("ready");
        std::printf("chromium: first picture at 400 kbit/s and 400 ms, first visit: %.0f ms\n",
                    std::stod(web.value("firstpicture")));
    }

    AssetCopy assets;
    Game g(Edition::Main, assets.dir());
    ASSERT_TRUE(g.waitForWindow());
    const double before = g.cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::printf("idle on the menu natively: %.0f %% of a core\n",
                100 * (g.cpuSeconds() - before) / 2.0);
}

// An unchanged frame is not painted again: idle on the menu, frames go by and nothing is drawn;
// a press that changes the screen is drawn at once.
TEST_P(InEachBrowser, AnUnchangedFrameIsNotPaintedAgain) {
    Page web("index.html", GetParam().engine, GetParam().view.setting);
    web.ask("ready");
    const int before = std::stoi(web.value("painted"));
    web.ask("frames 30");
    EXPECT_EQ(std::stoi(web.value("painted")), before) << "frames painted on the idle menu";
    web.ask("press 300 245");
    web.ask("frames 5");
    const int after = std::stoi(web.value("painted"));
    EXPECT_GT(after, before) << "the match was never painted";
    web.ask("frames 30");
    EXPECT_EQ(std::stoi(web.value("painted")), after) << "frames painted in the idle match";
}

}  // namespace
