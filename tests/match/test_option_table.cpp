// The option table: every setup row shows its labels and wraps through
// exactly the values a load accepts, and a loaded value is brought into
// range by its option's own rule.
#include <climits>

#include "tests/match/match_fixture.h"

namespace {

class OptionTableTest : public MatchTest {};

// Every option's load rule, written out case by case: in-list values are
// kept, values outside a list take its default, the floored entries keep
// anything from their floor up, entry 14 is always 1, and entries outside
// the table always load as 0.
TEST(OptionLoadRule, EveryOptionBringsAStoredValueIntoRange) {
    struct Case {
        int index, stored, loaded;
    } cases[] = {
        {OPT_WINS, 4, 4},         {OPT_WINS, 5, 0},          {OPT_WINS, -1, 0},
        {OPT_TIMER, 5, 5},        {OPT_TIMER, 6, 0},         {OPT_TIMER, INT_MIN, 0},
        {OPT_ARENA_SIZE, 3, 3},   {OPT_ARENA_SIZE, 4, 0},    {OPT_ARENA_SIZE, -1, 0},
        {OPT_GRID, 2, 2},         {OPT_GRID, 3, 0},          {OPT_SHOP, 1, 1},
        {OPT_SHOP, 2, 0},         {OPT_ITEMS, 1, 1},         {OPT_ITEMS, 2, 0},
        {OPT_THEME, 6, 6},        {OPT_THEME, 7, 0},         {OPT_CPU, 3, 3},
        {OPT_CPU, 4, 0},          {OPT_SOUND, 0, 0},         {OPT_SOUND, 3, 3},
        {OPT_SOUND, 4, 1},        {OPT_SOUND, -1, 1},        {OPT_TUNE, 2, 2},
        {OPT_TUNE, 3, 0},         {OPT_KEPT_10, 63, 64},     {OPT_KEPT_10, 64, 64},
        {OPT_KEPT_10, INT_MAX, INT_MAX},                     {OPT_KEPT_11, 0, 64},
        {OPT_KEPT_11, 100, 100},  {OPT_KEPT_12, 7, 10},      {OPT_KEPT_12, 8, 8},
        {OPT_KEPT_12, 9, 9},      {OPT_KEPT_14, 0, 1},       {OPT_KEPT_14, 64, 1},
        {OPT_CPU_SKILL, 2, 2},    {OPT_CPU_SKILL, 3, 0},     {OPT_CPU_SKILL, -1, 0},
        {OPT_START_ROW, 3, 0},    {15, 1, 0},                {13, -4, 0},
        {20, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadedOptionValue(c.index, c.stored), c.loaded) << c.index << " " << c.stored;
    }
}

// Each setup row, in table order: its labels are drawn, and stepping right
// from its last value and left from its first wraps to the other end, one
// tick after the step. One past the last value is what a load refuses.
TEST_F(OptionTableTest, EverySetupRowWrapsThroughTheValuesALoadAccepts) {
    EnterSetup();
    int row = 0;
    for (const OptionSpec& option : OPTION_TABLE) {
        if (!option.title) continue;
        ++row;
        int& value = app->m_Opt[option.index];
        Match(M_SETUP_CURSOR) = row;
        value = 0;
        Step(60);  // the rows scroll to the cursor
        for (int j = 0; j < option.values; ++j) {
            EXPECT_NE(FindText(option.labels[j]), nullptr) << bbUtf8(option.title) << " " << j;
        }
        value = option.values - 1;
        Tap(KEY_RIGHT);
        EXPECT_EQ(value, 0) << bbUtf8(option.title);
        Tap(KEY_LEFT);
        EXPECT_EQ(value, option.values - 1) << bbUtf8(option.title);
        EXPECT_EQ(LoadedOptionValue(option.index, option.values - 1), option.values - 1);
        EXPECT_EQ(LoadedOptionValue(option.index, option.values), option.reset);
    }
    EXPECT_EQ(Match(M_SETUP_ROWS), row + 2);  // and the "Start Game" row and no row
}

}  // namespace
