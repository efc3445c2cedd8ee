// Screenshots: plays both programs under Xvfb and saves their screens as PNG pictures for the
// README.   screenshots OUT_DIR
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Harness.h"
#include "Scenes.h"

using namespace e2e;

namespace {

// Waits for a still picture before copying it, so callers can press and save without waiting for
// the screen themselves. A picture that keeps changing ends the whole program with status 1.
void save(const Game& g, const std::string& path) {
    if (!g.settle()) {
        std::fprintf(stderr, "%s: the picture never held still\n", path.c_str());
        std::exit(1);
    }
    const std::vector<Uint32> p = g.picture();
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 680, 360);
    unsigned char* data = cairo_image_surface_get_data(s);
    // The stride counts bytes and may exceed 680 * 4, so rows are found by byte offset before the
    // cast to pixels.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 680; ++x)
            reinterpret_cast<Uint32*>(data + y * stride)[x] = p[y * 680 + x];
    // Cairo must be told that its pixels were changed directly, before it reads them again for the
    // PNG.
    cairo_surface_mark_dirty(s);
    cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    std::printf("%s\n", path.c_str());
}

void play(Game& g, std::initializer_list<int> cells) {
    for (int c : cells) g.press(kCellX[c], kCellY[c]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string out = argv[1];
    AssetCopy assets;
    {
        // The block ends this game's lifetime before the second edition starts.
        Game g(Edition::Main, assets.dir());
        if (!g.waitForWindow()) return 1;
        g.move(600, 150);
        save(g, out + "/main-menu.png");
        g.press(300, 245);
        // X holds 0, 8, 6 and 7, O holds 4, 2 and 3; the seventh mark completes 6, 7, 8, so the
        // saved match shows a counted win.
        play(g, {0, 4, 8, 2, 6, 3, 7});  // X wins on the bottom row
        play(g, {4, 0, 2});              // the next game, opened by O
        g.move(470, 40);
        save(g, out + "/main-match.png");
        g.press(570, 280);
        g.move(660, 20);
        save(g, out + "/main-options.png");
        g.requestClose();
        g.waitForExit();
    }
    {
        Game g(Edition::Classic, assets.dir());
        if (!g.waitForWindow()) return 1;
        g.move(660, 20);
        save(g, out + "/classic-menu.png");
        g.press(300, 245);
        // X has 4 and 8, O has 0 and 2: no line, so the four marks stay on the board for the
        // picture.
        play(g, {4, 0, 8, 2});
        g.move(660, 20);
        save(g, out + "/classic-match.png");
        g.requestClose();
        g.waitForExit();
    }
    return 0;
}
