// A headless game on the match screens: the states are entered directly and
// the profiles set by hand, so no round needs to be played.
#pragma once
#include <vector>

#include "audio/audio_device.h"
#include "audio/sound_api.h"
#include "game/arena/arena.h"
#include "game/match/match.h"
#include "host/keycodes.h"
#include "host/random.h"
#include "tests/game/game_fixture.h"

// Gamepad buttons as the test host's joysticks report them.
enum PadButton { PAD_A = 0, PAD_B = 1, PAD_X = 2, PAD_Y = 3, PAD_LB = 4, PAD_RB = 5, PAD_LEFT = 8, PAD_RIGHT = 10 };

class MatchTest : public GameTest {
protected:
    explicit MatchTest(int width = 640, int height = 480) {
        Start(width, height);
        FinishLoading();
        Step();  // one title tick: list pair 1, locks settled
    }

    int* Profile(int slot) { return app->p_Profile(slot); }
    int& Match(int field) { return app->p_Profile(0)[field]; }

    // From the title into the setup screen with the given leader, and its
    // first tick.
    void EnterSetup(int leader = CONTROL_KEYBOARD) {
        app->m_Leader = leader;
        app->m_AppState = APP_ENTER_SETUP;
        Step(2);
        ASSERT_EQ(app->m_AppState, APP_SETUP);
    }

    // Holds exactly the given buttons of a joystick; all four are plugged in.
    void Pad(int joystick, std::vector<int> held) {
        for (int j = 0; j < JOYSTICK_COUNT; ++j) {
            auto& js = host.platform.JoystickState(j);
            js.present = true;
            if (js.buttons.size() < 16) js.buttons.assign(16, 0);
        }
        auto& js = host.platform.JoystickState(joystick);
        js.buttons.assign(16, 0);
        for (int b : held) js.buttons[b] = 1;
    }

    // Profiles of a match in progress: the given slots take part.
    void MatchOf(std::vector<int> slots, int round = 1) {
        app->m_Leader = CONTROL_KEYBOARD;
        app->p_Game_Fight_Load();
        Profile(1)[PF_ACTIVE] = 0;
        for (int s : slots) Profile(s)[PF_ACTIVE] = 1;
        Match(M_ROUND) = round;
    }

    // The keyboard's player shopping in round 2 against a CPU player, with
    // nine coins and the cursor on the speed-up; the shop's first tick run.
    void EnterShop() {
        MatchOf({1, 10}, 2);
        Profile(1)[PF_SHOPPING] = 1;
        Profile(1)[PF_SHOP_CURSOR] = 1;
        Profile(1)[PF_MONEY] = 9;
        app->m_AppState = APP_SHOP;
        Step();
    }

    // A flame under the last CPU player of the round, which it does not
    // survive; false when the round has no CPU player.
    bool FlameUnderACpuPlayer() {
        int cpu = 0;
        for (int r = 1; r <= PLAYER_ROWS; ++r) cpu = app->p_Player(r)[P_CONTROL] == CONTROL_CPU ? r : cpu;
        if (cpu == 0) return false;
        float* cell = app->p_Cell(int(app->p_Player(cpu)[P_CELLX]), int(app->p_Player(cpu)[P_CELLY]));
        cell[C_KIND] = CELL_FLAME;
        cell[C_TIMER] = FLAME_LIFE;
        return true;
    }

    // The sound slot whose effect was started last.
    int LastSound() const {
        const gxtkSample* played = bb_audio_device->m_Channels[app->m_ChannelMap[app->m_SfxChannel]].m_Sample;
        for (int s = 0; s < SOUND_SLOTS; ++s) {
            if (app->m_Sounds[s] && app->m_Sounds[s]->m_Sample == played) return s;
        }
        return -1;
    }

    // Is the text drawn this tick (its glyphs one after another)? Gives the
    // first glyph's record.
    const float* FindText(const String& text) const {
        std::vector<int> frames;
        for (char16_t c : text) {
            if (c > u' ') frames.push_back(c - FONT_FIRST_CHAR);
        }
        const int n = app->m_DrawCount / DRAW_STRIDE;
        for (int i = 0; i + int(frames.size()) <= n; ++i) {
            bool match = true;
            for (size_t k = 0; k < frames.size() && match; ++k) {
                const float* r = app->m_DrawList + (i + int(k)) * DRAW_STRIDE;
                match = r[DR_KIND] == float(app->m_FontSlot) && r[DR_FRAME] == float(frames[k]);
            }
            if (match) return app->m_DrawList + i * DRAW_STRIDE;
        }
        return nullptr;
    }
    bool TextDrawn(const String& text) const { return FindText(text) != nullptr; }

    // Image records of a slot and frame this tick.
    std::vector<const float*> Images(int slot, int frame = -1) const {
        std::vector<const float*> out;
        for (int p = 0; p < app->m_DrawCount; p += DRAW_STRIDE) {
            const float* r = app->m_DrawList + p;
            if (r[DR_KIND] == float(slot) && (frame < 0 || r[DR_FRAME] == float(frame))) out.push_back(r);
        }
        return out;
    }
};
