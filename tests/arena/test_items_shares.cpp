// The share of each item that destroyed soft blocks leave, for both item
// sets with the shop on and off, and the draws each choice makes.
#include <cmath>

#include "tests/arena/arena_tables.h"

namespace {

class ItemSharesTest : public ArenaTablesTest {};

constexpr int ITEM_KINDS = ITEM_GHOST + 1;  // 0 (nothing) .. 9

struct ShareCase {
    const char* name;
    int items, shop;
    double share[ITEM_KINDS];  // expected share of no item, then items 1..9
};

const ShareCase SHARE_CASES[] = {
    {"classic, shop on", ITEMS_CLASSIC, SHOP_ON, {0, .25, .25, .25, .25, 0, 0, 0, 0, 0}},
    {"classic, shop off", ITEMS_CLASSIC, SHOP_OFF, {.25, .25, .25, .25, 0, 0, 0, 0, 0, 0}},
    {"modern, shop on", ITEMS_MODERN, SHOP_ON, {0, .2, .2, .2, .2, .04, .04, .04, .04, .04}},
    {"modern, shop off", ITEMS_MODERN, SHOP_OFF, {.2, .2, .2, .2, 0, .04, .04, .04, .04, .04}},
};

// Counts as shares, checked against the expected ones within five standard
// deviations (and exactly where the expected share is zero).
void ExpectShares(const ShareCase& c, const int (&counts)[ITEM_KINDS], int n) {
    for (int k = 0; k < ITEM_KINDS; ++k) {
        const double p = c.share[k];
        const double tolerance = 5 * std::sqrt(p * (1 - p) / n);
        EXPECT_NEAR(double(counts[k]) / n, p, tolerance) << c.name << ", item " << k;
    }
}

TEST_F(ItemSharesTest, GiveItemSharesByItemSetAndShop) {
    const int n = 40000;
    for (const ShareCase& c : SHARE_CASES) {
        app->m_Opt[OPT_ITEMS] = c.items;
        app->m_Opt[OPT_SHOP] = c.shop;
        bb_random_Seed = 2024;
        int counts[ITEM_KINDS] = {};
        for (int i = 0; i < n; ++i) ++counts[app->p_GiveItem()];
        ExpectShares(c, counts, n);
    }
}

// Classic items take one draw; modern ones a second, and a third only when
// the item is a modern one.
TEST_F(ItemSharesTest, GiveItemDrawsOneToThreeValues) {
    for (const ShareCase& c : SHARE_CASES) {
        app->m_Opt[OPT_ITEMS] = c.items;
        app->m_Opt[OPT_SHOP] = c.shop;
        bb_random_Seed = 77;
        for (int i = 0; i < 500; ++i) {
            uint32_t seed = bb_random_Seed;
            const int item = app->p_GiveItem();
            const int draws = c.items == ITEMS_CLASSIC ? 1 : item >= ITEM_PUSH ? 3 : 2;
            for (int d = 0; d < draws; ++d) seed = seed * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
            ASSERT_EQ(bb_random_Seed, seed) << c.name << ", item " << item;
        }
    }
}

}  // namespace
