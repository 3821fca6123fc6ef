// A headless round on the real game: the test host's clock fixes both seeds
// of the arena builder, inputs are fed tick by tick, and the round state can
// be laid out by hand and fingerprinted.
#pragma once
#include <cstring>

#include "game/arena/arena.h"
#include "host/gamepad_layout.h"
#include "host/keycodes.h"
#include "host/random.h"
#include "support/round_state.h"
#include "tests/game/game_fixture.h"

// The random state after n more draws.
inline uint32_t AdvanceSeed(uint32_t seed, int n) {
    for (int i = 0; i < n; ++i) seed = seed * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    return seed;
}

class RoundTest : public GameTest {
protected:
    static constexpr int CLOCK_MS = 5000;

    void SetUp() override {
        Start();
        FinishLoading();
        NewMatch();
    }

    // No slot takes part yet; the options of a plain round on "Small".
    void NewMatch() {
        std::memset(app->m_Profiles, 0, sizeof app->m_Profiles);
        SetRoundOptions(*app, SIZE_SMALL);
    }
    void Join(int slot, int character = 1) {
        app->p_Profile(slot)[PF_CHARACTER] = character;
        app->p_Profile(slot)[PF_ACTIVE] = 1;
    }
    // Builds the arena through the BuildArena state with the clock reading
    // `ms` milliseconds; READY! then has `ready` ticks to run.
    void Build(int ms = CLOCK_MS, int ready = 0) {
        host.platform.SetTime((double(ms) + 0.5) / 1000.0 - TestHost::TICK_SECONDS);
        app->m_ReadyTicks = ready;
        app->m_AppState = APP_BUILD_ARENA;
        host.Tick();
        ASSERT_EQ(app->m_AppState, APP_ROUND);
    }
    void Play(int ticks = 1) { host.Tick(ticks); }
    // Every cell inside the border becomes floor: a test lays out its own arena.
    void ClearInterior() {
        for (int x = 1; x < app->m_ArenaW; ++x) {
            for (int y = 1; y < app->m_ArenaH; ++y) std::memset(app->p_Cell(x, y), 0, sizeof(float) * CELL_STRIDE);
        }
    }
    float* Cell(int x, int y) { return app->p_Cell(x, y); }
    int Kind(int x, int y) { return CodeOf(app->p_Cell(x, y)[C_KIND]); }
    float* Player(int row) { return app->p_Player(row); }
    void PlaceAt(int row, int x, int y, float offX = 0, float offY = 0) {
        float* p = Player(row);
        p[P_CELLX] = float(x);
        p[P_CELLY] = float(y);
        p[P_OFFX] = offX;
        p[P_OFFY] = offY;
    }
    // A bomb of the given row (0: nobody's) with its fuse.
    void PutBomb(int x, int y, int row, float fuse = BOMB_FUSE, float range = 1) {
        float* c = Cell(x, y);
        c[C_KIND] = CELL_BOMB;
        c[C_TAG] = float(row * PLAYER_STRIDE);
        c[C_TIMER] = fuse;
        c[C_RATE] = BOMB_FUSE_RATE;
        c[C_RANGE] = range;
        c[C_SPREAD] = 0;
    }
    // Plays until the cell's kind becomes `kind`; returns the ticks played, or -1.
    int TicksUntil(int x, int y, int kind, int limit = 400) {
        for (int t = 1; t <= limit; ++t) {
            Play();
            if (Kind(x, y) == kind) return t;
        }
        return -1;
    }
    // A one-player or two-player round on an empty "Small" arena, READY! over.
    void OpenRound(int players = 2) {
        for (int s = 1; s <= players; ++s) Join(s, s);
        Build();
        ClearInterior();
    }

    // The scripted round: two humans (the keyboard and pad 0) among six CPU
    // rows on a "Large" arena with modern items and a timer, built with the
    // clock reading `ms`.
    static constexpr int SCRIPT_SUDDEN_DEATH_TICK = 1500;
    void BuildScriptedRound(int ms) {
        NewMatch();
        app->m_Opt[OPT_TIMER] = 1;
        app->m_Opt[OPT_ITEMS] = ITEMS_MODERN;
        app->m_Opt[OPT_ARENA_SIZE] = SIZE_LARGE;
        for (int s : {1, 2, 6, 7, 8, 9, 10, 11}) Join(s, s % 15 + 1);
        Build(ms, READY_TICKS);
        HeadlessPlatform::Joystick& joy = host.platform.JoystickState(0);
        joy.present = true;
        joy.axes = {0, 0};
        joy.buttons.assign(SCRIPT_PAD_BUTTONS, 0);
    }
    // The humans' input for round tick t: each walks a square, a quarter
    // turn apart, and lays bombs now and then; at SCRIPT_SUDDEN_DEATH_TICK
    // the clock runs out.
    void ScriptInput(int t) {
        const int phase = (t / SCRIPT_TURN_TICKS) % SCRIPT_DIRECTIONS;
        for (int k : SCRIPT_KEYS) host.ReleaseKey(k);
        host.PressKey(SCRIPT_KEYS[phase]);
        if (t % SCRIPT_KEY_BOMB_TICKS == 0) host.PressKey(KEY_SPACE);
        if (t % SCRIPT_KEY_BOMB_TICKS == SCRIPT_KEY_BOMB_HOLD) host.ReleaseKey(KEY_SPACE);
        HeadlessPlatform::Joystick& joy = host.platform.JoystickState(0);
        for (int b : SCRIPT_PAD) joy.buttons[b] = 0;
        joy.buttons[SCRIPT_PAD[(phase + 1) % SCRIPT_DIRECTIONS]] = 1;
        joy.buttons[JOY_A] = t % SCRIPT_PAD_BOMB_TICKS < SCRIPT_PAD_BOMB_HOLD;
        if (t == SCRIPT_SUDDEN_DEATH_TICK && app->m_LoadStep == 0) app->m_RoundTimer = SCRIPT_TIMER_AT_END;
    }
    void ReleaseScriptInput() {
        for (int k : SCRIPT_KEYS) host.ReleaseKey(k);
        host.ReleaseKey(KEY_SPACE);
        host.platform.JoystickState(0).buttons.assign(SCRIPT_PAD_BUTTONS, 0);
    }

private:
    static constexpr int SCRIPT_PAD_BUTTONS = 32;
    static constexpr int SCRIPT_DIRECTIONS = 4;
    static constexpr int SCRIPT_TURN_TICKS = 45;
    static constexpr int SCRIPT_KEY_BOMB_TICKS = 30, SCRIPT_KEY_BOMB_HOLD = 3;
    static constexpr int SCRIPT_PAD_BOMB_TICKS = 40, SCRIPT_PAD_BOMB_HOLD = 2;
    static constexpr int SCRIPT_TIMER_AT_END = 10;
    static constexpr int SCRIPT_KEYS[SCRIPT_DIRECTIONS] = {KEY_RIGHT, KEY_DOWN, KEY_LEFT, KEY_UP};
    static constexpr int SCRIPT_PAD[SCRIPT_DIRECTIONS] = {JOY_RIGHT, JOY_DOWN, JOY_LEFT, JOY_UP};
};
