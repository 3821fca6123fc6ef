// The sound slots and tunes, defined once for the game, the sound generator
// (tools/sounds/) and the data tests. Effect slot n is the file
// "sfx/" + n in three digits + ".wav" ("sfx/005.wav").
#pragma once

#define FUZEBRIX_SFX_DIR "sfx/"  // effects and tunes, under the data directory

enum SoundSlot {
    SFX_COIN = 1,
    SFX_FANFARE = 2,
    SFX_BEEP = 3,
    SFX_DEATH = 4,
    SFX_LAY_BOMB = 5,
    SFX_EXPLODE_FIRST = 6,   // five explosions, one chosen at random
    SFX_EXPLODE_LAST = 10,
    SFX_EXTRA_BOMB = 11,
    SFX_RANGE = 12,
    SFX_SPEED = 13,          // also the falling bombs of sudden death
    SFX_BUY = 14,
    SFX_REFUSED = 15,
    SFX_POWER_UP = 16,
    SFX_SHIELD = 17,
    SFX_SHIELD_HIT = 18,
    SFX_GHOST = 19,
    SFX_ARENA_LAST = 20,     // slots 1..20 are the arena's effects; 20 is loaded, not played
    SFX_SPARE = 95,          // loaded, not played
    SFX_LOGO = 96,           // also the return to the title menu
    SFX_CONFIRM = 98,
    SFX_MOVE = 99,
};

// Every effect slot the game loads, in slot order.
constexpr int EFFECT_SLOTS[] = {
    SFX_COIN,          SFX_FANFARE,           SFX_BEEP,
    SFX_DEATH,         SFX_LAY_BOMB,          SFX_EXPLODE_FIRST,
    SFX_EXPLODE_FIRST + 1, SFX_EXPLODE_FIRST + 2, SFX_EXPLODE_FIRST + 3,
    SFX_EXPLODE_LAST,  SFX_EXTRA_BOMB,        SFX_RANGE,
    SFX_SPEED,         SFX_BUY,               SFX_REFUSED,
    SFX_POWER_UP,      SFX_SHIELD,            SFX_SHIELD_HIT,
    SFX_GHOST,         SFX_ARENA_LAST,        SFX_SPARE,
    SFX_LOGO,          SFX_CONFIRM,           SFX_MOVE,
};
constexpr int EFFECT_COUNT = sizeof EFFECT_SLOTS / sizeof EFFECT_SLOTS[0];
static_assert(EFFECT_COUNT == SFX_ARENA_LAST + 4, "the arena's effects and four more");

// The background tunes, "sfx/" + name + ".ogg", in the order of the tune
// rotation option.
struct TuneLayout {
    const char* name;
    const char16_t* name16;  // the same name as the game's text
};
#define FUZEBRIX_TUNE(name) TuneLayout{name, u"" name}
constexpr TuneLayout TUNES[] = {FUZEBRIX_TUNE("TuneA"), FUZEBRIX_TUNE("TuneB"), FUZEBRIX_TUNE("TuneC")};
#undef FUZEBRIX_TUNE
constexpr int TUNE_COUNT = sizeof TUNES / sizeof TUNES[0];
