// TestSupport: events, boards, pixels and captured output for the headless tests.
#include "TestSupport.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Cursor.h"
#include "GameStates.h"
#include "classic/BoardClassic.h"
#include "classic/GRoutinesClassic.h"
#include "classic/GameResourcesClassic.h"
#include "classic/GameStatesClassic.h"
#include "classic/InputClassic.h"
#include "classic/StatsClassic.h"
#include "main/CursorMain.h"
#include "main/GameStatesMain.h"

namespace ttt_test {

namespace {
// The event is cleared first, so fields not set here are zero and not leftovers from the stack.
// The state follows the type, as in events from SDL itself.
SDL_Event buttonEvent(Uint8 type, int x, int y, Uint8 button) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = type;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Uint16>(x);
    e.button.y = static_cast<Uint16>(y);
    return e;
}
}  // namespace

SDL_Event press(int x, int y, Uint8 button) {
    return buttonEvent(SDL_MOUSEBUTTONDOWN, x, y, button);
}
SDL_Event release(int x, int y, Uint8 button) {
    return buttonEvent(SDL_MOUSEBUTTONUP, x, y, button);
}
SDL_Event motion(int x, int y) {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    return e;
}
SDL_Event quitEvent() {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = SDL_QUIT;
    return e;
}
SDL_Event keyDown() {
    SDL_Event e;
    SDL_memset(&e, 0, sizeof e);
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    return e;
}

// Character i goes to row i / 3, column i % 3: character 5 lands in row 1, column 2. A string
// shorter than nine makes at() throw; characters past the ninth are ignored.
void setBoard(Board& board, const std::string& cells) {
    for (int i = 0; i < 9; ++i) {
        const char c = cells.at(i);
        board[i / 3][i % 3] = c == 'X' ? Mark::X : c == 'O' ? Mark::O : Mark::Empty;
    }
}

// Reverses setBoard, except that whatever stood for an empty cell comes back as '-'.
std::string boardText(const Board& board) {
    std::string s;
    for (int i = 0; i < 9; ++i) {
        const Mark m = board[i / 3][i % 3];
        s += m == Mark::X ? 'X' : m == Mark::O ? 'O' : '-';
    }
    return s;
}

// Returns the raw value in the surface's own format, a palette index at 8 bits, so values compare
// directly only between surfaces of like format. The point must lie inside the surface, as nothing
// checks it.
Uint32 pixel(SDL_Surface* s, int x, int y) {
    SDL_LockSurface(s);
    // Rows are pitch bytes apart, which can be more than width times pixel size because of
    // padding.
    const Uint8* p =
        static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    switch (s->format->BytesPerPixel) {
        case 1:
            v = *p;
            break;
        case 2:
            v = *reinterpret_cast<const Uint16*>(p);
            break;
        case 3:
            v = p[0] | (p[1] << 8) | (p[2] << 16);
            break;
        default:
            v = *reinterpret_cast<const Uint32*>(p);
            break;
    }
    SDL_UnlockSurface(s);
    return v;
}

// SDL_GetRGB resolves the raw value through the surface's palette or masks, which lets sameArea
// compare surfaces of different formats.
SDL_Color colourAt(SDL_Surface* s, int x, int y) {
    SDL_Color c = {0, 0, 0, 0};
    SDL_GetRGB(pixel(s, x, y), s->format, &c.r, &c.g, &c.b);
    return c;
}

bool sameColour(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

bool sameArea(SDL_Surface* a, int sx, int sy, SDL_Surface* b, int dx, int dy, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!sameColour(colourAt(a, sx + x, sy + y), colourAt(b, dx + x, dy + y))) return false;
    return true;
}

// Sizes are compared first, so sameArea never reads past the smaller surface.
bool sameSurface(SDL_Surface* a, SDL_Surface* b) {
    return a->w == b->w && a->h == b->h && sameArea(a, 0, 0, b, 0, 0, a->w, a->h);
}

// The copy is a new surface that the caller must free.
SDL_Surface* copyOf(SDL_Surface* s) {
    return SDL_ConvertSurface(s, s->format, s->flags);
}

// Reads the display's format, so a video mode must be set before the call. The alpha mask is 0, so
// the surface has no alpha channel. The caller frees it.
SDL_Surface* solid(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* display = SDL_GetVideoSurface();
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, display->format->BitsPerPixel,
                                          display->format->Rmask, display->format->Gmask,
                                          display->format->Bmask, 0);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, r, g, b));
    return s;
}

// Output still buffered is flushed before the switch, so it goes to the old target and not into
// the capture. saved_ keeps that target for text() to restore.
CapturedStream::CapturedStream(int fd) : fd_(fd) {
    char path[] = "/tmp/ttt-capture-XXXXXX";
    const int tmp = mkstemp(path);
    path_ = path;
    std::fflush(fd == 1 ? stdout : stderr);
    saved_ = dup(fd);
    dup2(tmp, fd);
    close(tmp);
}

// Restores the stream and removes the file even if the test never asked for the text.
CapturedStream::~CapturedStream() {
    text();
}

std::string CapturedStream::text() {
    if (!done_) {
        // Flushed while the stream still leads to the file; after the dup2, buffered text would go
        // to the old target and be lost to the capture.
        std::fflush(fd_ == 1 ? stdout : stderr);
        dup2(saved_, fd_);
        close(saved_);
        std::ifstream in(path_, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        text_ = ss.str();
        std::remove(path_.c_str());
        // Later calls, the destructor's included, return the stored text and leave the stream
        // alone.
        done_ = true;
    }
    return text_;
}

// Googletest's ASSERT_ macros cannot be used in constructors or destructors, so a failure is
// recorded with ADD_FAILURE and the test runs on.
WorkIn::WorkIn(const std::string& dir) {
    char buf[PATH_MAX];
    previous_ = getcwd(buf, sizeof buf);
    if (chdir(dir.c_str()) != 0) ADD_FAILURE() << "cannot enter " << dir;
}
WorkIn::~WorkIn() {
    if (chdir(previous_.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << previous_;
}

void expectRenderedAs(SDL_Surface* slot, const TextCase& c) {
    // Adds the text to each failure message below, so a failure among many cases can be placed.
    SCOPED_TRACE(c.text);
    ASSERT_NE(slot, nullptr);
    TTF_Font* font = TTF_OpenFont(kFontFile, c.points);
    ASSERT_NE(font, nullptr);
    SDL_Surface* expected = TTF_RenderText_Solid(font, c.text, SDL_Color{c.r, c.g, c.b, 0});
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(slot->w, expected->w);
    EXPECT_EQ(slot->h, expected->h);
    // Checked first because the palette read next exists only on 8-bit surfaces.
    ASSERT_EQ(slot->format->BitsPerPixel, 8);
    // Index 1 is the text colour of a solid rendering.
    const SDL_Color ink = slot->format->palette->colors[1];
    EXPECT_TRUE(sameColour(ink, SDL_Color{c.r, c.g, c.b, 0}));
    // Starting from equal sizes keeps the loops inside both surfaces. The pixels compared are
    // palette indexes, so the colour needs its own check above.
    bool samePixels = slot->w == expected->w && slot->h == expected->h;
    for (int y = 0; samePixels && y < slot->h; ++y)
        for (int x = 0; samePixels && x < slot->w; ++x)
            samePixels = pixel(slot, x, y) == pixel(expected, x, y);
    EXPECT_TRUE(samePixels);
    SDL_FreeSurface(expected);
    TTF_CloseFont(font);
}

std::string assetDir() {
    return TTT_ASSET_DIR;
}

// Only the output of this one fill is caught; standard error is back in place when the text is
// returned.
std::string initCapturingErrors(ImageTable& images, FontTable& fonts, StringTable& strings,
                                SoundTable& sounds) {
    CapturedStream err(2);
    initGameResources(images, fonts, strings, sounds);
    return err.text();
}

std::string initCapturingErrors(classic::ImageTable& images, FontTable& fonts,
                                classic::StringTable& strings) {
    CapturedStream err(2);
    initGameResources(images, fonts, strings);
    return err.text();
}

void SdlEnvironment::SetUp() {
    // The pointer routine keeps the first pointer it sees as the default; let that be SDL's own.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(TTF_Init(), 0) << SDL_GetError();
    // A small chunk: closing the dummy device waits for one chunk's time. The game's own 4096
    // is checked where its start-up is run.
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 256), 0) << SDL_GetError();
    // The device stays paused, so the mixer's thread never plays a started sound to its end:
    // a sound that a test starts is still "playing" when the test looks, however short it is
    // and however busy the machine.
    SDL_PauseAudio(1);
    ASSERT_NE(SDL_SetVideoMode(kWindowWidth, kWindowHeight, kWindowDepth, kWindowFlags), nullptr);
    GameState menu = GameState::MainMenu;
    Mark x = Mark::X;
    updateCursor(motion(1, 1), x, menu, nullptr, nullptr);
}

// Closes things in the reverse order of SetUp, with SDL last because the other two are built on
// it.
void SdlEnvironment::TearDown() {
    Mix_CloseAudio();
    TTF_Quit();
    SDL_Quit();
}

void MainTables::SetUp() {
    // Lasts only for SetUp, so the test body runs in the directory the process was in before.
    WorkIn in(assetDir());
    initGameResources(images, fonts, strings, sounds);
    ASSERT_NE(images[kDisplay], nullptr);
}

void MainTables::TearDown() {
    // With the device paused, a sound started by a test is still on its channel. Channel -1 means
    // all of them, so none is in use when cleanUp gets the sounds.
    Mix_HaltChannel(-1);
    cleanUp(images, fonts, strings, sounds);
}

}  // namespace ttt_test
