// The shop between rounds: one row of goods between two "Exit" columns; every
// human shopper moves a cursor of their own along it and spends the coins
// collected in the arena. Purchases last one round. The mouse shops for the
// keyboard's player.
#include "game/match/match.h"

namespace {

// The goods, by column 1..5; the last two need "Modern" items.
const ShopGood GOODS[SHOP_GOODS_MODERN] = {
    {ITEM_SPEED, PF_BOUGHT_SPEED, 1, 3},
    {ITEM_EXTRA_BOMB, PF_BOUGHT_BOMBS, 2, 3},
    {ITEM_RANGE, PF_BOUGHT_RANGE, 3, 3},
    {ITEM_RAPID, PF_BOUGHT_RAPID, 5, 1},
    {ITEM_SHIELD, PF_BOUGHT_SHIELD, 8, 1},
};
const ShopGood NO_GOOD = {ITEM_NONE, 0, 0, 0};

constexpr float HEADING_TOP = 48, HEADING_HEIGHT = 64, MARGIN = 32;
constexpr float TITLE_Y = 32, TITLE_SIZE = 4;
constexpr float ROW_Y = 66, EXIT_Y = 80, PRICE_Y = 98;
constexpr float FIRST_SHOPPER_Y = 148, SHOPPER_STEP = 32;
constexpr float MONEY_OFFSET = 32;
constexpr float NUMBER_OFFSET = 80;  // a human's number, beyond the money
constexpr int FRAME_FACING_UP = DIR_UP * 4;

const int SHOP_ACTIONS[] = {ACT_UP,      ACT_LEFT,    ACT_RIGHT,   ACT_DOWN,    ACT_BUTTON1,
                            ACT_BUTTON2, ACT_BUTTON3, ACT_BUTTON4, ACT_BUTTON5, ACT_BUTTON6};

}  // namespace

ShopGood c_MyApp::p_GetItem_Shop(int column) const {
    return column >= 1 && column <= SHOP_GOODS_MODERN ? GOODS[column - 1] : NO_GOOD;
}

int c_MyApp::p_ShopGoods() const { return m_Opt[OPT_ITEMS] == ITEMS_CLASSIC ? SHOP_GOODS_CLASSIC : SHOP_GOODS_MODERN; }

// Columns 0 and goods + 1 are the two "Exit" columns, 32 units in from the
// screen's edges.
float c_MyApp::p_ShopColumnX(int column) const {
    const int n = p_ShopGoods();
    const int w = int((bb_Fuzebrix_jscrw - 2 * MARGIN) / float(n + 1));
    const int x0 = int(bb_Fuzebrix_jscrw / 2 - float((w / 2) * (n - 1)));
    return float((column - 1) * w + x0);
}

void c_MyApp::p_Game_Fight_Shop() {
    p_Clear(0, 80, 0);
    // No shop before the first round; none either while the CPU plays for
    // everybody (F2): the next arena has no human to shop for.
    if (m_Opt[OPT_SHOP] == SHOP_OFF || p_Profile(0)[M_ROUND] < 2 || m_HideHud == 1) m_AppState = APP_BUILD_ARENA;
    p_ResetDraw();
    p_SetCol(0, 0, 0);
    p_Rect(MARGIN, HEADING_TOP, bb_Fuzebrix_jscrw - 2 * MARGIN, HEADING_HEIGHT);
    p_SetCol(255, 0, 0);
    p_SetSize(TITLE_SIZE);
    p_Text(bb_Fuzebrix_jscrw / 2, TITLE_Y, u"Shop", ALIGN_CENTRE, ALIGN_MIDDLE);
    p_ShopRow();

    int shoppers = 0;
    float y = FIRST_SHOPPER_Y;
    for (int s = 1; s <= SHOPPER_LAST; ++s) {
        const int* p = p_Profile(s);
        if (p[PF_ACTIVE] != 1) continue;
        if (p[PF_SHOPPING] == 1) {
            ++shoppers;
            p_Shopper(s, y);
        }
        y += SHOPPER_STEP;
    }
    if (shoppers == 0) m_AppState = APP_BUILD_ARENA;
    p_ResetDraw();
}

// Exit, the goods with their prices, Exit.
void c_MyApp::p_ShopRow() {
    const int n = p_ShopGoods();
    p_ResetDraw();
    for (int i = 0; i <= n + 1; ++i) {
        const float x = p_ShopColumnX(i);
        if (i == 0 || i == n + 1) {
            p_SetSize(2);
            p_Text(x, EXIT_Y, u"Exit", ALIGN_CENTRE, ALIGN_MIDDLE);
            continue;
        }
        const ShopGood good = p_GetItem_Shop(i);
        p_SetSize(1);
        p_DrawImg(IMG_ITEMS, x, ROW_Y, float(FRAME_ITEM_BASE + good.item));
        p_SetSize(2);
        p_Text(x, PRICE_Y, bbStringFromInt(good.price) + u"$", ALIGN_CENTRE, ALIGN_MIDDLE);
    }
}

// A shopper stands under the chosen column with their money beside them,
// toward the middle of the screen.
void c_MyApp::p_Shopper(int slot, float y) {
    const int* p = p_Profile(slot);
    const int column = p[PF_SHOP_CURSOR];
    const float x = p_ShopColumnX(column);
    const float side = column <= p_ShopGoods() / 2 ? 1 : -1;
    p_ResetDraw();
    p_DrawImg(IMG_CHR_BASE + p[PF_CHARACTER], x, y, FRAME_FACING_UP);
    p_SetSize(2);
    p_Text(x + MONEY_OFFSET * side, y, bbStringFromInt(p[PF_MONEY]) + u"$", ALIGN_CENTRE, ALIGN_MIDDLE);
    p_DrawHumanNumber(x + NUMBER_OFFSET * side, y, p_HumanNumber(slot), 1.0f);
    if (m_Paused != 0) return;  // keys and clicks belong to the pause menu over the shop
    if (slot <= HUMAN_SLOTS || p_IsHumanSlot(slot)) p_ShopKeys(slot);
    if (slot == SlotOfControl(CONTROL_KEYBOARD) && p[PF_SHOPPING] == 1) p_ShopPointer(slot);
}

// One step or one purchase per press; every key must be released before
// the next press counts.
void c_MyApp::p_ShopKeys(int slot) {
    const int control = ControlOfSlot(slot);
    const int n = p_ShopGoods();
    int* p = p_Profile(slot);
    int& latch = p[PF_LATCH];
    int& column = p[PF_SHOP_CURSOR];
    auto held = [&](int action) { return p_PlayKey(action, PLAY_WITH_STICK, control) != 0; };
    bool any = false;
    for (int action : SHOP_ACTIONS) any = any || held(action);
    if (!any) latch = 0;
    if (held(ACT_LEFT) && latch == 0 && column > 0) {
        --column;
        latch = 1;
        p_PlaySFX(SFX_MOVE, 1.0f);
    }
    if (held(ACT_RIGHT) && latch == 0 && column <= n) {
        ++column;
        latch = 1;
        p_PlaySFX(SFX_MOVE, 1.0f);
    }
    if ((held(ACT_BUTTON1) || held(ACT_BUTTON2)) && latch == 0) {
        latch = 1;
        p_ShopChoose(slot);
    }
}

// Fire on the cursor's column: leave at "Exit", else buy the good when the
// money and this visit's limit allow it.
void c_MyApp::p_ShopChoose(int slot) {
    int* p = p_Profile(slot);
    const int column = p[PF_SHOP_CURSOR];
    if (column == 0 || column == p_ShopGoods() + 1) {
        p[PF_SHOPPING] = 0;
        p_PlaySFX(SFX_MOVE, 1.0f);
        return;
    }
    const ShopGood good = p_GetItem_Shop(column);
    if (p[PF_MONEY] >= good.price && p[good.field] < good.limit) {
        ++p[good.field];
        p[PF_MONEY] -= good.price;
        p_PlaySFX(SFX_BUY, 1.0f);
    } else {
        p_PlaySFX(SFX_REFUSED, 1.0f);
    }
}

// The mouse (or a finger) shops for the keyboard's player, as it plays for
// the keyboard everywhere else: a click on a column of the row moves the
// cursor there and chooses it.
void c_MyApp::p_ShopPointer(int slot) {
    if (m_PtrDown == 0 || m_PtrLock != LOCK_FREE) return;
    const int n = p_ShopGoods();
    const float w = p_ShopColumnX(2) - p_ShopColumnX(1);
    for (int i = 0; i <= n + 1; ++i) {
        if (!p_MouseIn_Centered(p_ShopColumnX(i), HEADING_TOP + HEADING_HEIGHT / 2, w, HEADING_HEIGHT)) continue;
        m_PtrLock = LOCK_TAKEN;
        p_Profile(slot)[PF_SHOP_CURSOR] = i;
        p_ShopChoose(slot);
        return;
    }
}
