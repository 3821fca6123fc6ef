// The round's player strip: its faces and numbers stay apart, clear of the
// pause button and the clock, for any number of players and window shape;
// with few players it keeps its designed spacing.
#include <algorithm>
#include <vector>

#include "tests/support/round_fixture.h"

namespace {

struct Box {
    float left, top, right, bottom;
    bool Meets(const Box& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
    void Add(const Box& o) {
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
};

// Window sizes of the three shapes: 4:3, 5:4 and 16:9.
struct Shape {
    const char* name;
    int width, height;
};
const Shape SHAPES[] = {{"4:3", 640, 480}, {"5:4", 1280, 1024}, {"16:9", 1280, 720}};

class StripTest : public RoundTest {
protected:
    // A round of `players` on "Epic!" (room for sixteen), seen on a window
    // of the given shape.
    void RoundOf(int players, const Shape& shape, int shop) {
        NewMatch();
        app->m_Opt[OPT_ARENA_SIZE] = SIZE_EPIC;
        app->m_Opt[OPT_SHOP] = shop;
        app->m_Opt[OPT_TIMER] = 5;  // "10 Mins": the widest clock text
        for (int s = 1; s <= players; ++s) {
            Join(s, 1 + (s - 1) % CHARACTERS);
            app->p_Profile(s)[PF_WINS] = 10;   // the widest numbers
            app->p_Profile(s)[PF_MONEY] = 99;
        }
        Build();
        app->p_FitScreen(shape.width, shape.height);
    }
    // The draw records `draw` appends to an empty list.
    template <class F>
    std::vector<const float*> Drawn(F draw) {
        app->m_DrawCount = 0;
        draw();
        std::vector<const float*> out;
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) out.push_back(app->m_DrawList + p);
        return out;
    }
    // What a record covers: a character's figure, a glyph's advance and
    // line, an icon's cell, an oval's radii, a rectangle.
    Box BoxOf(const float* r) const {
        const float x = r[DR_X], y = r[DR_Y];
        auto around = [&](float halfW, float halfH) { return Box{x - halfW, y - halfH, x + halfW, y + halfH}; };
        const int kind = int(r[DR_KIND]);
        if (kind == DRAW_OVAL) return around(r[DR_SX], r[DR_SY]);
        if (kind == int(DRAW_RECT)) return Box{x, y, x + r[DR_SX], y + r[DR_SY]};
        if (kind == app->m_FontSlot) return around(FONT_ADVANCE * r[DR_SX] / 2, FONT_LINE_HEIGHT * r[DR_SY] / 2);
        if (kind > IMG_CHR_BASE && kind <= IMG_CHR_LAST) {
            return around(PIC_CHARACTER.cellW * CHARACTER_FIGURE_SHARE * r[DR_SX] / 2, PIC_CHARACTER.cellH * r[DR_SY] / 2);
        }
        return around(PIC_ICONS.cellW * r[DR_SX] / 2, PIC_ICONS.cellH * r[DR_SY] / 2);
    }
    // One box per player: the face and the numbers (and a human's label)
    // drawn after it.
    std::vector<Box> StripGroups() {
        std::vector<Box> groups;
        for (const float* r : Drawn([&] { app->p_DrawPlayerStrip(); })) {
            const int kind = int(r[DR_KIND]);
            if (kind > IMG_CHR_BASE && kind <= IMG_CHR_LAST) {
                groups.push_back(BoxOf(r));
            } else if (!groups.empty()) {
                groups.back().Add(BoxOf(r));
            }
        }
        return groups;
    }
    // Everything the clock draws over one whole second, "10:00" included.
    Box ClockBox() {
        Box clock = {1e9f, 1e9f, -1e9f, -1e9f};
        for (int t = 36000 - TICKS_PER_SECOND; t <= 36005; ++t) {
            app->m_RoundTimer = t;
            for (const float* r : Drawn([&] { app->p_DrawClock(); })) clock.Add(BoxOf(r));
        }
        return clock;
    }
    Box PauseButtonBox() {
        const auto drawn = Drawn([&] { app->p_InGame(); });
        EXPECT_FALSE(drawn.empty());
        return drawn.empty() ? Box{} : BoxOf(drawn.front());
    }
};

TEST_F(StripTest, FacesAndNumbersStayApartAndClearOfTheClockAndThePauseButton) {
    for (const Shape& shape : SHAPES) {
        for (int players : {2, 8, 16}) {
            for (int shop : {SHOP_ON, SHOP_OFF}) {
                RoundOf(players, shape, shop);
                const std::string at = std::string(shape.name) + ", " + std::to_string(players) + " players, shop " +
                                       (shop == SHOP_ON ? "on" : "off");
                const std::vector<Box> groups = StripGroups();
                ASSERT_EQ(int(groups.size()), players) << at;
                const Box clock = ClockBox(), pause = PauseButtonBox();
                for (size_t i = 0; i < groups.size(); ++i) {
                    EXPECT_FALSE(groups[i].Meets(clock)) << at << ": player " << i << " meets the clock";
                    EXPECT_FALSE(groups[i].Meets(pause)) << at << ": player " << i << " meets the pause button";
                    for (size_t j = i + 1; j < groups.size(); ++j) {
                        EXPECT_FALSE(groups[i].Meets(groups[j])) << at << ": players " << i << " and " << j;
                    }
                }
            }
        }
    }
}

// With two to four players the strip keeps the round's designed spacing:
// half-spacing g = (width - 64) / players / 2, faces 2g apart, the first at
// width / 2 - (players g - g / 2), numbers 24 to the right at full size.
TEST_F(StripTest, TwoToFourPlayersKeepTheDesignedSpacingAndSizes) {
    for (const Shape& shape : SHAPES) {
        for (int players = 2; players <= 4; ++players) {
            RoundOf(players, shape, SHOP_ON);
            const float w = bb_Fuzebrix_jscrw;
            const int g = int((w - 64) / float(players) * 0.5f);
            int x = int(w / 2 - float(players * g - g / 2));
            const auto drawn = Drawn([&] { app->p_DrawPlayerStrip(); });
            int face = 0;
            for (size_t i = 0; i < drawn.size(); ++i) {
                const float* r = drawn[i];
                if (int(r[DR_KIND]) <= IMG_CHR_BASE || int(r[DR_KIND]) > IMG_CHR_LAST) continue;
                EXPECT_EQ(r[DR_X], float(x)) << shape.name << " " << players << " face " << face;
                EXPECT_EQ(r[DR_SX], 0.75f);
                ASSERT_LT(i + 1, drawn.size());
                const float* wins = drawn[i + 1];  // "10": its first glyph stands on the anchor
                EXPECT_EQ(wins[DR_X], float(x + 24)) << shape.name << " " << players << " face " << face;
                EXPECT_EQ(wins[DR_SX], 2.0f);
                x += 2 * g;
                ++face;
            }
            EXPECT_EQ(face, players);
        }
    }
}

}  // namespace
