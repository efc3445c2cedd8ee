// assetgen: draws the game's pictures and synthesises its sounds at build time.
//
//   assetgen ASSET_DIR ICON_DIR [TRUECOLOUR_DIR]
//
// ASSET_DIR receives gfx/ (main edition), images/ (classic edition) and sound/, laid out as the
// programs load them; ICON_DIR receives the desktop icons in the hicolor sizes and as SVG, and the
// web edition's in web/. Pictures are opaque: the game converts them without alpha, so every
// corner is painted in the colour that lies behind it on screen, and the mark pictures carry the
// board's own background.
#include <cairo-svg.h>
#include <cairo.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Rgb {
    double r, g, b;
};

Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

void makeDir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(path.c_str());
        std::exit(1);
    }
}

// The two looks: the main edition is a night-blue board with chalk lines and bright marks;
// the classic edition is ink on paper.
struct Theme {
    Rgb boardBackground;
    Rgb gridLine;
    double gridWidth;
    Rgb frame;
    Rgb cross;
    Rgb nought;
    double markWidth;
    Rgb buttonTop, buttonBottom, buttonEdge;  // side buttons
    Rgb menuTop, menuBottom, menuEdge;        // main menu buttons
    Rgb optionTop, optionBottom, optionEdge;  // option buttons (carry blue text)
    Rgb screen;                               // what lies around a button: the black display
};

Theme mainTheme() {
    Theme t;
    t.boardBackground = hex(0x1f2a44);
    t.gridLine = hex(0xe8e2d0);
    t.gridWidth = 9.0;
    t.frame = hex(0x2b3a5c);
    t.cross = hex(0xff6b6b);
    t.nought = hex(0x4ecdc4);
    t.markWidth = 9.0;
    t.buttonTop = hex(0x3d6fd6);
    t.buttonBottom = hex(0x22408a);
    t.buttonEdge = hex(0x7fa3f0);
    t.menuTop = hex(0x148f8f);
    t.menuBottom = hex(0x0a5656);
    t.menuEdge = hex(0x5cc8c8);
    t.optionTop = hex(0xf4f1ea);
    t.optionBottom = hex(0xc9cfdb);
    t.optionEdge = hex(0xffffff);
    t.screen = hex(0x000000);
    return t;
}

Theme classicTheme() {
    Theme t;
    t.boardBackground = hex(0xf3ead3);
    t.gridLine = hex(0x34302a);
    t.gridWidth = 6.0;
    t.frame = hex(0xe4d8b8);
    t.cross = hex(0xa4161a);
    t.nought = hex(0x1d3f8a);
    t.markWidth = 7.0;
    t.buttonTop = hex(0x5a5a5a);
    t.buttonBottom = hex(0x3a3a3a);
    t.buttonEdge = hex(0x8a8a8a);
    t.menuTop = hex(0x5a5a5a);
    t.menuBottom = hex(0x3a3a3a);
    t.menuEdge = hex(0x8a8a8a);
    t.optionTop = hex(0xe0e0e0);
    t.optionBottom = hex(0xb0b0b0);
    t.optionEdge = hex(0xf8f8f8);
    t.screen = hex(0x000000);
    return t;
}

const Theme kMain = mainTheme();
const Theme kClassic = classicTheme();

void setColour(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// A file that could not be written whole (a full disk, say) fails the build rather than
// leaving a truncated picture or sound behind.
void closeOrFail(std::FILE* f, const char* path) {
    const bool bad = std::ferror(f) != 0;
    if (std::fclose(f) != 0 || bad) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path);
        std::remove(path);
        std::exit(1);
    }
}

void write(cairo_surface_t* surface, const std::string& path) {
    if (cairo_surface_write_to_png(surface, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

// Where the pictures go: the asset tree, and a second tree that gets each of them in 24-bit
// colour too, for the test that the smaller palette file converts to the same surface.
struct PictureTrees {
    std::string assets;
    std::string truecolour;  // empty: none
};

// libpng reports errors by longjmp, so nothing here has a destructor to skip.
void writePalettePng(const char* path, int w, int h, const png_color* palette, int colours,
                     png_bytep* rows) {
    FILE* out = std::fopen(path, "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (out == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path);
        std::exit(1);
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, colours);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    closeOrFail(out, path);
}

// An opaque picture of 256 colours or fewer is written as an 8-bit palette PNG, which loses
// nothing and decodes in a third of the time; others as 24-bit colour.
// `relative` names the picture within each tree, as "gfx/x.png".
void writePicture(cairo_surface_t* surface, const PictureTrees& trees,
                  const std::string& relative) {
    if (!trees.truecolour.empty()) {
        makeDir(trees.truecolour);
        makeDir(trees.truecolour + "/" + relative.substr(0, relative.rfind('/')));
        write(surface, trees.truecolour + "/" + relative);
    }
    const std::string path = trees.assets + "/" + relative;
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::map<std::uint32_t, int> index;
    std::vector<std::vector<png_byte>> rows(h, std::vector<png_byte>(w));
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t rgb = row[x] & 0xFFFFFF;
            auto it = index.find(rgb);
            if (it == index.end()) {
                if (index.size() == 256) return write(surface, path);
                it = index.emplace(rgb, static_cast<int>(index.size())).first;
            }
            rows[y][x] = static_cast<png_byte>(it->second);
        }
    }
    std::vector<png_color> palette(index.size());
    for (const auto& [rgb, i] : index)
        palette[i] = {png_byte(rgb >> 16), png_byte(rgb >> 8), png_byte(rgb)};
    std::vector<png_bytep> rowPointers;
    for (auto& row : rows) rowPointers.push_back(row.data());
    writePalettePng(path.c_str(), w, h, palette.data(), static_cast<int>(palette.size()),
                    rowPointers.data());
}

struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    Canvas(int w, int h)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)),
          cr(cairo_create(surface)) {}
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The board: 470x360. The game's press zones are fixed and do not line up from row to row (the
// boundary between the first two columns is at x 150 in the top rows and at x 145 in the bottom
// one, the next at 330, 335 and 340, and the bottom row's last zone ends at x 459), so the grid
// lines are laid over every strip where they disagree, and the frame over what presses nothing:
// every pixel drawn as a cell presses that cell. Edges fall on whole pixels, so nothing between a
// cell and a line is blended.
constexpr int kGridX[2][2] = {{140, 150}, {330, 340}};  // vertical lines, [from, to)
constexpr int kGridY[2][2] = {{115, 125}, {235, 245}};  // horizontal lines, [from, to)
constexpr int kFrame = 10;                              // the frame's width on every side
constexpr int kBoardW = 470, kBoardH = 360;

void drawBoard(const Theme& t, const PictureTrees& trees, const std::string& relative) {
    Canvas c(kBoardW, kBoardH);
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    setColour(c.cr, t.frame);
    cairo_paint(c.cr);
    setColour(c.cr, t.boardBackground);
    cairo_rectangle(c.cr, kFrame, kFrame, kBoardW - 2 * kFrame, kBoardH - 2 * kFrame);
    cairo_fill(c.cr);
    setColour(c.cr, t.gridLine);
    for (const auto& x : kGridX)
        cairo_rectangle(c.cr, x[0], kFrame, x[1] - x[0], kBoardH - 2 * kFrame);
    for (const auto& y : kGridY)
        cairo_rectangle(c.cr, kFrame, y[0], kBoardW - 2 * kFrame, y[1] - y[0]);
    cairo_fill(c.cr);
    writePicture(c.surface, trees, relative);
}

void drawCross(const Theme& t, const PictureTrees& trees, const std::string& relative, int size) {
    Canvas c(size, size);
    setColour(c.cr, t.boardBackground);
    cairo_paint(c.cr);
    const double s = size;
    const double m = s * 0.2;
    setColour(c.cr, t.cross);
    cairo_set_line_width(c.cr, t.markWidth * s / 60.0);
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(c.cr, m, m);
    cairo_line_to(c.cr, s - m, s - m);
    cairo_move_to(c.cr, s - m, m);
    cairo_line_to(c.cr, m, s - m);
    cairo_stroke(c.cr);
    writePicture(c.surface, trees, relative);
}

void drawNought(const Theme& t, const PictureTrees& trees, const std::string& relative, int size) {
    Canvas c(size, size);
    setColour(c.cr, t.boardBackground);
    cairo_paint(c.cr);
    const double s = size;
    setColour(c.cr, t.nought);
    cairo_set_line_width(c.cr, t.markWidth * s / 60.0);
    cairo_arc(c.cr, s / 2, s / 2, s * 0.31, 0, 2 * M_PI);
    cairo_stroke(c.cr);
    writePicture(c.surface, trees, relative);
}

void drawButton(const Theme& t, const PictureTrees& trees, const std::string& relative, int w,
                int h, const Rgb& top, const Rgb& bottom, const Rgb& edge) {
    Canvas c(w, h);
    setColour(c.cr, t.screen);
    cairo_paint(c.cr);
    const double r = h * 0.28;
    roundedRect(c.cr, 1, 1, w - 2, h - 2, r);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(fill, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(fill, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(c.cr, fill);
    cairo_fill_preserve(c.cr);
    cairo_pattern_destroy(fill);
    setColour(c.cr, edge);
    cairo_set_line_width(c.cr, 1.5);
    cairo_stroke(c.cr);
    writePicture(c.surface, trees, relative);
}

void drawPictures(const Theme& t, const PictureTrees& trees, const std::string& dir,
                  bool withOptionButton) {
    makeDir(trees.assets + "/" + dir);
    drawBoard(t, trees, dir + "/tttboard.png");
    drawCross(t, trees, dir + "/x.png", 60);
    drawNought(t, trees, dir + "/o.png", 60);
    drawButton(t, trees, dir + "/gbutton.png", 180, 40, t.buttonTop, t.buttonBottom, t.buttonEdge);
    drawButton(t, trees, dir + "/bbutton.png", 191, 30, t.menuTop, t.menuBottom, t.menuEdge);
    if (withOptionButton)
        drawButton(t, trees, dir + "/obutton.png", 185, 30, t.optionTop, t.optionBottom,
                   t.optionEdge);
}

// The desktop icon: a small board with an X and an O, on a rounded tile of the edition's look.
void paintIcon(cairo_t* cr, const Theme& t, double s) {
    roundedRect(cr, 0.5, 0.5, s - 1, s - 1, s * 0.18);
    setColour(cr, t.boardBackground);
    cairo_fill(cr);
    setColour(cr, t.gridLine);
    cairo_set_line_width(cr, std::max(1.0, s * 0.05));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double f : {1.0 / 3, 2.0 / 3}) {
        cairo_move_to(cr, s * f, s * 0.12);
        cairo_line_to(cr, s * f, s * 0.88);
        cairo_move_to(cr, s * 0.12, s * f);
        cairo_line_to(cr, s * 0.88, s * f);
    }
    cairo_stroke(cr);
    const double cell = s / 3;
    setColour(cr, t.cross);
    cairo_set_line_width(cr, std::max(1.0, s * 0.06));
    const double m = cell * 0.28;
    cairo_move_to(cr, m, m);
    cairo_line_to(cr, cell - m, cell - m);
    cairo_move_to(cr, cell - m, m);
    cairo_line_to(cr, m, cell - m);
    cairo_move_to(cr, 2 * cell + m, 2 * cell + m);
    cairo_line_to(cr, 3 * cell - m, 3 * cell - m);
    cairo_move_to(cr, 3 * cell - m, 2 * cell + m);
    cairo_line_to(cr, 2 * cell + m, 3 * cell - m);
    cairo_stroke(cr);
    setColour(cr, t.nought);
    cairo_arc(cr, 1.5 * cell, 1.5 * cell, cell * 0.26, 0, 2 * M_PI);
    cairo_stroke(cr);
}

void drawIcon(const Theme& t, const std::string& path, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    paintIcon(cr, t, size);
    write(surface, path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// An icon on an opaque square of the tile's colour, for a launcher that shapes the square itself:
// the picture takes `share` of its side, in the middle.
void drawOpaqueIcon(const Theme& t, const std::string& path, int size, double share) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    setColour(cr, t.boardBackground);
    cairo_paint(cr);
    cairo_translate(cr, size * (1 - share) / 2, size * (1 - share) / 2);
    paintIcon(cr, t, size * share);
    write(surface, path);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// The same icon as a scalable picture, drawn on a 256-unit canvas.
void drawScalableIcon(const Theme& t, const std::string& path) {
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), 256, 256);
    cairo_t* cr = cairo_create(surface);
    paintIcon(cr, t, 256);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(),
                     cairo_status_to_string(cairo_surface_status(surface)));
        std::exit(1);
    }
    cairo_surface_destroy(surface);
}

// ---- Sounds ---------------------------------------------------------------------------------

constexpr int kRate = 22050;

void put16(std::FILE* f, std::uint16_t v) {
    std::fputc(v & 0xFF, f);
    std::fputc(v >> 8, f);
}
void put32(std::FILE* f, std::uint32_t v) {
    put16(f, v & 0xFFFF);
    put16(f, v >> 16);
}

// A mono 16-bit PCM WAV file.
void writeWav(const std::string& path, const std::vector<std::int16_t>& samples) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::perror(path.c_str());
        std::exit(1);
    }
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::fputs("RIFF", f);
    put32(f, 36 + bytes);
    std::fputs("WAVEfmt ", f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fputs("data", f);
    put32(f, bytes);
    for (std::int16_t s : samples) put16(f, static_cast<std::uint16_t>(s));
    closeOrFail(f, path.c_str());
}

// A tone gliding from f0 to f1 with a few harmonics, a 6 ms rise and a smooth decay that
// reaches exactly zero at the end, so neither end clicks.
std::vector<std::int16_t> tone(double seconds, double f0, double f1, double h2, double h3,
                               double decay) {
    const int n = static_cast<int>(seconds * kRate);
    std::vector<std::int16_t> out(n);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double u = static_cast<double>(i) / (n - 1);
        const double f = f0 * std::pow(f1 / f0, u);
        phase += 2 * M_PI * f / kRate;
        const double attack = std::min(1.0, t / 0.006);
        const double tail = 0.5 * (1 + std::cos(M_PI * u));  // 1 at the start, 0 at the end
        const double env = attack * std::exp(-decay * t) * std::sqrt(tail);
        const double v = std::sin(phase) + h2 * std::sin(2 * phase) + h3 * std::sin(3 * phase);
        out[i] = static_cast<std::int16_t>(std::lround(0.55 * 32767 * env * v / (1 + h2 + h3)));
    }
    out.front() = 0;
    out.back() = 0;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: assetgen ASSET_DIR ICON_DIR [TRUECOLOUR_DIR]\n");
        return 2;
    }
    const std::string assets = argv[1];
    const std::string icons = argv[2];
    const PictureTrees trees = {assets, argc == 4 ? argv[3] : ""};
    makeDir(assets);
    drawPictures(kMain, trees, "gfx", true);
    drawPictures(kClassic, trees, "images", false);

    makeDir(assets + "/sound");
    // X: a bright rising chirp; O: a rounder falling note. Both well under a quarter second.
    writeWav(assets + "/sound/x.wav", tone(0.14, 784, 1175, 0.35, 0.12, 14));
    writeWav(assets + "/sound/o.wav", tone(0.20, 523, 349, 0.15, 0.05, 9));

    makeDir(icons);
    // The sizes come from the build, which declares each file it expects.
    for (int size : {TTT_ICON_SIZES}) {
        const std::string dir = icons + "/" + std::to_string(size) + "x" + std::to_string(size);
        makeDir(dir);
        makeDir(dir + "/apps");
        drawIcon(kMain, dir + "/apps/tictactoe.png", size);
        drawIcon(kClassic, dir + "/apps/tictactoe-classic.png", size);
    }
    makeDir(icons + "/scalable");
    makeDir(icons + "/scalable/apps");
    drawScalableIcon(kMain, icons + "/scalable/apps/tictactoe.svg");
    drawScalableIcon(kClassic, icons + "/scalable/apps/tictactoe-classic.svg");
    // The web edition's: a home screen asks for 192 and 512 pixels, and for a maskable one.
    makeDir(icons + "/web");
    for (int size : {TTT_WEB_ICON_SIZES}) {
        const std::string name = "-" + std::to_string(size) + ".png";
        drawIcon(kMain, icons + "/web/tictactoe" + name, size);
        drawIcon(kClassic, icons + "/web/tictactoe-classic" + name, size);
    }
    // The Windows icon's sizes beside the desktop's.
    makeDir(icons + "/windows");
    for (int size : {TTT_WINDOWS_ICON_SIZES}) {
        const std::string name = "-" + std::to_string(size) + ".png";
        drawIcon(kMain, icons + "/windows/tictactoe" + name, size);
        drawIcon(kClassic, icons + "/windows/tictactoe-classic" + name, size);
    }
    // The maskable one keeps its picture inside the circle every launcher's mask leaves whole,
    // of 40 % of the side in radius: a square of 56 % of the side fits it, corners and all.
    drawOpaqueIcon(kMain, icons + "/web/tictactoe-maskable.png", 512, 0.56);
    drawOpaqueIcon(kClassic, icons + "/web/tictactoe-classic-maskable.png", 512, 0.56);
    // iOS rounds the Apple touch icon's corners itself, and shows transparent ones as black.
    drawOpaqueIcon(kMain, icons + "/web/tictactoe-apple.png", 180, 0.8);
    drawOpaqueIcon(kClassic, icons + "/web/tictactoe-classic-apple.png", 180, 0.8);
    return 0;
}
