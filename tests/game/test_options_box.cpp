// The options box: rows, its own latches, the sound option, iCade, the
// display switch, leaving to the credits, and saving on closing.
#include "audio/audio_device.h"
#include "audio/sound_api.h"
#include "host/keycodes.h"
#include "tests/game/game_fixture.h"

namespace {

class OptionsTest : public GameTest {
protected:
    OptionsTest() {
        Start();
        FinishLoading();
        Step();
        Tap(KEY_RIGHT);  // the options gear
        Step(30);
        Tap(KEY_ENTER);  // opens the box from the title menu
        Step(30);        // slid fully in
    }
    bool Saved() { return ReadFile(dir + "/.grelmstate") != ""; }
};

TEST_F(OptionsTest, OpensWithTheBackButtonSelected) {
    ASSERT_EQ(app->m_OptionsOpen, 1);
    EXPECT_EQ(app->m_OptionsSlide, 30);
    EXPECT_EQ(app->m_OptCursor, 0);
    EXPECT_EQ(app->m_OptRows, 4);  // Credits is offered from the title menu
}

TEST_F(OptionsTest, CursorStepsOncePerPressAndStopsAtTheLastRow) {
    host.PressKey(KEY_DOWN);
    Step(10);  // held: one step only
    EXPECT_EQ(app->m_OptCursor, 1);
    host.ReleaseKey(KEY_DOWN);
    Step();
    for (int i = 0; i < 6; ++i) Tap(KEY_DOWN);
    EXPECT_EQ(app->m_OptCursor, 4);
    Tap(KEY_UP);
    EXPECT_EQ(app->m_OptCursor, 3);
}

TEST_F(OptionsTest, SoundRowCyclesAndStopsTheTune) {
    app->p_PlayTune(u"TuneA", 1);
    Tap(KEY_DOWN);
    const int expected[] = {SOUND_EFFECTS, SOUND_MUSIC, SOUND_OFF, SOUND_ALL};
    const bool musicAfter[] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        host.PressKey(KEY_SPACE);
        Step(5);  // held: one step per press
        host.ReleaseKey(KEY_SPACE);
        Step();
        EXPECT_EQ(app->m_Opt[OPT_SOUND], expected[i]) << i;
        EXPECT_EQ(app->m_MusicOn == 1, musicAfter[i]) << i;  // stepping on to Music does not restart it
    }
    EXPECT_EQ(bb_audio_device->MusicState(), 0);
}

TEST_F(OptionsTest, ICadeRowSwitchesOncePerPress) {
    Tap(KEY_DOWN);
    Tap(KEY_DOWN);
    host.PressKey(KEY_ENTER);
    Step(5);
    host.ReleaseKey(KEY_ENTER);
    Step();
    EXPECT_EQ(bb_Fuzebrix_iCadeControls, 1);
    Tap(KEY_ENTER);
    EXPECT_EQ(bb_Fuzebrix_iCadeControls, 0);
}

TEST_F(OptionsTest, DisplayRowSwitchesToFullScreen) {
    for (int i = 0; i < 3; ++i) Tap(KEY_DOWN);
    Tap(KEY_SPACE);
    EXPECT_EQ(app->m_Fullscreen, 1);
    EXPECT_TRUE(host.platform.lastOpenFullscreen);
}

TEST_F(OptionsTest, ClosingSavesAndLeavingToTheCreditsDoesNot) {
    EXPECT_FALSE(Saved());
    Tap(KEY_ESCAPE);
    EXPECT_EQ(app->m_OptionsOpen, 0);
    EXPECT_TRUE(Saved());
    Step(40);
    ASSERT_EQ(unlink((dir + "/.grelmstate").c_str()), 0);
    Tap(KEY_ENTER);  // the gear is still selected
    Step(30);
    for (int i = 0; i < 4; ++i) Tap(KEY_DOWN);
    Tap(KEY_SPACE);
    EXPECT_EQ(app->m_OptionsOpen, 0);
    EXPECT_EQ(app->m_CreditsOpen, 1);
    EXPECT_FALSE(Saved());
}

TEST_F(OptionsTest, NoCreditsRowWhenPaused) {
    app->m_Paused = 1;
    Step();
    EXPECT_EQ(app->m_OptRows, 3);
    for (int i = 0; i < 6; ++i) Tap(KEY_DOWN);
    EXPECT_EQ(app->m_OptCursor, 3);
}

TEST_F(OptionsTest, NothingReactsWhileTheBoxSlides) {
    Tap(KEY_ESCAPE);
    Step(10);  // sliding out
    app->m_OptionsOpen = 1;
    Step();  // sliding in again: the latches hold everything
    Tap(KEY_DOWN);
    EXPECT_EQ(app->m_OptCursor, 0);
}

TEST_F(OptionsTest, TouchingARowSelectsAndFiresIt) {
    // The sound row's bar spans x 84 .. 556 at y 128 .. 152 when fully in.
    Click(300, 140);
    EXPECT_EQ(app->m_OptCursor, 1);
    EXPECT_EQ(app->m_Opt[OPT_SOUND], SOUND_EFFECTS);
}

}  // namespace
