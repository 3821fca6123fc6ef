// Items: the item a destroyed block leaves, pickup and the special powers.
#include "game/arena/arena.h"
#include "host/random.h"

namespace {
constexpr float CLASSIC_DRAW = 3.99f;  // items 1..4, one in four each
constexpr float MODERN_CHANCE_DRAW = 5.0f;
constexpr float MODERN_DRAW = 4.99f;   // items 5..9, one in five each
}  // namespace

// One to three draws on every call: the classic item, then with modern items
// the chance of a modern one and which. A shopless match drops no coins.
int c_MyApp::p_GiveItem() {
    int item = int(bb_random_Rnd3(CLASSIC_DRAW) + ITEM_EXTRA_BOMB);
    if (m_Opt[OPT_ITEMS] > ITEMS_CLASSIC && bb_random_Rnd3(MODERN_CHANCE_DRAW) < 1.0f) {
        item = int(bb_random_Rnd3(MODERN_DRAW) + ITEM_PUSH);
    }
    if (m_Opt[OPT_SHOP] == SHOP_OFF && item == ITEM_COIN) item = ITEM_NONE;
    return item;
}

void c_MyApp::p_PickUp() {}

void c_MyApp::p_UsePowers() {}
