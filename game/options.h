// The player's options m_Opt: every option's index, its setup row (title and
// value labels), its number of values, its default and the rule that brings
// a loaded value back into range, in one table. The setup screen draws its
// rows from the table in table order, and loading the saved string checks
// every option against it, so the list a row wraps through and the list a
// load accepts are the same list. An option's value is its position in its
// list. A new setup row is one more entry; the tables that give a value its
// meaning (arena sizes, timer lengths, wins needed, themes, tunes) assert
// that they have one entry per value.
#pragma once

enum OptionIndex {
    OPT_START_ROW = 0,  // the "Start Game" row has no value
    OPT_WINS = 1,
    OPT_CPU_SKILL = 2,  // an entry the first versions left unused, so older files load "Classic"
    OPT_ARENA_SIZE = 3,
    OPT_ITEMS = 4,
    OPT_SOUND = 5,
    OPT_SHOP = 6,
    OPT_TIMER = 7,
    OPT_GRID = 8,
    OPT_CPU = 9,
    OPT_KEPT_10 = 10,   // stored and range-fixed, read by nothing
    OPT_KEPT_11 = 11,
    OPT_KEPT_12 = 12,
    OPT_KEPT_14 = 14,
    OPT_THEME = 17,
    OPT_TUNE = 24,
    OPT_COUNT = 25,
};

enum SoundOption { SOUND_OFF = 0, SOUND_ALL = 1, SOUND_EFFECTS = 2, SOUND_MUSIC = 3 };
enum ShopOption { SHOP_ON = 0, SHOP_OFF = 1 };
enum ItemsOption { ITEMS_CLASSIC = 0, ITEMS_MODERN = 1 };
enum GridOption { GRID_ON = 0, GRID_OFF = 1, GRID_RANDOM = 2 };
enum ThemeOption { THEME_COUNT = 6, THEME_RANDOM = 6 };  // six themes, then "Random"
enum ArenaSize { SIZE_SMALL = 0, SIZE_MEDIUM = 1, SIZE_LARGE = 2, SIZE_EPIC = 3 };
enum CpuOption { CPU_NONE = 0, CPU_ONE = 1, CPU_A_FEW = 2, CPU_LOTS = 3 };
// How the CPU players play ("CPU Skill"); each player row keeps its own level.
enum CpuSkill { SKILL_CLASSIC = 0, SKILL_SHARP = 1, SKILL_EXPERT = 2 };

// How a value read from the saved string is brought into range.
enum OptionLoadRule {
    LOAD_IN_LIST,  // a value outside 0..values-1 takes the default
    LOAD_FLOOR,    // a value below the floor takes the default; any value above is kept
    LOAD_FIXED,    // always the default, whatever was stored
};

constexpr int OPTION_LABELS_MAX = 7;

struct OptionSpec {
    int index;  // in m_Opt
    // The setup row's title and value labels; options shown elsewhere (or
    // nowhere) have no title.
    const char16_t* title;
    const char16_t* labels[OPTION_LABELS_MAX];
    int values;  // number of values: the labels of a setup row, else the list's length
    int reset;   // the default, and what an out-of-range load takes
    OptionLoadRule load;
    int floor;   // LOAD_FLOOR only
};

// Setup rows first, in the order the setup screen shows them (the "Start
// Game" row follows them); then the options the setup screen does not show.
// Options not in the table are read by nothing, hold 0 and load as 0.
inline constexpr OptionSpec OPTION_TABLE[] = {
    {OPT_WINS, u"Wins Needed", {u"1", u"2", u"3", u"5", u"10"}, 5, 0, LOAD_IN_LIST, 0},
    {OPT_TIMER, u"Round Timer", {u"None", u"1 Min", u"2 Mins", u"3 Mins", u"5 Mins", u"10 Mins"}, 6, 0,
     LOAD_IN_LIST, 0},
    {OPT_ARENA_SIZE, u"Arena Size", {u"Small", u"Medium", u"Large", u"Epic!"}, 4, 0, LOAD_IN_LIST, 0},
    {OPT_GRID, u"Arena Grid", {u"On", u"Off", u"Random"}, 3, GRID_ON, LOAD_IN_LIST, 0},
    {OPT_SHOP, u"Shop", {u"On", u"Off"}, 2, SHOP_ON, LOAD_IN_LIST, 0},
    {OPT_ITEMS, u"Items", {u"Classic", u"Modern"}, 2, ITEMS_CLASSIC, LOAD_IN_LIST, 0},
    {OPT_THEME, u"Theme", {u"Classic", u"Night", u"Garden", u"Retro", u"QozPlat", u"Colourful", u"Random"}, 7, 0,
     LOAD_IN_LIST, 0},
    {OPT_CPU, u"CPU Players", {u"None", u"One", u"A Few", u"Lots"}, 4, CPU_NONE, LOAD_IN_LIST, 0},
    {OPT_CPU_SKILL, u"CPU Skill", {u"Classic", u"Sharp", u"Expert"}, 3, SKILL_CLASSIC, LOAD_IN_LIST, 0},
    // The options box's sound row: off, effects and music, effects, music.
    {OPT_SOUND, nullptr, {}, 4, SOUND_ALL, LOAD_IN_LIST, 0},
    // The tune rotation: the next round plays the tune after this one.
    {OPT_TUNE, nullptr, {}, 3, 0, LOAD_IN_LIST, 0},
    {OPT_KEPT_10, nullptr, {}, 0, 64, LOAD_FLOOR, 64},
    {OPT_KEPT_11, nullptr, {}, 0, 64, LOAD_FLOOR, 64},
    {OPT_KEPT_12, nullptr, {}, 0, 10, LOAD_FLOOR, 8},
    {OPT_KEPT_14, nullptr, {}, 0, 1, LOAD_FIXED, 0},
};
constexpr int OPTION_SPECS = sizeof OPTION_TABLE / sizeof OPTION_TABLE[0];

// The table's entry for an option index, or none.
constexpr const OptionSpec* FindOption(int index) {
    for (const OptionSpec& spec : OPTION_TABLE)
        if (spec.index == index) return &spec;
    return nullptr;
}
constexpr int OptionValues(int index) { return FindOption(index) ? FindOption(index)->values : 0; }
constexpr int OptionDefault(int index) { return FindOption(index) ? FindOption(index)->reset : 0; }

// The value an option takes when `stored` is read for it from the saved string.
constexpr int LoadedOptionValue(int index, int stored) {
    const OptionSpec* spec = FindOption(index);
    if (!spec) return 0;
    switch (spec->load) {
    case LOAD_IN_LIST: return stored >= 0 && stored < spec->values ? stored : spec->reset;
    case LOAD_FLOOR: return stored < spec->floor ? spec->reset : stored;
    case LOAD_FIXED: return spec->reset;
    }
    return spec->reset;
}

// Lengths of the lists, by their usual names.
constexpr int WINS_VALUES = OptionValues(OPT_WINS);
constexpr int TIMER_VALUES = OptionValues(OPT_TIMER);
constexpr int SIZE_VALUES = OptionValues(OPT_ARENA_SIZE);
constexpr int GRID_VALUES = OptionValues(OPT_GRID);
constexpr int SHOP_VALUES = OptionValues(OPT_SHOP);
constexpr int ITEMS_VALUES = OptionValues(OPT_ITEMS);
constexpr int THEME_VALUES = OptionValues(OPT_THEME);
constexpr int CPU_VALUES = OptionValues(OPT_CPU);
constexpr int SKILL_VALUES = OptionValues(OPT_CPU_SKILL);
constexpr int SOUND_OPTIONS = OptionValues(OPT_SOUND);
constexpr int TUNE_VALUES = OptionValues(OPT_TUNE);

// A setup row has exactly `values` labels; every entry is for a distinct
// index inside m_Opt and a list's default lies in its list.
constexpr int LabelCount(const OptionSpec& spec) {
    int n = 0;
    while (n < OPTION_LABELS_MAX && spec.labels[n]) ++n;
    return n;
}
constexpr bool OptionTableSound() {
    for (int i = 0; i < OPTION_SPECS; ++i) {
        const OptionSpec& s = OPTION_TABLE[i];
        if (s.index <= OPT_START_ROW || s.index >= OPT_COUNT) return false;
        if (s.title && LabelCount(s) != s.values) return false;
        if (!s.title && LabelCount(s) != 0) return false;
        if (s.load == LOAD_IN_LIST && (s.reset < 0 || s.reset >= s.values)) return false;
        for (int j = 0; j < i; ++j)
            if (OPTION_TABLE[j].index == s.index) return false;
    }
    return true;
}
static_assert(OptionTableSound(), "one entry per option, labels matching the count, defaults in range");
static_assert(SOUND_MUSIC + 1 == SOUND_OPTIONS && GRID_RANDOM + 1 == GRID_VALUES && SHOP_OFF + 1 == SHOP_VALUES &&
                  ITEMS_MODERN + 1 == ITEMS_VALUES && THEME_RANDOM + 1 == THEME_VALUES && SIZE_EPIC + 1 == SIZE_VALUES &&
                  CPU_LOTS + 1 == CPU_VALUES && SKILL_EXPERT + 1 == SKILL_VALUES,
              "the named values cover their lists");
