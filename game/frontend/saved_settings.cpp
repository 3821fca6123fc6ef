// The options, the badge flags and the highscore lists kept between runs as
// one string of 56 numbers, each block guarded by a check value.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "game/game.h"

namespace {

constexpr int FIELD_CHARS = 63;  // a field is read from at most this many characters
constexpr int BITS_PER_WORD = 32;
const String SEPARATOR = u"|";

// Check weights: distinct odd numbers, so that a changed value or two
// exchanged values change the sum.
constexpr int kSettingsWeight[OPT_COUNT] = {3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41, 43,
                                            47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101};
constexpr int kTopWeight[HISCORE_LIST] = {103, 107, 109, 113, 127, 131, 137, 139, 149, 151};
constexpr int kLastWeight[HISCORE_LIST] = {157, 163, 167, 173, 179, 181, 191, 193, 197, 199};

// Range fixes after loading: an option below its floor is set to its
// reset value.
struct RangeFix {
    int option, floor, reset;
};
constexpr RangeFix kRangeFixes[] = {
    {OPT_KEPT_10, 64, 64}, {OPT_KEPT_11, 64, 64}, {OPT_KEPT_12, 8, 10}, {OPT_KEPT_14, 1, 64}};
constexpr int KEPT_14_FORCED = 1;  // whatever was stored

// The options with a list of values: a loaded value outside its list goes
// back to the option's default. A hand-edited string with a matching check
// value must not put any other number into the game.
struct OptionList {
    int option, values, reset;
};
constexpr OptionList kOptionLists[] = {
    {OPT_WINS, WINS_VALUES, 0},       {OPT_ARENA_SIZE, SIZE_VALUES, 0},
    {OPT_ITEMS, ITEMS_VALUES, 0},     {OPT_SOUND, SOUND_OPTIONS, SOUND_ALL},
    {OPT_SHOP, SHOP_VALUES, 0},       {OPT_TIMER, TIMER_VALUES, 0},
    {OPT_GRID, GRID_VALUES, 0},       {OPT_CPU, CPU_VALUES, 0},
    {OPT_THEME, THEME_VALUES, 0},     {OPT_TUNE, TUNE_VALUES, 0},
    {OPT_CPU_SKILL, SKILL_VALUES, SKILL_CLASSIC},
};
// Entries with neither a list nor a range fix are read by nothing and only
// ever hold 0 in this game; they load as 0.
constexpr int UNUSED_OPTION_VALUE = 0;

// Sums in 32-bit wrap-around arithmetic.
int WrapAdd(int a, int b) { return int(unsigned(a) + unsigned(b)); }
int WrapMul(int a, int b) { return int(unsigned(a) * unsigned(b)); }

// Leading spaces and a sign are accepted, conversion stops at the first
// non-digit, no digits give 0, and so does a number outside 32 bits (a
// damaged field, which then fails its block's check).
int ParseField(const String& field) {
    char buf[FIELD_CHARS + 1];
    size_t n = field.size() < size_t(FIELD_CHARS) ? field.size() : size_t(FIELD_CHARS);
    for (size_t i = 0; i < n; ++i) buf[i] = char(field[i] & 0xFF);
    buf[n] = '\0';
    errno = 0;
    const long value = std::strtol(buf, nullptr, 10);
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
    return int(value);
}

bool HasListOrFix(int option) {
    for (const OptionList& list : kOptionLists)
        if (list.option == option) return true;
    for (const RangeFix& fix : kRangeFixes)
        if (fix.option == option) return true;
    return false;
}

std::vector<int> SplitFields(const String& s) {
    std::vector<int> fields;
    size_t start = 0;
    for (;;) {
        size_t bar = s.find(u'|', start);
        fields.push_back(ParseField(s.substr(start, bar == String::npos ? String::npos : bar - start)));
        if (bar == String::npos) break;
        start = bar + 1;
    }
    return fields;
}

int BadgeWord(const bool* flags, int k) {
    unsigned word = 0;
    for (int b = 0; b < BITS_PER_WORD; ++b) {
        if (flags[k * BITS_PER_WORD + b]) word |= 1u << b;
    }
    return int(word);
}

}  // namespace

int c_MyApp::p_SettingsCheck() const {
    int sum = 0;
    for (int i = 0; i < OPT_COUNT; ++i) sum = WrapAdd(sum, WrapMul(m_Opt[i], kSettingsWeight[i]));
    return sum;
}

int c_MyApp::p_HiScoreCheck() const {
    int sum = 0;
    for (int j = 0; j < HISCORE_LIST; ++j) {
        sum = WrapAdd(sum, WrapMul(m_HiScores[j], kTopWeight[j]));
        sum = WrapAdd(sum, WrapMul(m_HiScores[HISCORE_LIST + j], kLastWeight[j]));
    }
    return sum;
}

void c_MyApp::p_Save() {
    String s;
    auto put = [&s](int v) { s += bbStringFromInt(v) + SEPARATOR; };
    for (int i = 0; i < OPT_COUNT; ++i) put(m_Opt[i]);
    put(p_SettingsCheck());
    int badgeSum = 0;
    for (int k = 0; k < BADGE_WORDS; ++k) {
        int word = BadgeWord(m_Badges, k);
        put(word);
        badgeSum = WrapAdd(badgeSum, word);
    }
    put(badgeSum);
    for (int j = 0; j < HISCORE_LIST; ++j) {
        put(m_HiScores[j]);
        put(m_HiScores[HISCORE_LIST + j]);
    }
    put(p_HiScoreCheck());
    if (bb_Fuzebrix_DebugMode == 1) bbPrint(s);
    bb_app_SaveState(s);
}

// Brings every option into range after loading, whether or not the
// settings block was read.
void c_MyApp::p_FixLoadedOptions() {
    for (const RangeFix& fix : kRangeFixes)
        if (m_Opt[fix.option] < fix.floor) m_Opt[fix.option] = fix.reset;
    m_Opt[OPT_KEPT_14] = KEPT_14_FORCED;
    for (const OptionList& list : kOptionLists)
        if (m_Opt[list.option] < 0 || m_Opt[list.option] >= list.values) m_Opt[list.option] = list.reset;
    for (int i = 0; i < OPT_COUNT; ++i)
        if (!HasListOrFix(i)) m_Opt[i] = UNUSED_OPTION_VALUE;
}

void c_MyApp::p_Load() {
    const String s = bb_app_LoadState();
    const std::vector<int> f = SplitFields(s);
    const int count = int(f.size());
    auto field = [&](int i) { return i < count ? f[size_t(i)] : 0; };
    if (bb_Fuzebrix_DebugMode == 1) bbPrint(s);
    int p = 0;

    if (count >= OPT_COUNT) {
        for (int i = 0; i < OPT_COUNT; ++i) m_Opt[i] = field(i);
        const int stored = field(OPT_COUNT);
        p = OPT_COUNT + 1;
        if (stored == p_SettingsCheck()) {
            bbPrint(u"Settings Loaded");
        } else {
            bbPrint(u"Settings Checksum Invalid");
            for (int& o : m_Opt) o = 0;
            m_Opt[OPT_SOUND] = SOUND_ALL;
        }
    }
    p_FixLoadedOptions();
    bb_Fuzebrix_overscan = 0;

    if (count > p + BADGE_WORDS) {
        int sum = 0;
        for (int k = 0; k < BADGE_WORDS; ++k) {
            const unsigned word = unsigned(field(p + k));
            for (int b = 0; b < BITS_PER_WORD; ++b) m_Badges[k * BITS_PER_WORD + b] = (word >> b) & 1u;
            sum = WrapAdd(sum, int(word));
        }
        const int stored = field(p + BADGE_WORDS);
        p += BADGE_WORDS + 1;
        if (sum == stored) {
            bbPrint(u"Badges Loaded");
        } else {
            bbPrint(u"Badge Checksum Invalid");
            for (bool& b : m_Badges) b = false;
        }
    }

    constexpr int HISCORE_FIELDS = 2 * HISCORE_LIST;
    if (count > p + HISCORE_FIELDS) {
        for (int j = 0; j < HISCORE_LIST; ++j) {
            m_HiScores[j] = field(p + 2 * j);
            m_HiScores[HISCORE_LIST + j] = field(p + 2 * j + 1);
        }
        const int stored = field(p + HISCORE_FIELDS);
        const String pair = bbStringFromInt(0);  // the stored pair, counted from 0
        if (stored == p_HiScoreCheck()) {
            bbPrint(u"Highscore " + pair + u" Loaded");
        } else {
            bbPrint(u"Highscore " + pair + u" Checksum Invalid");
            for (int i = 0; i < HISCORE_FIELDS; ++i) m_HiScores[i] = 0;
        }
    }
}
