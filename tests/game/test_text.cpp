// Bitmap text layout and number formatting.
#include "tests/game/game_fixture.h"

namespace {

class TextTest : public GameTest {
protected:
    TextTest() {
        app->m_FontSlot = IMG_FONT;
        app->m_ImageInfo[IMG_FONT * IMAGE_INFO_STRIDE + II_CELL_W] = FONT_ADVANCE;
        app->m_ImageInfo[IMG_FONT * IMAGE_INFO_STRIDE + II_CELL_H] = FONT_LINE_HEIGHT;
        app->p_CLS2D();
    }
    // x, y and frame of glyph record k.
    float X(int k) const { return app->m_DrawList[k * DRAW_STRIDE + DR_X]; }
    float Y(int k) const { return app->m_DrawList[k * DRAW_STRIDE + DR_Y]; }
    float Frame(int k) const { return app->m_DrawList[k * DRAW_STRIDE + DR_FRAME]; }
    int Glyphs() const { return app->m_DrawCount / DRAW_STRIDE; }
};

TEST_F(TextTest, ProportionalAdvanceWithPerLetterCorrections) {
    // "Mi" measures trunc(7) + trunc(7 + 1) = 15: right-aligned at 100 it starts at 85.
    app->p_Text(100, 50, u"Mi", ALIGN_RIGHT, ALIGN_MIDDLE);
    ASSERT_EQ(Glyphs(), 2);
    EXPECT_FLOAT_EQ(X(0), 85 + 7);      // after the leading space
    EXPECT_FLOAT_EQ(X(1), 85 + 7 + 8);  // M advances 7 + 1
    EXPECT_FLOAT_EQ(Y(0), 50);
    EXPECT_EQ(Frame(0), 'M' - 32);
    EXPECT_EQ(Frame(1), 'i' - 32);
}

TEST_F(TextTest, CentredLineAtSizeTwo) {
    app->p_SetSize(2);
    app->p_Text(320, 100, u"Start Game", ALIGN_CENTRE, ALIGN_MIDDLE);
    // Measured over the leading space and all but the last letter, doubled:
    // ' '7 S7 t6 a7 r6 t6 ' '7 G7 a7 m9 = 69 -> 138.
    const float w = 138;
    ASSERT_EQ(Glyphs(), 9);  // the space inside is not drawn
    EXPECT_FLOAT_EQ(X(0), 320 - w / 2 + 14);
    EXPECT_EQ(app->m_DrawList[DR_SX], 2);
    EXPECT_FLOAT_EQ(X(8) - X(7), 2 * (7 + 2));  // 'm' is wide
}

TEST_F(TextTest, BackslashNBreaksTheLine) {
    app->p_Text(10, 20, u"ab\\ncd\\x", ALIGN_LEFT, ALIGN_MIDDLE);
    ASSERT_EQ(Glyphs(), 6);  // a b c d \ x
    EXPECT_FLOAT_EQ(Y(0), 20);
    EXPECT_FLOAT_EQ(Y(2), 30);
    EXPECT_FLOAT_EQ(X(0), 10 + 7);        // after the leading space
    EXPECT_NEAR(X(2), 10, 1e-4);          // later lines start at the anchor itself
    EXPECT_EQ(Frame(4), '\\' - 32);
}

TEST_F(TextTest, CodeZeroAndCodesAbove159) {
    String text = u"a";
    text += char16_t(0);
    text += u"b";
    text += char16_t(200);
    text += u"c";
    app->p_Text(0, 0, text, ALIGN_LEFT, ALIGN_MIDDLE);
    ASSERT_EQ(Glyphs(), 3);
    EXPECT_FLOAT_EQ(X(1) - X(0), 7);      // code 0: no advance
    EXPECT_FLOAT_EQ(X(2) - X(1), 7 + 7);  // code 200: advance, nothing drawn
}

TEST_F(TextTest, RotatedLineRunsDownwards) {
    app->p_SetRot(90);
    app->p_Text(100, 100, u"ab", ALIGN_LEFT, ALIGN_MIDDLE);
    ASSERT_EQ(Glyphs(), 2);
    EXPECT_NEAR(X(0), 100, 1e-3);
    EXPECT_NEAR(Y(0), 107, 1e-3);
    EXPECT_NEAR(Y(1), 114, 1e-3);
    EXPECT_EQ(app->m_DrawList[DR_ROT], -90);
}

TEST_F(TextTest, EachTextFollowsTheRotationInForce) {
    // Unturned, turned, unturned again: the layout follows each change.
    const float angles[] = {0, 90, 0, -90, 90};
    for (float angle : angles) {
        app->p_CLS2D();
        app->p_SetRot(angle);
        app->p_Text(100, 100, u"ab", ALIGN_LEFT, ALIGN_MIDDLE);
        ASSERT_EQ(Glyphs(), 2) << angle;
        const float dx = X(1) - X(0), dy = Y(1) - Y(0);
        EXPECT_NEAR(dx, angle == 0 ? 7 : 0, 1e-3) << angle;
        EXPECT_NEAR(dy, angle == 0 ? 0 : angle > 0 ? 7 : -7, 1e-3) << angle;
    }
}

TEST_F(TextTest, RightAlignedNumbers) {
    struct Case {
        int value, width;
        const char16_t* pad;
        const char16_t* text;
    } cases[] = {
        {5, 2, u"0", u"05"}, {123, 2, u"0", u"23"}, {-4, 3, u"0", u"0-4"}, {7, 0, u"0", u"07"}, {42, 5, u" ", u"   42"},
    };
    for (const Case& c : cases) EXPECT_EQ(app->p_rstr(c.value, c.width, c.pad), c.text) << c.value;
    EXPECT_EQ(app->p_rstr(4200, u" "), u"       4200");
}

}  // namespace
