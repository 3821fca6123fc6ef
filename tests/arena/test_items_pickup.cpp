// Taking items: effects, sounds, the coin at a full purse and the limits.
#include <cmath>

#include "tests/arena/arena_tables.h"

namespace {

// These tests call p_PickUp directly, with no round tick, on one keyboard player in a corridor of
// three floor cells. Each test writes item or cell codes into the grid, makes the call, then
// checks the player's fields, the sounds and what is left in the cell. Select(row) must come
// before the call, because p_PickUp takes no player argument.
class PickUpTest : public ArenaTablesTest {
protected:
    int row = 0;
    void SetUp() override {
        ArenaTablesTest::SetUp();
        Map({"#####", "#...#", "#####"});
        row = AddPlayer(2, 1, CONTROL_KEYBOARD, 1);
        Select(row);
    }
};

struct PickUpCase {
    const char* name;
    int item;
    int field;       // the player field the item changes (or -1 for money)
    float before, after;
    std::vector<int> sounds;
    // Taken is not the same as changed: an extra bomb at 16 leaves the field alone but still
    // empties the cell, while a coin at 99 stays on the floor.
    bool taken;
};

TEST_F(PickUpTest, EachItemChangesItsFieldAndSounds) {
    // The rows share one player, so fields a row does not set carry over from earlier rows. The
    // seventh speed-up starts at 0.05 + 6 * 0.015 = 0.14; one more step would give 0.155, so it
    // ends at the 0.15 limit.
    const PickUpCase cases[] = {
        {"extra bomb", ITEM_EXTRA_BOMB, P_BOMBMAX, 1, 2, {SFX_EXTRA_BOMB}, true},
        {"extra bomb at 16", ITEM_EXTRA_BOMB, P_BOMBMAX, 16, 16, {SFX_EXTRA_BOMB}, true},
        {"range", ITEM_RANGE, P_RANGE, 2, 3, {SFX_RANGE}, true},
        {"range at 8", ITEM_RANGE, P_RANGE, 8, 8, {SFX_RANGE}, true},
        {"speed", ITEM_SPEED, P_SPEED, 0.05f, 0.065f, {SFX_SPEED}, true},
        {"seventh speed-up", ITEM_SPEED, P_SPEED, 0.05f + 6 * 0.015f, 0.15f, {SFX_SPEED}, true},
        {"coin", ITEM_COIN, -1, 0, 1, {SFX_COIN}, true},
        {"coin at 98", ITEM_COIN, -1, 98, 99, {SFX_COIN}, true},
        {"coin at 99 stays", ITEM_COIN, -1, 99, 99, {}, false},
        {"push", ITEM_PUSH, P_POWER, POWER_RAPID, POWER_PUSH, {SFX_POWER_UP}, true},
        {"detonator", ITEM_DETONATOR, P_POWER, POWER_NONE, POWER_DETONATE, {SFX_POWER_UP}, true},
        {"ghost", ITEM_GHOST, P_POWER, POWER_PUSH, POWER_GHOST, {SFX_GHOST}, true},
        {"shield", ITEM_SHIELD, P_SHIELD, 0, SHIELD_UNUSED, {SFX_SHIELD}, true},
        {"shield while one runs", ITEM_SHIELD, P_SHIELD, 60, SHIELD_UNUSED, {SFX_SHIELD, SFX_SPEED}, true},
        {"shield while one is held", ITEM_SHIELD, P_SHIELD, SHIELD_UNUSED, SHIELD_UNUSED, {SFX_SPEED}, true},
    };
    for (const PickUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        float* p = P(row);
        int& money = app->p_Profile(1)[PF_MONEY];
        // Money lives in the player's profile, number 1 as given to AddPlayer, not in the player's
        // row.
        if (c.field < 0) money = int(c.before); else p[c.field] = c.before;
        app->p_Cell(2, 1)[C_KIND] = float(ItemCell(c.item));
        // The whole list is compared, so order and repeats of the sounds count too.
        EXPECT_EQ(SoundsOf([&] { app->p_PickUp(); }), c.sounds);
        const float now = c.field < 0 ? float(money) : p[c.field];
        EXPECT_NEAR(now, c.after, 1e-6f);
        EXPECT_EQ(Kind(2, 1), c.taken ? CELL_EMPTY : ItemCell(c.item));
        EXPECT_EQ(p[P_CELLINDEX], float(2 * CELL_STRIDE + 1 * ARENA_ROW_STRIDE));
    }
}

// Rapid raises the bomb limit to three but never lowers it: 1 and 2 both become 3 with a single
// extra-bomb sound, while 7 stays 7 without it.
TEST_F(PickUpTest, RapidTopsBombsUpToThreeWithBothSounds) {
    struct Case {
        float bombs, after;
        std::vector<int> sounds;
    } cases[] = {{1, 3, {SFX_POWER_UP, SFX_EXTRA_BOMB}}, {2, 3, {SFX_POWER_UP, SFX_EXTRA_BOMB}}, {3, 3, {SFX_POWER_UP}},
                 {7, 7, {SFX_POWER_UP}}};
    for (const Case& c : cases) {
        P(row)[P_BOMBMAX] = c.bombs;
        app->p_Cell(2, 1)[C_KIND] = float(ItemCell(ITEM_RAPID));
        EXPECT_EQ(SoundsOf([&] { app->p_PickUp(); }), c.sounds) << c.bombs;
        EXPECT_EQ(P(row)[P_BOMBMAX], c.after);
        EXPECT_EQ(P(row)[P_POWER], POWER_RAPID);
    }
}

// The limits are applied on every call, even in an empty cell: 20 falls to 16, 9 to 8 and 0.155 to
// 0.15, silently.
TEST_F(PickUpTest, LimitsHoldWithoutAnItem) {
    float* p = P(row);
    p[P_BOMBMAX] = 20;
    p[P_RANGE] = 9;
    p[P_SPEED] = 0.155f;
    EXPECT_TRUE(SoundsOf([&] { app->p_PickUp(); }).empty());
    EXPECT_EQ(p[P_BOMBMAX], 16);
    EXPECT_EQ(p[P_RANGE], 8);
    EXPECT_EQ(p[P_SPEED], 0.15f);
}

TEST_F(PickUpTest, OnlyTheCellThePlayerIsInCounts) {
    // Off-centre toward the next cell: the cell is still (2, 1).
    P(row)[P_OFFX] = 0.45f;
    app->p_Cell(3, 1)[C_KIND] = float(ItemCell(ITEM_RANGE));
    app->p_PickUp();
    EXPECT_EQ(Kind(3, 1), ItemCell(ITEM_RANGE));
    EXPECT_EQ(P(row)[P_RANGE], 1);
    // A flame, a bomb or a block in the cell is no item.
    for (int code : {CELL_FLAME, CELL_BOMB, CELL_SOFT, CELL_BURNING}) {
        app->p_Cell(2, 1)[C_KIND] = float(code);
        EXPECT_TRUE(SoundsOf([&] { app->p_PickUp(); }).empty()) << code;
        EXPECT_EQ(Kind(2, 1), code);
    }
}

TEST_F(PickUpTest, ACellOutsideTheArenaWrapsAround) {
    P(row)[P_CELLX] = 6;  // columns 0..4: column 6 is column 1
    app->p_Cell(1, 1)[C_KIND] = float(ItemCell(ITEM_EXTRA_BOMB));
    app->p_PickUp();
    EXPECT_EQ(Kind(1, 1), CELL_EMPTY);
    // Going from 1 to 2 shows that the wrapped cell's item reached the player and was not just
    // erased.
    EXPECT_EQ(P(row)[P_BOMBMAX], 2);
}

}  // namespace
