// The shop between rounds: its row of goods, the shoppers' cursors, buying
// with prices and limits, and leaving.
#include "tests/match/match_fixture.h"

namespace {

class ShopTest : public MatchTest {
protected:
    // A shop before the given round with the keyboard (slot 1) shopping.
    void OpenShop(int round = 2, int money = 0, std::vector<int> slots = {1, 10}) {
        MatchOf(slots, round);
        for (int s : slots) {
            Profile(s)[PF_SHOPPING] = 1;
            Profile(s)[PF_SHOP_CURSOR] = 1;
            Profile(s)[PF_MONEY] = money;
        }
        app->m_AppState = APP_SHOP;
        Step();
    }
    // Moves the keyboard's cursor to a column and presses fire there.
    void BuyAt(int column) {
        while (Profile(1)[PF_SHOP_CURSOR] < column) Tap(KEY_RIGHT);
        while (Profile(1)[PF_SHOP_CURSOR] > column) Tap(KEY_LEFT);
        Tap(KEY_SPACE);
    }
};

TEST_F(ShopTest, GoodsTableByColumn) {
    struct Case {
        int column, item, field, price, limit;
    } cases[] = {
        {1, ITEM_SPEED, PF_BOUGHT_SPEED, 1, 3},  {2, ITEM_EXTRA_BOMB, PF_BOUGHT_BOMBS, 2, 3},
        {3, ITEM_RANGE, PF_BOUGHT_RANGE, 3, 3},  {4, ITEM_RAPID, PF_BOUGHT_RAPID, 5, 1},
        {5, ITEM_SHIELD, PF_BOUGHT_SHIELD, 8, 1}, {0, 0, 0, 0, 0},
        {6, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ShopGood g = app->p_GetItem_Shop(c.column);
        EXPECT_EQ(g.item, c.item) << c.column;
        EXPECT_EQ(g.field, c.field) << c.column;
        EXPECT_EQ(g.price, c.price) << c.column;
        EXPECT_EQ(g.limit, c.limit) << c.column;
    }
}

TEST_F(ShopTest, FlashesForOneTickBeforeTheFirstRoundAndWhenOff) {
    struct Case {
        int shop, round;
        bool stays;
    } cases[] = {{SHOP_ON, 1, false}, {SHOP_OFF, 2, false}, {SHOP_OFF, 5, false}, {SHOP_ON, 2, true}};
    for (const Case& c : cases) {
        app->m_Opt[OPT_SHOP] = c.shop;
        OpenShop(c.round);
        EXPECT_TRUE(TextDrawn(u"Shop"));  // drawn on its one tick as well
        EXPECT_EQ(app->m_AppState, c.stays ? APP_SHOP : APP_BUILD_ARENA) << c.shop << "/" << c.round;
    }
}

TEST_F(ShopTest, ClassicAndModernRows) {
    struct Case {
        int items;
        std::vector<int> frames;
        float firstX, lastX;
    } cases[] = {
        {ITEMS_CLASSIC, {26, 24, 25}, 176, 464},
        {ITEMS_MODERN, {26, 24, 25, 30, 31}, 128, 512},
    };
    for (const Case& c : cases) {
        app->m_Opt[OPT_ITEMS] = c.items;
        OpenShop();
        std::vector<int> frames;
        std::vector<float> xs;
        for (const float* r : Images(IMG_ITEMS)) {
            if (r[DR_Y] != 66) continue;
            frames.push_back(int(r[DR_FRAME]));
            xs.push_back(r[DR_X]);
        }
        EXPECT_EQ(frames, c.frames) << c.items;
        EXPECT_EQ(xs.front(), c.firstX);
        EXPECT_EQ(xs.back(), c.lastX);
        // "Exit" at both ends, 32 units in from the edges.
        const float* exit = FindText(u"Exit");
        ASSERT_NE(exit, nullptr);
        EXPECT_LT(exit[DR_X], 32);
        EXPECT_TRUE(TextDrawn(u"1$") && TextDrawn(u"3$"));
        EXPECT_EQ(TextDrawn(u"8$"), c.items == ITEMS_MODERN);
    }
}

TEST_F(ShopTest, SevenCoinsBuyThreeSpeedUpsAndABombButNotTheRange) {
    OpenShop(2, 7);
    BuyAt(1);
    BuyAt(1);
    BuyAt(1);
    EXPECT_EQ(Profile(1)[PF_BOUGHT_SPEED], 3);
    EXPECT_EQ(LastSound(), SFX_BUY);
    BuyAt(2);
    EXPECT_EQ(Profile(1)[PF_BOUGHT_BOMBS], 1);
    BuyAt(3);
    EXPECT_EQ(Profile(1)[PF_BOUGHT_RANGE], 0);
    EXPECT_EQ(LastSound(), SFX_REFUSED);
    EXPECT_EQ(Profile(1)[PF_MONEY], 2);
}

TEST_F(ShopTest, LimitsPerVisitRefuseEvenWithMoney) {
    app->m_Opt[OPT_ITEMS] = ITEMS_MODERN;
    struct Case {
        int column, field, allowed;
    } cases[] = {{1, PF_BOUGHT_SPEED, 3}, {2, PF_BOUGHT_BOMBS, 3}, {3, PF_BOUGHT_RANGE, 3},
                 {4, PF_BOUGHT_RAPID, 1}, {5, PF_BOUGHT_SHIELD, 1}};
    for (const Case& c : cases) {
        OpenShop(2, 99);
        for (int i = 0; i < c.allowed + 1; ++i) BuyAt(c.column);
        EXPECT_EQ(Profile(1)[c.field], c.allowed) << c.column;
        EXPECT_EQ(LastSound(), SFX_REFUSED) << c.column;
        EXPECT_EQ(Profile(1)[PF_MONEY], 99 - c.allowed * app->p_GetItem_Shop(c.column).price);
    }
}

TEST_F(ShopTest, AHeldKeyStepsOnce) {
    OpenShop(2, 99);
    host.PressKey(KEY_RIGHT);
    Step(20);
    EXPECT_EQ(Profile(1)[PF_SHOP_CURSOR], 2);
    host.PressKey(KEY_SPACE);  // still latched by the held right key
    Step();
    EXPECT_EQ(Profile(1)[PF_BOUGHT_BOMBS], 0);
    host.ReleaseKey(KEY_RIGHT);
    host.ReleaseKey(KEY_SPACE);
    Step();
    for (int i = 0; i < 6; ++i) Tap(KEY_RIGHT);
    EXPECT_EQ(Profile(1)[PF_SHOP_CURSOR], 4);  // the right "Exit" is the last column
    for (int i = 0; i < 6; ++i) Tap(KEY_LEFT);
    EXPECT_EQ(Profile(1)[PF_SHOP_CURSOR], 0);
}

TEST_F(ShopTest, EveryShopperHasACursorAndMoneyAndTheShopEndsWhenAllExit) {
    OpenShop(2, 5, {1, 2, 10});
    Profile(2)[PF_MONEY] = 9;
    Pad(0, {PAD_RIGHT});
    Step();
    EXPECT_EQ(Profile(2)[PF_SHOP_CURSOR], 2);
    EXPECT_EQ(Profile(1)[PF_SHOP_CURSOR], 1);
    Pad(0, {});
    Step();
    Pad(0, {PAD_A});  // an extra bomb for joystick 0's own money
    Step();
    EXPECT_EQ(Profile(2)[PF_MONEY], 7);
    EXPECT_EQ(Profile(1)[PF_MONEY], 5);
    Step();  // a shopper is drawn before the keys act
    EXPECT_TRUE(TextDrawn(u"5$") && TextDrawn(u"7$"));
    EXPECT_EQ(Images(IMG_CHR_BASE + Profile(CPU_FIRST_SLOT)[PF_CHARACTER]).size(), 0u);  // CPU players never shop
    // The keyboard leaves at the left "Exit", joystick 0 at the right one.
    BuyAt(0);
    EXPECT_EQ(Profile(1)[PF_SHOPPING], 0);
    EXPECT_EQ(app->m_AppState, APP_SHOP);
    for (int i = 0; i < 3; ++i) {
        Pad(0, {});
        Step();
        Pad(0, {PAD_RIGHT});
        Step();
    }
    Pad(0, {});
    Step();
    Pad(0, {PAD_A});
    Step();
    EXPECT_EQ(Profile(2)[PF_SHOPPING], 0);
    Step();
    EXPECT_EQ(app->m_AppState, APP_BUILD_ARENA);
}

TEST_F(ShopTest, PurchasesAreTheNextRoundsStartingValuesAndEndAtTheInterlude) {
    OpenShop(2, 99);
    for (int i = 0; i < 3; ++i) BuyAt(2);
    BuyAt(3);
    app->p_ResetPlayers();
    app->p_AddPlayer(1, 1, 1, CONTROL_KEYBOARD, 1);
    EXPECT_EQ(app->p_Player(1)[P_BOMBMAX], 4);
    EXPECT_EQ(app->p_Player(1)[P_RANGE], 2);
    // The interlude after that round clears them at its middle.
    Match(M_INTERLUDE_TIMER) = 44;
    app->m_AppState = APP_INTERLUDE;
    Step();
    app->p_ResetPlayers();
    app->p_AddPlayer(1, 1, 1, CONTROL_KEYBOARD, 1);
    EXPECT_EQ(app->p_Player(1)[P_BOMBMAX], 1);
    EXPECT_EQ(app->p_Player(1)[P_RANGE], 1);
}

TEST_F(ShopTest, TheMouseShopsForTheKeyboardsPlayer) {
    OpenShop(2, 4, {1, 2, 10});
    Click(464, 80);  // extra range, 3 coins
    EXPECT_EQ(Profile(1)[PF_SHOP_CURSOR], 3);
    EXPECT_EQ(Profile(1)[PF_BOUGHT_RANGE], 1);
    EXPECT_EQ(Profile(1)[PF_MONEY], 1);
    EXPECT_EQ(Profile(2)[PF_MONEY], 4);  // joystick 0 shops with its own keys only
    Click(464, 80);
    EXPECT_EQ(LastSound(), SFX_REFUSED);
    Click(320, 200);  // below the row: nothing
    EXPECT_EQ(Profile(1)[PF_SHOPPING], 1);
    Click(608, 80);  // the right "Exit"
    EXPECT_EQ(Profile(1)[PF_SHOPPING], 0);
    EXPECT_EQ(Profile(2)[PF_SHOPPING], 1);
}

}  // namespace
