/*
 * Searches for rounds that show a wanted event and saves their tapes as replay files. For each
 * entry of FIXTURES, RecordFixtures tries one clock after another; PlayFixtureRound sets up the
 * game, lets BotFlags steer the two human seats through simulated devices, and asks Seen after
 * each tick whether the event happened. Everything works on the one game object, so SetUp has to
 * reset what an earlier attempt left behind, and BotFlags has to restore what its trial decision
 * changed.
 */
#include "tools/sim/fixtures.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "game/arena/arena.h"
#include "game/replay/replay.h"
#include "host/random.h"
#include "host/keycodes.h"
#include "tools/sim/sim_host.h"

namespace {

enum FixtureWant { WANT_DECIDED, WANT_PUSH, WANT_SHIELD_HIT, WANT_SUDDEN_DEATH };

struct FixtureSpec {
    const char* name;
    int size, items, shop, timer, grid;
    int cpus;
    bool shieldBought;  // the keyboard player starts with a shield
    FixtureWant want;
};

const FixtureSpec FIXTURES[] = {
    {"small-classic", SIZE_SMALL, ITEMS_CLASSIC, SHOP_ON, 0, GRID_ON, 2, false, WANT_DECIDED},
    {"medium-modern-push", SIZE_MEDIUM, ITEMS_MODERN, SHOP_ON, 0, GRID_ON, 2, false, WANT_PUSH},
    {"large-modern-shield", SIZE_LARGE, ITEMS_MODERN, SHOP_OFF, 0, GRID_RANDOM, 4, true, WANT_SHIELD_HIT},
    {"epic-classic-sudden-death", SIZE_EPIC, ITEMS_CLASSIC, SHOP_ON, 1, GRID_ON, 4, false, WANT_SUDDEN_DEATH},
};

constexpr int HUMAN_SLOTS_USED = 2;        // the keyboard (slot 1) and joystick 0 (slot 2)
constexpr int FIRST_CPU_SLOT = 10;
// With the step below, one fixture can cover 300 * 7.3 = 2190 seconds of clock values.
constexpr int ATTEMPTS = 300;              // clocks tried per fixture
constexpr int MAX_TICKS = 30000;           // a round still running after this is given up
constexpr double FIRST_CLOCK = 1000.0;     // seconds
constexpr double CLOCK_STEP = 7.3;
constexpr int PUSH_EVERY = 30, PUSH_HELD = 8;  // a push holder presses bomb and a direction this often
constexpr int JOY = 0;
constexpr int JOY_BUTTONS = 32;
constexpr int JOY_BOMB = 0, JOY_LEFT = 8, JOY_UP = 9, JOY_RIGHT = 10, JOY_DOWN = 11;

struct Device {
    int up, down, left, right, bomb;
};
constexpr Device KEYBOARD = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_SPACE};
constexpr Device PAD = {JOY_UP, JOY_DOWN, JOY_LEFT, JOY_RIGHT, JOY_BOMB};

// What the CPU player would do in this row's place, leaving the round as it was.
int BotFlags(c_MyApp& app, int row, int tick) {
    float* p = app.p_Player(row);
    float savedRow[PLAYER_STRIDE];
    std::memcpy(savedRow, p, sizeof savedRow);
    // The trial decision runs on the live game object, so its scratch arrays, current row and
    // inputs are saved here and put back at the end. If the AI calls below come to write further
    // state, that state must join the saved set, or asking for a decision would alter the round.
    int near[NEAR_CELLS], view[AI_VIEW_INTS];
    std::memcpy(near, app.m_Near, sizeof near);
    std::memcpy(view, app.m_AIView, sizeof view);
    // Restored later so that random numbers drawn for the trial decision do not shift the sequence
    // the round itself uses.
    const uint32_t seed = bb_random_Seed;
    const int base = app.m_CurBase, profile = app.m_CurProfile;
    const int in[] = {app.m_InUp, app.m_InDown, app.m_InLeft, app.m_InRight, app.m_InBomb, app.m_InAction};
    app.m_CurBase = row * PLAYER_STRIDE;
    app.m_CurProfile = int(p[P_SLOT]) * PROFILE_STRIDE;
    app.p_GetMatrix(int(p[P_CELLX]), int(p[P_CELLY]));
    // Cleared so that the flags read below hold only what this decision pressed.
    app.m_InUp = app.m_InDown = app.m_InLeft = app.m_InRight = app.m_InBomb = app.m_InAction = 0;
    app.p_DoAI();
    app.p_WanderTarget();
    int flags = (app.m_InUp ? RA_UP : 0) | (app.m_InDown ? RA_DOWN : 0) | (app.m_InLeft ? RA_LEFT : 0) |
                (app.m_InRight ? RA_RIGHT : 0) | (app.m_InBomb ? RA_BOMB : 0);
    // With the push power and a bomb out, hold the bomb key and a direction now and then.
    const float* lastBomb = app.p_Cell(app.p_WrapX(int(savedRow[P_LASTBOMBX])), app.p_WrapY(int(savedRow[P_LASTBOMBY])));
    // Replaces the AI's choice for 8 of every 30 ticks, with the direction alternating: ticks 30
    // to 37 hold bomb and right, ticks 60 to 67 bomb and down.
    if (savedRow[P_POWER] == POWER_PUSH && lastBomb[C_KIND] == CELL_BOMB && tick % PUSH_EVERY < PUSH_HELD) {
        flags = RA_BOMB | ((tick / PUSH_EVERY) % 2 ? RA_RIGHT : RA_DOWN);
    }
    std::memcpy(p, savedRow, sizeof savedRow);
    std::memcpy(app.m_Near, near, sizeof near);
    std::memcpy(app.m_AIView, view, sizeof view);
    bb_random_Seed = seed;
    app.m_CurBase = base;
    app.m_CurProfile = profile;
    app.m_InUp = in[0], app.m_InDown = in[1], app.m_InLeft = in[2], app.m_InRight = in[3];
    app.m_InBomb = in[4], app.m_InAction = in[5];
    return flags;
}

void SetKeyboard(SimHost& host, int flags) {
    const int bits[] = {RA_UP, RA_DOWN, RA_LEFT, RA_RIGHT, RA_BOMB};
    const int keys[] = {KEYBOARD.up, KEYBOARD.down, KEYBOARD.left, KEYBOARD.right, KEYBOARD.bomb};
    // Sends an event for all five keys on each call, pressed or not, so a key dropped from the
    // flags is released without tracking the earlier state.
    for (int i = 0; i < 5; ++i) host.KeyEvent((flags & bits[i]) ? BBGameEvent::KeyDown : BBGameEvent::KeyUp, keys[i]);
}

void SetPad(SimHost& host, int flags) {
    HeadlessPlatform::Joystick& joy = host.platform.JoystickState(JOY);
    joy.present = true;
    // Centred axes leave the buttons as the pad's only steering input.
    joy.axes = {0, 0};
    joy.buttons.assign(JOY_BUTTONS, 0);
    const int bits[] = {RA_UP, RA_DOWN, RA_LEFT, RA_RIGHT, RA_BOMB};
    const int buttons[] = {PAD.up, PAD.down, PAD.left, PAD.right, PAD.bomb};
    for (int i = 0; i < 5; ++i) joy.buttons[size_t(buttons[i])] = (flags & bits[i]) ? 1 : 0;
}

bool Seen(c_MyApp& app, const FixtureSpec& spec) {
    const int w = app.m_ArenaW, h = app.m_ArenaH;
    switch (spec.want) {
    case WANT_PUSH:
    case WANT_SUDDEN_DEATH:
        // m_ArenaW and m_ArenaH are the last valid indices, not counts, so both loops include
        // them.
        for (int x = 0; x <= w; ++x) {
            for (int y = 0; y <= h; ++y) {
                const float* c = app.p_Cell(x, y);
                if (c[C_KIND] != CELL_BOMB) continue;
                // A non-zero slide on either axis marks a bomb in motion.
                if (spec.want == WANT_PUSH && (c[C_SLIDEX] != 0 || c[C_SLIDEY] != 0)) return true;
                // An ownerless bomb counts only once the ready countdown has reached zero.
                if (spec.want == WANT_SUDDEN_DEATH && c[C_TAG] == NOBODY && app.m_ReadyTicks == 0) return true;
            }
        }
        return false;
    case WANT_SHIELD_HIT:
        for (int row = 1; row <= HUMAN_SLOTS_USED; ++row) {
            const float shield = app.p_Player(row)[P_SHIELD];
            // Strictly between zero and SHIELD_UNUSED means the shield has begun to run down but
            // is not yet gone; an untouched shield does not count.
            if (shield > 0 && shield < SHIELD_UNUSED) return true;
        }
        return false;
    case WANT_DECIDED:
        // No special event is needed; PlayFixtureRound checks separately that the round ended.
        return true;
    }
    return false;
}

void SetUp(c_MyApp& app, const FixtureSpec& spec) {
    // Wins, money and purchases from the previous attempt must not carry over into this one.
    std::memset(app.m_Profiles, 0, sizeof app.m_Profiles);
    for (int s = 1; s <= HUMAN_SLOTS_USED; ++s) {
        app.p_Profile(s)[PF_ACTIVE] = 1;
        // Slots 1 and 2 get characters 5 and 8, while up to four CPU players get 1 to 4, so no two
        // players share one.
        app.p_Profile(s)[PF_CHARACTER] = 2 + 3 * s;
    }
    for (int i = 0; i < spec.cpus; ++i) {
        app.p_Profile(FIRST_CPU_SLOT + i)[PF_ACTIVE] = 1;
        app.p_Profile(FIRST_CPU_SLOT + i)[PF_CHARACTER] = 1 + i;
    }
    if (spec.shieldBought) app.p_Profile(1)[PF_BOUGHT_SHIELD] = 1;
    app.m_Opt[OPT_ARENA_SIZE] = spec.size;
    app.m_Opt[OPT_ITEMS] = spec.items;
    app.m_Opt[OPT_SHOP] = spec.shop;
    app.m_Opt[OPT_TIMER] = spec.timer;
    app.m_Opt[OPT_GRID] = spec.grid;
    app.m_Opt[OPT_THEME] = THEME_RANDOM;
    app.m_Opt[OPT_SOUND] = SOUND_OFF;
    app.m_HideHud = 0;
    app.m_Paused = app.m_GameOver = 0;
    app.m_ReadyTicks = READY_TICKS;
    app.m_RoundOverTicks = 0;
    app.m_AppState = APP_BUILD_ARENA;
}

// One round from the clock `seconds`; true when it ended within the limit
// and showed what the fixture wants.
bool PlayFixtureRound(SimHost& host, c_MyApp& app, const FixtureSpec& spec, double seconds) {
    SetUp(app, spec);
    // Must come before the building tick: the clock is the only thing that differs between two
    // attempts at the same fixture.
    host.SetClock(seconds);
    host.Tick();  // the arena builder
    bool seen = false;
    for (int tick = 0; tick < MAX_TICKS && app.m_AppState == APP_ROUND; ++tick) {
        // A dead player's device gets zero flags, which releases everything it held.
        const bool keyboardAlive = app.p_Player(1)[P_STATE] == PSTATE_ALIVE;
        const bool padAlive = app.p_Player(2)[P_STATE] == PSTATE_ALIVE;
        SetKeyboard(host, keyboardAlive ? BotFlags(app, 1, tick) : 0);
        SetPad(host, padAlive ? BotFlags(app, 2, tick) : 0);
        host.Tick();
        // Latched, because the event may show for only a few ticks and be gone when the round
        // ends.
        seen = seen || Seen(app, spec);
    }
    // Releases all keys and buttons so that nothing stays held into the next attempt.
    SetKeyboard(host, 0);
    SetPad(host, 0);
    // Leaving APP_ROUND tells a finished round from one stopped by MAX_TICKS. A tape that
    // overflowed is refused even if the event was seen.
    return seen && app.m_AppState != APP_ROUND && !app.p_Tape().overflow;
}

}  // namespace

int RecordFixtures(SimHost& host, c_MyApp& app, const std::string& dir) {
    int failed = 0;
    double seconds = FIRST_CLOCK;
    for (const FixtureSpec& spec : FIXTURES) {
        bool recorded = false;
        for (int attempt = 0; attempt < ATTEMPTS && !recorded; ++attempt) {
            // Never reset between fixtures, so each one continues from the clock where the
            // previous search stopped. The first attempt of all runs at 1007.3.
            seconds += CLOCK_STEP;
            if (!PlayFixtureRound(host, app, spec, seconds)) continue;
            std::vector<uint8_t> bytes;
            EncodeReplay(app.p_Tape(), bytes);
            const std::string path = dir + "/" + spec.name + REPLAY_EXTENSION;
            FILE* f = std::fopen(path.c_str(), "wb");
            // A failed open or a short write leaves this false, and the search goes on with the
            // next clock.
            recorded = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            if (f) std::fclose(f);
            std::printf("%s: %u ticks, %d events, %zu bytes (clock %.1f s)\n", path.c_str(), app.p_Tape().ticks,
                        app.p_Tape().eventCount, bytes.size(), seconds);
        }
        if (!recorded) {
            std::printf("%s: no round showed what it needs\n", spec.name);
            // The remaining fixtures are still tried; one miss only changes the result.
            failed = 1;
        }
    }
    return failed;
}
