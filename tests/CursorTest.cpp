// The hit test, the pointer pictures and the choice of pointer.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Cursor.h"
#include "GameStates.h"
#include "Probes.h"
#include "TestSupport.h"
#include "main/CursorMain.h"
#include "main/GameStatesMain.h"

using namespace ttt_test;

namespace {

// One rectangle, one pointer position in window coordinates and whether the position counts as
// inside.
struct HitCase {
    SDL_Rect area;
    int x, y;
    bool inside;
};

// A point is inside when x < px < x + w, and likewise for y, so the edge pixels themselves are
// out. For {245, 230, 191, 30} the far edge is 245 + 191 = 436, which makes 246 to 435 the columns
// that hit. A width of 1 leaves no whole number between its edges.
TEST(CursorOverArea, StrictBoundsWideArithmeticAndEveryMouseEventAlike) {
    const HitCase cases[] = {
        {{245, 230, 191, 30}, 246, 231, true},
        {{245, 230, 191, 30}, 435, 259, true},
        {{245, 230, 191, 30}, 245, 240, false},
        {{245, 230, 191, 30}, 436, 240, false},
        {{245, 230, 191, 30}, 300, 230, false},
        {{245, 230, 191, 30}, 300, 260, false},
        {{0, 0, 480, 360}, 0, 100, false},
        {{0, 0, 480, 360}, 100, 0, false},
        {{0, 0, 480, 360}, 1, 1, true},
        {{0, 0, 480, 360}, 479, 359, true},
        {{0, 0, 480, 360}, 480, 100, false},
        {{10, 10, 1, 50}, 10, 20, false},  // w <= 1 holds nothing
        {{10, 10, 1, 50}, 11, 20, false},
        {{10, 10, 50, 1}, 20, 11, false},
        {{10, 10, 0, 0}, 10, 10, false},
        {{-10, 0, 20, 10}, 0, 5, true},
        {{-10, 0, 20, 10}, 9, 9, true},
        {{-10, 0, 20, 10}, 10, 5, false},
        {{-10, 0, 20, 10}, 5, 0, false},
        {{-10, 0, 20, 10}, 5, 10, false},
        {{32000, 0, 1000, 10}, 32767, 5, true},  // the far edge, 33000, must not wrap
        {{32000, 0, 1000, 10}, 32999, 5, true},
        {{32000, 0, 1000, 10}, 33000, 5, false},
        {{0, 32000, 10, 65535}, 5, 65000, true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "{" << c.area.x << "," << c.area.y << "," << c.area.w
                                        << "," << c.area.h << "} at " << c.x << "," << c.y);
        // Position alone decides: the button used, press or release, and plain motion must all
        // give the same answer.
        EXPECT_EQ(cursorOverArea(press(c.x, c.y), c.area), c.inside);
        EXPECT_EQ(cursorOverArea(press(c.x, c.y, SDL_BUTTON_RIGHT), c.area), c.inside);
        EXPECT_EQ(cursorOverArea(release(c.x, c.y), c.area), c.inside);
        EXPECT_EQ(cursorOverArea(motion(c.x, c.y), c.area), c.inside);
    }
}

TEST(CursorOverArea, EventsWithoutAPositionAreOutside) {
    SDL_Event key = keyDown();
    // Bytes where a mouse event keeps its position, filled to look like a point inside.
    std::memset(reinterpret_cast<Uint8*>(&key) + 4, 0x05, 4);
    EXPECT_FALSE(cursorOverArea(key, SDL_Rect{0, 0, 480, 360}));
    // This area holds every position from 0 to 59899 on both axes, so only the event's type can
    // make the answer false.
    EXPECT_FALSE(cursorOverArea(quitEvent(), SDL_Rect{-100, -100, 60000, 60000}));
}

// ---- Pointer pictures -----------------------------------------------------------------------

std::vector<const char*> imageWithRows(const std::vector<const char*>& rows) {
    // Builds an XPM picture of 37 strings: the header, three colour lines left blank, 32 pixel
    // rows at 4 to 35, and the hot spot at 36. The given rows fill it from the top, so there may
    // be at most 32; a 33rd would replace the hot spot. The result holds plain pointers, so the
    // strings passed in must outlive it.
    static const char* blank = "                                ";
    std::vector<const char*> image(37, blank);
    // Width, height, number of colours and characters per pixel, in XPM's order.
    image[0] = "    32    32        3            1";
    image[36] = "0,0                             ";
    for (std::size_t i = 0; i < rows.size(); ++i) image[4 + i] = rows[i];
    return image;
}

// The pointers are built by the library; sdl12-compat cannot build any on SDL 2's dummy video
// driver, so there these checks have nothing to look at.
class SetCursor : public ::testing::Test {
  protected:
    void SetUp() override { TTT_SKIP_WITHOUT_CURSORS(); }
};

// A row is 32 pixels at one bit each, hence four data bytes and four mask bytes.
struct RowCase {
    const char* row;
    Uint8 data[4], mask[4];
};

// X sets the data and the mask bit, a dot sets only the mask, and anything else leaves both clear.
// In "..XX" the first four pixels give data 0011 and mask 1111, so the first bytes are 0x30 and
// 0xF0. The X in the last column is the lowest bit of the fourth byte, 0x01.
TEST_F(SetCursor, BuildsDataAndMaskBytesMostSignificantBitFirst) {
    const RowCase cases[] = {
        {"XXXXXXXXXXXX       XXXX         ", {0xFF, 0xF0, 0x1E, 0x00}, {0xFF, 0xF0, 0x1E, 0x00}},
        {"XXXX               XXXX         ", {0xF0, 0x00, 0x1E, 0x00}, {0xF0, 0x00, 0x1E, 0x00}},
        {"..XX                           X", {0x30, 0x00, 0x00, 0x01}, {0xF0, 0x00, 0x00, 0x01}},
        {"                                ", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"X#o-X                           ", {0x88, 0, 0, 0}, {0x88, 0, 0, 0}},  // others: clear
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.row);
        // The row is used twice so that the step to the next row is tested too: row 1 has to begin
        // at byte 4, with no bits carried over from row 0.
        std::vector<const char*> image = imageWithRows({c.row, c.row});
        SDL_Cursor* cursor = setCursor(image.data());
        ASSERT_NE(cursor, nullptr);
        for (int row : {0, 1})
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(cursor->data[4 * row + i], c.data[i]) << "row " << row << " byte " << i;
                EXPECT_EQ(cursor->mask[4 * row + i], c.mask[i]) << "row " << row << " byte " << i;
            }
        // Rows 2 to 31 are blank, and at four bytes a row they are bytes 8 to 127.
        for (int i = 8; i < 128; ++i) EXPECT_EQ(cursor->mask[i], 0) << "byte " << i;
        SDL_FreeCursor(cursor);
    }
}

TEST_F(SetCursor, ReadsTheHotSpotXThenY) {
    std::vector<const char*> image = imageWithRows({});
    // Two different numbers, so that reading them in the wrong order would show.
    image[36] = "7,3                             ";
    SDL_Cursor* cursor = setCursor(image.data());
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->hot_x, 7);
    EXPECT_EQ(cursor->hot_y, 3);
    SDL_FreeCursor(cursor);
}

TEST_F(SetCursor, ThePlayersPointersAreThePAndOneOrTwoBars) {
    SDL_Cursor* one = setCursor(p1_xpm);
    SDL_Cursor* two = setCursor(p2_xpm);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->hot_x, 0);
    EXPECT_EQ(one->hot_y, 0);
    EXPECT_EQ(two->hot_x, 0);
    EXPECT_EQ(two->hot_y, 0);
    // Row 0 is the top of the P, twelve pixels wide, then a bar in columns 19 to 22, which is 0x1E
    // in the third byte. Player 2's second bar is the 0x1E in the fourth byte, columns 27 to 30.
    const Uint8 first[4] = {0xFF, 0xF0, 0x1E, 0x00};
    const Uint8 second[4] = {0xFF, 0xF0, 0x1E, 0x1E};
    const Uint8 stem[4] = {0xF0, 0x00, 0x1E, 0x00};
    // Row 21, the last one drawn, has only the four-pixel stem of the P left, while the bars still
    // reach down to it. Player 2's row is the same with the second bar added in byte 3.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(one->data[i], first[i]);
        EXPECT_EQ(two->data[i], second[i]);
        EXPECT_EQ(one->data[4 * 21 + i], stem[i]);
        EXPECT_EQ(two->data[4 * 21 + i], stem[i] | (i == 3 ? 0x1E : 0));
    }
    // The drawing ends with row 21, so the mask is clear from byte 88 on.
    for (int i = 4 * 22; i < 128; ++i) {
        EXPECT_EQ(one->mask[i], 0);
        EXPECT_EQ(two->mask[i], 0);
    }
    // No white pixels: the mask equals the data everywhere.
    EXPECT_EQ(std::memcmp(one->data, one->mask, 128), 0);
    // Together with the clear mask below row 21, this also proves that the data bytes there are
    // clear.
    EXPECT_EQ(std::memcmp(two->data, two->mask, 128), 0);
    SDL_FreeCursor(one);
    SDL_FreeCursor(two);
}

// ---- Choosing the pointer -------------------------------------------------------------------

class UpdateCursorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TTT_SKIP_WITHOUT_CURSORS();
        // The first call of the run captures the library's default pointer.
        GameState menu = GameState::MainMenu;
        Mark x = Mark::X;
        // The menu calls for the default pointer, so neither player's pointer is needed yet and
        // both can be null.
        updateCursor(motion(1, 1), x, menu, nullptr, nullptr);
        defaultCursor = SDL_GetCursor();
        one = setCursor(p1_xpm);
        two = setCursor(p2_xpm);
    }
    // One of the two pointers may still be the one shown. Going to the menu puts the default back
    // before they are freed.
    void TearDown() override {
        GameState menu = GameState::MainMenu;
        Mark x = Mark::X;
        updateCursor(motion(1, 1), x, menu, one, two);
        SDL_FreeCursor(one);
        SDL_FreeCursor(two);
    }
    // GoogleTest runs TearDown even after SetUp has skipped the test, so these must start as null.
    SDL_Cursor* defaultCursor = nullptr;
    SDL_Cursor* one = nullptr;
    SDL_Cursor* two = nullptr;
};

// On the match screen the board decides: strictly inside it the pointer is the player's, with an
// empty mark treated as X; on its edges, outside it, or for an event with no position, it is the
// default. The options screen gives the default even over the board, and MPlayer leaves the
// pointer as it was.
TEST_F(UpdateCursorTest, ThePointerFollowsStatePlaceAndPlayer) {
    enum Expect { Default, First, Second, Unchanged };
    const struct {
        GameState state;
        Mark mark;
        SDL_Event event;
        Expect expect;
    } cases[] = {
        {GameState::MainMenu, Mark::X, motion(100, 100), Default},
        {GameState::SPlayer, Mark::X, motion(1, 1), First},
        {GameState::SPlayer, Mark::X, motion(479, 359), First},
        {GameState::SPlayer, Mark::O, press(200, 200), Second},
        {GameState::SPlayer, Mark::O, release(200, 200, SDL_BUTTON_RIGHT), Second},
        {GameState::SPlayer, Mark::Empty, motion(200, 200), First},
        {GameState::SPlayer, Mark::X, motion(0, 100), Default},
        {GameState::SPlayer, Mark::O, motion(100, 0), Default},
        {GameState::SPlayer, Mark::X, motion(480, 100), Default},
        {GameState::SPlayer, Mark::X, keyDown(), Default},
        {GameState::Options, Mark::O, motion(200, 200), Default},
        {GameState::MPlayer, Mark::X, motion(600, 10), Unchanged},
        {GameState::MPlayer, Mark::O, motion(200, 200), Unchanged},
    };
    // Every case runs from both pointers. A call that wrongly did nothing could match the expected
    // pointer from one start but not from the other, and Unchanged is shown to keep either.
    for (SDL_Cursor* before : {one, two}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " mark " << int(c.mark)
                                            << " event " << int(c.event.type));
            SDL_SetCursor(before);
            // The call gets its own copies of the mark and state, which are compared afterwards:
            // choosing a pointer must alter neither.
            Mark mark = c.mark;
            GameState state = c.state;
            updateCursor(c.event, mark, state, one, two);
            SDL_Cursor* expected = c.expect == Default  ? defaultCursor
                                   : c.expect == First  ? one
                                   : c.expect == Second ? two
                                                        : before;
            EXPECT_EQ(SDL_GetCursor(), expected);
            EXPECT_EQ(mark, c.mark);
            EXPECT_EQ(state, c.state);
        }
    }
}

TEST_F(UpdateCursorTest, ChangeCursorShowsTheSecondOnlyForO) {
    // The order helps: Empty comes straight after O, while the second pointer is showing, so
    // getting the first one proves that the call really changed it.
    const struct {
        Mark mark;
        bool second;
    } cases[] = {{Mark::X, false}, {Mark::O, true}, {Mark::Empty, false}};
    for (const auto& c : cases) {
        Mark m = c.mark;
        changeCursor(m, one, two);
        EXPECT_EQ(SDL_GetCursor(), c.second ? two : one);
    }
}

}  // namespace
