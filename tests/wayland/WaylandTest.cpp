// Both programs in a Wayland session, natively and through XWayland, on outputs scaled by 1, 2
// and 1.5: the window's size, its pictures against the same presses under Xvfb, the players'
// pointers, the app id that docks match with the desktop entry, and the close.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "Harness.h"
#include "Places.h"
#include "Probes.h"
#include "Scenes.h"
#include "Sway.h"

namespace {

using e2e::Edition;
using ttt_places::kCellX;
using ttt_places::kCellY;
using wl::Path;

constexpr int kWidth = 680, kHeight = 360;
// Where the pointer waits while a picture is taken: in the window's bottom-right corner, where
// nothing is drawn. It stays in the window: a press soon after the pointer enters an XWayland
// window is now and then lost when the machine is busy (seen with sway 1.7). Newer sways draw
// the pointer into every picture, so the corner from there on is not compared.
constexpr int kAsideX = 674, kAsideY = 354;
bool underPointer(int x, int y) {
    return x >= kAsideX - 6 && y >= kAsideY - 6;
}

struct Case {
    Edition edition;
    Path path;
    double scale;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.edition == Edition::Main ? "main" : "classic")
        << (c.path == Path::Native ? ", native" : ", through XWayland") << ", scale " << c.scale;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    std::string scale = std::to_string(c.scale);
    scale = scale.substr(0, scale.find_last_not_of("0.") + 1);
    for (char& ch : scale)
        if (ch == '.') ch = '_';
    return e2e::editionName(c.edition) + (c.path == Path::Native ? "_Native" : "_XWayland") +
           "_Scale" + scale;
}

using e2e::Seen;
using e2e::Step;

// The presses of the test, in order; (kAsideX, kAsideY) is only a move.
std::vector<Step> steps() {
    std::vector<Step> s = {{kAsideX, kAsideY, false}, {300, 245, true}};  // PLAYER VS PLAYER
    for (int cell : {0, 4}) s.push_back({kCellX[cell], kCellY[cell], true});
    s.push_back({kCellX[7], kCellY[7], false});  // X's turn: X's pointer over the board
    s.push_back({kCellX[7], kCellY[7], true});   // O's turn, the pointer not moved
    return s;
}

std::vector<Seen> onXvfb(Edition edition, const std::string& dir) {
    e2e::Game g(edition, dir);
    if (!g.waitForWindow()) return {};
    std::vector<Seen> seen = e2e::playSteps(g, steps());
    g.requestClose();
    g.waitForExit();
    return seen;
}

// How many of the window's physical pixels differ from the Xvfb picture scaled by a whole
// `scale` (each game pixel an exact scale x scale block).
long differences(const wl::Shot& shot, const std::vector<Uint32>& game, int scale) {
    long n = 0;
    for (int y = 0; y < kHeight * scale; ++y)
        for (int x = 0; x < kWidth * scale; ++x)
            n += !underPointer(x / scale, y / scale) &&
                 shot.at(x, y) != game[static_cast<std::size_t>(y / scale) * kWidth + x / scale];
    return n;
}

// At a fractional scale the compositor filters the picture: the game pixels whose centre's
// colour is far from the Xvfb one. A pixel of a thin line blends with its neighbours, so only
// the share of far pixels tells a legible picture from a wrong one.
double farShare(const wl::Shot& shot, const std::vector<Uint32>& game, double scale) {
    long far = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (underPointer(x, y)) continue;
            const Uint32 a = shot.at(int((x + 0.5) * scale), int((y + 0.5) * scale));
            const Uint32 b = game[static_cast<std::size_t>(y) * kWidth + x];
            int d = 0;
            for (int shift : {0, 8, 16})
                d = std::max(d, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            far += d > 64;
        }
    return double(far) / (kWidth * kHeight);
}

// True when the pointer `p`, with its hot spot at game pixel (x, y), is drawn over `under` in
// `shot` at a whole `scale`: its opaque pixels in its colours, its clear ones showing the game.
// Drawn at the output's scale (sway 1.7, exactly) or at its own size; and where sway filters
// it (1.10), only the pixels amid others of one colour keep it exactly, so those are compared.
bool pointerDrawn(const wl::Shot& shot, const std::vector<Uint32>& under,
                  const e2e::PointerImage& p, int x, int y, int scale) {
    for (int size : {scale, 1}) {
        // The expected picture, in physical pixels, with a margin for the neighbourhoods.
        const int margin = 2, left = x * scale - p.xhot * size - margin,
                  top = y * scale - p.yhot * size - margin;
        const int w = p.width * size + 2 * margin, h = p.height * size + 2 * margin;
        std::vector<Uint32> want(static_cast<std::size_t>(w) * h);
        std::vector<bool> known(want.size());
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const int px = left + i, py = top + j;
                if (px < 0 || py < 0 || px >= kWidth * scale || py >= kHeight * scale) continue;
                const int cx = (i - margin) / size, cy = (j - margin) / size;
                const bool inside = i >= margin && j >= margin && cx < p.width && cy < p.height;
                // XFixes hands out 32-bit ARGB in longs, sign-extended where they are 64 bits.
                const Uint32 argb =
                    inside ? Uint32(p.pixels[static_cast<std::size_t>(cy) * p.width + cx]) : 0;
                const Uint32 alpha = argb >> 24;
                if (alpha != 0xFF && alpha != 0) continue;  // a soft edge
                const std::size_t at = static_cast<std::size_t>(j) * w + i;
                want[at] = alpha == 0xFF
                               ? argb & 0xFFFFFF
                               : under[static_cast<std::size_t>(py / scale) * kWidth + px / scale];
                known[at] = true;
            }
        int opaque = 0;
        bool same = true;
        const int r = size == 1 ? 1 : 2;  // how far a filter reaches
        for (int j = r; same && j < h - r; ++j)
            for (int i = r; same && i < w - r; ++i) {
                const std::size_t at = static_cast<std::size_t>(j) * w + i;
                bool amid = known[at];
                for (int dy = -r; amid && dy <= r; ++dy)
                    for (int dx = -r; amid && dx <= r; ++dx) {
                        const std::size_t n = static_cast<std::size_t>(j + dy) * w + i + dx;
                        amid = known[n] && want[n] == want[at];
                    }
                if (!amid) continue;
                const int cx = (i - margin) / size, cy = (j - margin) / size;
                const bool inside = i >= margin && j >= margin && cx < p.width && cy < p.height;
                if (inside &&
                    (Uint32(p.pixels[static_cast<std::size_t>(cy) * p.width + cx]) >> 24) == 0xFF)
                    ++opaque;
                same = shot.at(left + i, top + j) == want[at];
            }
        // Enough of the pointer itself compared, not only the game around it.
        if (same && opaque >= 20) return true;
    }
    return false;
}

// Asks `condition` until it holds, for at most 10 s.
bool eventually(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
        if (std::chrono::steady_clock::now() >= deadline) return false;
    return true;
}

class Session : public testing::TestWithParam<Case> {};

TEST_P(Session, PlaysAsUnderXvfb) {
    const Case c = GetParam();
    if (const std::string missing = wl::missingTools(); !missing.empty()) GTEST_SKIP() << missing;
    if (c.path == Path::Native && !ttt_probe::isSdl12Compat())
        GTEST_SKIP() << "SDL 1.2.15 has no Wayland driver: it reaches Wayland through XWayland";

    e2e::AssetCopy assets;
    const std::vector<Seen> want = onXvfb(c.edition, assets.dir());
    ASSERT_EQ(want.size(), steps().size()) << "the game did not play under Xvfb";

    wl::Compositor sway(c.scale);
    sway.share(assets.dir());
    wl::Mouse mouse(sway);
    const std::string id = c.edition == Edition::Main ? "org.noughtsandcrosses.TicTacToe"
                                                      : "org.noughtsandcrosses.TicTacToe.Classic";
    wl::Game g(sway, e2e::programPath(c.edition), assets.dir(), c.path, id);
    ASSERT_TRUE(g.waitForWindow()) << "no window with the app id " << id << "\n" << g.err();

    const bool whole = c.scale == std::floor(c.scale);
    const std::vector<Step> all = steps();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const Step& s = all[i];
        s.press ? mouse.press(s.x, s.y) : mouse.move(s.x, s.y);
        // The pointer of the player to move, drawn where the player sees it.
        const bool pointerShown = s.x != kAsideX && (want[i].kind == e2e::Pointer::Player1 ||
                                                     want[i].kind == e2e::Pointer::Player2);
        if (pointerShown && whole) {
            EXPECT_TRUE(eventually([&] {
                return pointerDrawn(sway.shot(true), want[i].picture, want[i].pointer, s.x, s.y,
                                    int(c.scale));
            })) << "the pointer of the player to move is not the one shown under Xvfb";
        }
        mouse.move(kAsideX, kAsideY);
        // At a fractional scale the window's last row and column blend with the background.
        const long slack = whole ? 0 : 1;
        const auto sized = [&](const wl::Shot& shot) {
            return std::labs(g.shownWidth(shot) - std::lround(kWidth * c.scale)) <= slack &&
                   std::labs(g.shownHeight(shot) - std::lround(kHeight * c.scale)) <= slack;
        };
        const wl::Shot shot = g.until([&](const wl::Shot& shot) {
            return !shot.pixels.empty() && sized(shot) &&
                   (whole ? differences(shot, want[i].picture, int(c.scale)) == 0
                          : farShare(shot, want[i].picture, c.scale) < 0.02);
        });
        ASSERT_FALSE(shot.pixels.empty()) << "the picture never held still";
        // 680x360 logical pixels, whatever the scale.
        EXPECT_TRUE(sized(shot)) << g.shownWidth(shot) << "x" << g.shownHeight(shot)
                                 << " physical pixels";
        if (whole)
            EXPECT_EQ(differences(shot, want[i].picture, int(c.scale)), 0)
                << "not an exact " << c.scale << "x of the Xvfb picture";
        else
            EXPECT_LT(farShare(shot, want[i].picture, c.scale), 0.02)
                << "far from the Xvfb picture";
        if (s.x == kAsideX) continue;
        if (!s.press) mouse.move(s.x, s.y);  // back where the player left it
    }

    g.close();
    const e2e::Exit e = g.waitForExit();
    EXPECT_TRUE(e.exited);
    EXPECT_EQ(e.status, 0) << g.err();
}

std::vector<Case> cases() {
    std::vector<Case> all;
    for (Edition e : {Edition::Main, Edition::Classic})
        for (Path p : {Path::Native, Path::XWayland})
            for (double s : {1.0, 2.0, 1.5}) all.push_back({e, p, s});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Wayland, Session, testing::ValuesIn(cases()), caseName);

}  // namespace
