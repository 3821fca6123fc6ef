// The options, the badge flags and the highscore lists kept between runs as
// one string of 56 numbers in three blocks, each guarded by a check value;
// the keyboard seats' keys follow as a fourth block, so older strings load
// unchanged and keep the default keys. A block that fails in the state file
// is taken from its backup when the backup holds it whole.
#include "game/frontend/frontend.h"
#include "game/frontend/saved_blocks.h"

namespace {

constexpr int BITS_PER_WORD = 32;

// Check weights: distinct odd numbers, so that a changed value or two
// exchanged values change the sum.
constexpr int SETTINGS_WEIGHT[OPT_COUNT] = {3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41, 43,
                                            47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101};
constexpr int TOP_WEIGHT[HISCORE_LIST] = {103, 107, 109, 113, 127, 131, 137, 139, 149, 151};
constexpr int LAST_WEIGHT[HISCORE_LIST] = {157, 163, 167, 173, 179, 181, 191, 193, 197, 199};

// Sums in 32-bit wrap-around arithmetic.
int WrapAdd(int a, int b) { return int(unsigned(a) + unsigned(b)); }
int WrapMul(int a, int b) { return int(unsigned(a) * unsigned(b)); }

// The three blocks: their values, check values, messages and what they set
// in the game. The badge words' check is their plain sum.
int SettingsCheck(const int* values) {
    int sum = 0;
    for (int i = 0; i < OPT_COUNT; ++i) sum = WrapAdd(sum, WrapMul(values[i], SETTINGS_WEIGHT[i]));
    return sum;
}
void PutSettings(const c_MyApp& app, int* values) {
    for (int i = 0; i < OPT_COUNT; ++i) values[i] = app.m_Opt[i];
}
void TakeSettings(c_MyApp& app, const int* values) {
    for (int i = 0; i < OPT_COUNT; ++i) app.m_Opt[i] = values[i];
}
void ResetSettings(c_MyApp& app) { app.p_DefaultOptions(); }

int BadgeCheck(const int* words) {
    int sum = 0;
    for (int k = 0; k < BADGE_WORDS; ++k) sum = WrapAdd(sum, words[k]);
    return sum;
}
void PutBadges(const c_MyApp& app, int* words) {
    for (int k = 0; k < BADGE_WORDS; ++k) {
        unsigned word = 0;
        for (int b = 0; b < BITS_PER_WORD; ++b)
            if (app.m_Badges[k * BITS_PER_WORD + b]) word |= 1u << b;
        words[k] = int(word);
    }
}
void TakeBadges(c_MyApp& app, const int* words) {
    for (int k = 0; k < BADGE_WORDS; ++k)
        for (int b = 0; b < BITS_PER_WORD; ++b) app.m_Badges[k * BITS_PER_WORD + b] = (unsigned(words[k]) >> b) & 1u;
}
void ResetBadges(c_MyApp& app) {
    for (bool& b : app.m_Badges) b = false;
}

// The lists of pair 1 alternate in the string: Top entry j, Last entry j.
enum HiScoreField { HS_TOP = 0, HS_LAST = 1, HS_STRIDE = 2 };
constexpr int HISCORE_FIELDS = HS_STRIDE * HISCORE_LIST;
int HiScoreCheck(const int* values) {
    int sum = 0;
    for (int j = 0; j < HISCORE_LIST; ++j) {
        sum = WrapAdd(sum, WrapMul(values[HS_STRIDE * j + HS_TOP], TOP_WEIGHT[j]));
        sum = WrapAdd(sum, WrapMul(values[HS_STRIDE * j + HS_LAST], LAST_WEIGHT[j]));
    }
    return sum;
}
void PutHiScores(const c_MyApp& app, int* values) {
    for (int j = 0; j < HISCORE_LIST; ++j) {
        values[HS_STRIDE * j + HS_TOP] = app.m_HiScores[j];
        values[HS_STRIDE * j + HS_LAST] = app.m_HiScores[HISCORE_LIST + j];
    }
}
void TakeHiScores(c_MyApp& app, const int* values) {
    for (int j = 0; j < HISCORE_LIST; ++j) {
        app.m_HiScores[j] = values[HS_STRIDE * j + HS_TOP];
        app.m_HiScores[HISCORE_LIST + j] = values[HS_STRIDE * j + HS_LAST];
    }
}
void ResetHiScores(c_MyApp& app) {
    for (int i = 0; i < HISCORE_FIELDS; ++i) app.m_HiScores[i] = 0;
}

// The keyboard seats' keys, seat by seat in the order of the Controls
// screen; a key a set may not hold fails the block.
void PutKeySets(const c_MyApp& app, int* values) {
    for (int i = 0; i < KEY_SET_INTS; ++i) values[i] = app.m_KeySets[i];
}
void TakeKeySets(c_MyApp& app, const int* values) {
    for (int i = 0; i < KEY_SET_INTS; ++i) app.m_KeySets[i] = values[i];
}
void ResetSavedKeySets(c_MyApp& app) { ResetKeySets(app.m_KeySets); }

enum SavedBlockIndex { BLOCK_SETTINGS, BLOCK_BADGES, BLOCK_HISCORES, BLOCK_KEY_SETS, SAVED_BLOCKS };
const SavedBlockShape SHAPES[SAVED_BLOCKS] = {
    {OPT_COUNT, true, SettingsCheck},
    {BADGE_WORDS, false, BadgeCheck},
    {HISCORE_FIELDS, false, HiScoreCheck},
    {KEY_SET_INTS, false, KeySetsCheck, KeySetsValid},
};
struct SavedBlock {
    const char16_t* loaded;   // said when the block loads
    const char16_t* invalid;  // said when it fails
    void (*put)(const c_MyApp& app, int* values);
    void (*take)(c_MyApp& app, const int* values);
    void (*reset)(c_MyApp& app);
};
// "Highscore 0": the stored pair of lists, counted from 0.
const SavedBlock SAVED_BLOCK_TABLE[SAVED_BLOCKS] = {
    {u"Settings Loaded", u"Settings Checksum Invalid", PutSettings, TakeSettings, ResetSettings},
    {u"Badges Loaded", u"Badge Checksum Invalid", PutBadges, TakeBadges, ResetBadges},
    {u"Highscore 0 Loaded", u"Highscore 0 Checksum Invalid", PutHiScores, TakeHiScores, ResetHiScores},
    {u"Key Sets Loaded", u"Key Sets Checksum Invalid", PutKeySets, TakeKeySets, ResetSavedKeySets},
};
static_assert(OPT_COUNT + BADGE_WORDS + HISCORE_FIELDS + BLOCK_KEY_SETS == SAVED_FIELDS, "56 fields before the key sets");
static_assert(KEY_SET_INTS + 1 == KEY_SET_FIELDS, "the key sets' block: the keys and their check value");
static_assert(SAVED_BLOCKS <= MAX_SAVED_BLOCKS, "room for every block");
static_assert(OPT_COUNT < MAX_BLOCK_VALUES && HISCORE_FIELDS < MAX_BLOCK_VALUES && KEY_SET_INTS < MAX_BLOCK_VALUES,
              "room for every block's values");
const String FROM_BACKUP = u" From Backup";

}  // namespace

void c_MyApp::p_Save() {
    String s;
    int values[MAX_BLOCK_VALUES];
    for (int b = 0; b < SAVED_BLOCKS; ++b) {
        SAVED_BLOCK_TABLE[b].put(*this, values);
        for (int i = 0; i < SHAPES[b].values; ++i) s += bbStringFromInt(values[i]) + SAVED_SEPARATOR;
        s += bbStringFromInt(SHAPES[b].check(values)) + SAVED_SEPARATOR;
    }
    if (bb_Fuzebrix_DebugMode == 1) bbPrint(s);
    bb_app_SaveState(s);
}

// Brings every option into range after loading, whether or not the
// settings block was read: a hand-edited string with a matching check value
// must not put any number into the game that its option cannot take.
void c_MyApp::p_FixLoadedOptions() {
    for (int i = 0; i < OPT_COUNT; ++i) m_Opt[i] = LoadedOptionValue(i, m_Opt[i]);
}

// Every option at its default.
void c_MyApp::p_DefaultOptions() {
    for (int i = 0; i < OPT_COUNT; ++i) m_Opt[i] = OptionDefault(i);
}

// Each block loads from the state file where it is found whole; one that
// fails there (or is missing) comes from the backup when the backup holds it
// whole, else a failed block goes back to its defaults and a missing one
// keeps what the start set.
void c_MyApp::p_Load() {
    const String text = bb_app_LoadState();
    if (bb_Fuzebrix_DebugMode == 1) bbPrint(text);
    const SavedString main = ReadSavedString(text, SHAPES, SAVED_BLOCKS);
    SavedString backup;
    bool backupRead = false;
    for (int b = 0; b < SAVED_BLOCKS; ++b) {
        const SavedBlock& block = SAVED_BLOCK_TABLE[b];
        const SavedBlockState state = main.blocks[b].state;
        if (state == BLOCK_FOUND) {
            block.take(*this, main.Block(b));
            bbPrint(block.loaded);
            continue;
        }
        if (state == BLOCK_FAILED) bbPrint(block.invalid);
        if (!backupRead) {
            backup = ReadSavedString(bb_app_LoadStateBackup(), SHAPES, SAVED_BLOCKS);
            backupRead = true;
        }
        if (backup.blocks[b].state == BLOCK_FOUND) {
            block.take(*this, backup.Block(b));
            bbPrint(block.loaded + FROM_BACKUP);
        } else if (state == BLOCK_FAILED) {
            block.reset(*this);
        }
    }
    p_FixLoadedOptions();
    bb_Fuzebrix_overscan = 0;
}
