// The round tick around the cells and players: layout, the round clock with
// its beeps and sudden death, the HUD, the end of the round, READY! and the
// tune rotation.
#include <cmath>
#include <string>

#include "game/sound/game_sound.h"
#include "tests/support/round_fixture.h"

namespace {

// Reads a round through what it leaves behind: text from the draw list and sounds from the channel
// counter. The other helpers set up rounds in which a test decides who dies and when.
class FlowTest : public RoundTest {
protected:
    // The glyph frames of text drawn with the font near (x, y), left to right
    // (only at the given draw size, when one is given).
    std::string GlyphsNear(float x, float y, float reach, float size = 0) {
        std::string s;
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
            const float* r = app->m_DrawList + p;
            // Glyphs are taken in the order of the draw list without sorting, so the text reads
            // correctly only because it is drawn from left to right.
            if (r[DR_KIND] != float(app->m_FontSlot)) continue;
            if (std::fabs(r[DR_X] - x) > reach || std::fabs(r[DR_Y] - y) > 8) continue;
            if (size > 0 && r[DR_SX] != size) continue;
            s += char(int(r[DR_FRAME]) + FONT_FIRST_CHAR);
        }
        return s;
    }
    int SoundsDuring(int ticks) {
        int n = 0;
        for (int t = 0; t < ticks; ++t) {
            const int before = app->m_SfxChannel;
            Play();
            // The channel moves on by one for each sound and wraps round, so a step from the last
            // channel to 0 still counts as 1. A tick with exactly SFX_CHANNELS sounds would count
            // as none.
            n += (app->m_SfxChannel - before + SFX_CHANNELS) % SFX_CHANNELS;
        }
        return n;
    }
    // Sets the state directly, with no flame or bomb, so the tick of the death is exact. The row
    // still counts as alive for 30 ticks.
    void Kill(int row) { Player(row)[P_STATE] = PSTATE_DYING; }
    // Hard blocks on the four sides of a cell: a CPU player there has
    // nowhere to go and no escape for a bomb.
    void WallIn(int x, int y) {
        // The step of 2 skips 0, so the cell itself stays as it was.
        for (int d = -1; d <= 1; d += 2) {
            Cell(x + d, y)[C_KIND] = CELL_HARD;
            Cell(x, y + d)[C_KIND] = CELL_HARD;
        }
    }
    // The players stay apart and nothing happens in the arena.
    void QuietRound(int players) {
        OpenRound(players);
        // Two columns apart from x = 3 on; a 16-wide arena has room for seven rows before the
        // border.
        for (int row = 1; row <= players; ++row) PlaceAt(row, 1 + 2 * row, 3);
    }
};

TEST_F(FlowTest, LayoutOfSmallAndEpicOn640By480) {
    struct Case {
        int size;
        float cell, ox, oy;
    } cases[] = {{SIZE_SMALL, 37.647f, 18.82f, 105.41f}, {SIZE_EPIC, 13.061f, 6.53f, 99.27f}};
    // The width holds one cell more than m_ArenaW: 640 / 17 = 37.647 and 640 / 49 = 13.061. The
    // origin is the centre of cell (0, 0), half a cell in from the left, and the grid sits 16
    // pixels below the middle of the screen.
    for (const Case& c : cases) {
        app->m_Opt[OPT_ARENA_SIZE] = c.size;
        OpenRound(1);
        Play();
        EXPECT_NEAR(app->m_CellSize, c.cell, 0.001f);
        EXPECT_NEAR(app->m_OriginX, c.ox, 0.01f);
        EXPECT_NEAR(app->m_OriginY, c.oy, 0.01f);
        // The images are 32 pixels wide at scale 1, so a small arena draws them at about 1.18.
        EXPECT_NEAR(app->m_ImgScale, c.cell / 32, 0.0001f);
        // The floor rectangle follows the watermark and the stick's reset.
        bool floor = false;
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
            const float* r = app->m_DrawList + p;
            if (r[DR_KIND] == DRAW_RECT && r[DR_X] == app->m_OriginX && r[DR_SX] == app->m_CellSize * app->m_ArenaW &&
                r[DR_GREEN] == 120) {
                floor = true;
            }
        }
        EXPECT_TRUE(floor);
    }
}

TEST_F(FlowTest, OneMinuteClockWithBeepsAndSuddenDeath) {
    app->m_Opt[OPT_TIMER] = 1;
    for (int s = 1; s <= 2; ++s) Join(s, s);
    Build(CLOCK_MS, READY_TICKS);
    ClearInterior();
    for (int row = 1; row <= 2; ++row) PlaceAt(row, 1 + 2 * row, 3);
    Play(30);
    // One minute is 3600 ticks plus 5, and the clock does not move during these first READY!
    // ticks.
    EXPECT_EQ(app->m_RoundTimer, 3605);
    EXPECT_EQ(GlyphsNear(608, 24, 40), "1:00");
    Play(30);
    EXPECT_EQ(app->m_ReadyTicks, 0);
    // The last READY! tick already took 1 from the clock, so 3303 more bring it from 3604 to 301.
    Play(3605 - 1 - 301);
    EXPECT_EQ(app->m_RoundTimer, 301);
    // One beep for each of the last five seconds.
    EXPECT_EQ(SoundsDuring(300), 5);
    EXPECT_EQ(app->m_RoundTimer, 1);
    Play();
    EXPECT_EQ(app->m_RoundTimer, 0);
    EXPECT_EQ(GlyphsNear(608, 24, 40), "0:00");
    int bombs = 0;
    for (int t = 0; t < 120; ++t) {
        Play();
        EXPECT_EQ(app->m_RoundTimer, 0);
        for (int x = 0; x <= 16; ++x) {
            for (int y = 0; y <= 8; ++y) {
                const float* c = Cell(x, y);
                // A fuse is exactly one cut short of full on a single tick, so each new bomb is
                // counted once.
                if (c[C_KIND] == CELL_BOMB && c[C_TIMER] == BOMB_FUSE - BOMB_FUSE_RATE) {
                    ++bombs;
                    EXPECT_EQ(c[C_TAG], NOBODY);
                    EXPECT_EQ(c[C_RANGE], SUDDEN_DEATH_RANGE);
                }
            }
        }
    }
    // The bombs fall at random, so only a wide range can be expected.
    EXPECT_GT(bombs, 3);
    EXPECT_LT(bombs, 25);
}

TEST_F(FlowTest, OnlyCpuPlayersRunTheClockTenTimesAsFastAndSilently) {
    app->m_Opt[OPT_TIMER] = 1;
    for (int s : {1, 6, 7}) Join(s, 2);
    Build();
    // Must come before WallIn, or it would remove the walls again.
    ClearInterior();
    for (int row = 1; row <= 3; ++row) PlaceAt(row, 1 + 4 * row, 3);
    for (int row = 2; row <= 3; ++row) WallIn(1 + 4 * row, 3);  // the CPU players stay quiet
    app->m_RoundTimer = 3605;
    Play();
    EXPECT_EQ(app->m_RoundTimer, 3604);
    // With the only human out, the next tick takes 10 from the clock instead of 1.
    Player(1)[P_STATE] = PSTATE_OUT;
    Play();
    EXPECT_EQ(app->m_RoundTimer, 3594);
    app->m_RoundTimer = 605;
    // These 60 ticks take the clock from 605 to 5, through the seconds that beep when a human is
    // playing.
    EXPECT_EQ(SoundsDuring(60), 0);
    EXPECT_EQ(app->m_RoundTimer, 5);
}

TEST_F(FlowTest, NoTimerNoClock) {
    QuietRound(2);
    app->m_RoundTimer = 0;
    Play(5);
    EXPECT_EQ(app->m_RoundTimer, 0);
    // The same m_RoundTimer of 0 that shows "0:00" after a clock has run out draws nothing when no
    // timer was chosen.
    EXPECT_EQ(GlyphsNear(608, 24, 40), "");
}

TEST_F(FlowTest, TheWinIsCreditedOnTick181ToTheOnlyOneAlive) {
    QuietRound(3);
    Kill(1);
    Kill(3);
    int decided = 0;
    for (int t = 1; t <= 240 && !decided; ++t) {
        Play();
        if (t == 1) {
            EXPECT_EQ(app->m_AliveCount, 3);  // the dying still count for 30 ticks
        }
        // Tick 31 is the first on which only row 2 counts as alive, so the banner appears at once,
        // long before the win is credited.
        if (t == 31) {
            EXPECT_EQ(GlyphsNear(320, 24, 120, 4), "Winner");
        }
        if (app->m_AppState == APP_INTERLUDE) decided = t;
    }
    // The 181 ticks start only after the 30 in which the dying still count, so the interlude
    // begins on tick 211.
    EXPECT_EQ(decided, 30 + 181);
    EXPECT_EQ(app->p_Profile(2)[PF_WINS], 1);
    EXPECT_EQ(app->p_Profile(1)[PF_WINS], 0);
    EXPECT_EQ(app->p_Profile(0)[M_INTERLUDE_TIMER], 0);
}

TEST_F(FlowTest, LastTwoDownTogetherIsADrawAndNobodyWins) {
    QuietRound(2);
    Play();
    Kill(1);
    Play(10);
    Kill(2);
    // Row 1 has now been dying for 31 ticks and row 2 for 21, so for a short time row 2 looks like
    // the winner.
    for (int t = 0; t < 21; ++t) Play();  // row 1 stops counting: "Winner" for row 2
    EXPECT_EQ(GlyphsNear(320, 24, 120, 4), "Winner");
    // Ten more ticks bring row 2 to 31 as well, and nobody is left to count.
    Play(10);
    EXPECT_EQ(GlyphsNear(320, 24, 120, 4), "!!DRAW!!");
    int decided = 0;
    for (int t = 1; t <= 240 && !decided; ++t) {
        Play();
        if (app->m_AppState == APP_INTERLUDE) decided = t;
    }
    EXPECT_GT(decided, 0);
    // A win is credited only when the wait ends, so the brief "Winner" banner must not leave one
    // behind.
    EXPECT_EQ(app->p_Profile(1)[PF_WINS], 0);
    EXPECT_EQ(app->p_Profile(2)[PF_WINS], 0);
}

TEST_F(FlowTest, TheEndOfTheRoundStopsTheMusicAndBeepsFiveTimes) {
    app->m_Opt[OPT_SOUND] = SOUND_ALL;
    QuietRound(2);
    app->m_MusicOn = 1;
    Play();
    Kill(2);
    Play(30);
    // Nothing is counted while row 2 is still dying; the fourth tick after that stops the music.
    EXPECT_EQ(app->m_RoundOverTicks, 0);
    Play(3);
    EXPECT_EQ(app->m_MusicOn, 1);
    Play();
    EXPECT_EQ(app->m_RoundOverTicks, 4);
    EXPECT_EQ(app->m_MusicOn, 0);
    EXPECT_EQ(SoundsDuring(60), 5);
    // Only 64 of the 181 ticks have passed, so the round is still on screen.
    EXPECT_EQ(app->m_AppState, APP_ROUND);
}

TEST_F(FlowTest, ReadyDropsInAndStartsTheNextTune) {
    app->m_Opt[OPT_SOUND] = SOUND_ALL;
    app->m_Opt[OPT_TUNE] = 2;
    for (int s = 1; s <= 2; ++s) Join(s, s);
    Build(CLOCK_MS, READY_TICKS);
    Play();
    EXPECT_EQ(app->m_ReadyTicks, 59);
    Play(54);
    EXPECT_EQ(app->m_ReadyTicks, 5);
    EXPECT_EQ(app->m_Opt[OPT_TUNE], 2);
    EXPECT_EQ(app->m_MusicOn, 0);
    // The tune changes on the tick that takes READY! from 5 to 4. The tunes run from 0 to 2, so 2
    // wraps to 0.
    Play();
    EXPECT_EQ(app->m_Opt[OPT_TUNE], 0);
    EXPECT_EQ(app->m_MusicOn, 1);
    EXPECT_EQ(GlyphsNear(320, 240, 100), "READY!");
    Play(4);
    EXPECT_EQ(app->m_ReadyTicks, 0);
    Play();
    EXPECT_EQ(GlyphsNear(320, 240, 100), "");
}

TEST_F(FlowTest, HiddenHudDrawsNoClockAndNoStrip) {
    app->m_Opt[OPT_TIMER] = 1;
    for (int hide : {0, 1}) {
        app->m_HideHud = hide;
        QuietRound(2);
        // Set after the round is built, so a clock is there to be drawn or hidden in both passes.
        app->m_RoundTimer = 600;
        Play();
        const int faces = CountImages(IMG_CHR_BASE + 1);  // the strip's face and the player
        // Row 1 is drawn in the arena either way; hiding the HUD takes away only the face in the
        // strip.
        EXPECT_EQ(faces, hide ? 1 : 2);
        EXPECT_EQ(GlyphsNear(608, 24, 40).empty(), hide == 1);
    }
}

}  // namespace
