// The loader's worker on its own: pictures taken in the planned order come
// from the worker, anything else is decoded in place and drops the plan.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include "game/presentation/asset_prefetch.h"
#include "support/game_data_dir.h"
#include "tests/support/test_host.h"

namespace {

class Prefetch : public ::testing::Test {
protected:
    GameDataDir data{FUZEBRIX_DATA_DIR};
    TestHost host;
    const String icons = u"common/icons.png";
    const String dpad = u"common/dpad.png";
    const String menu = u"menu.png";

    // Waits (a few seconds at most) until the worker has finished what is queued.
    static void WaitForWorker(c_AssetPrefetch& prefetch) {
        for (int i = 0; i < 500 && prefetch.Finished() < prefetch.Queued(); ++i) usleep(10000);
        ASSERT_EQ(prefetch.Finished(), prefetch.Queued());
    }
    // Takes a picture and checks it against one decoded here.
    void TakeAndCheck(c_AssetPrefetch& prefetch, const String& path) {
        DecodedPicture got = prefetch.Take(path);
        DecodedPicture expected = gxtkReadPicture(path);
        gxtkPremultiply(expected);
        ASSERT_NE(got.pixels, nullptr) << bbUtf8(path);
        ASSERT_NE(expected.pixels, nullptr);
        EXPECT_TRUE(got.premultiplied);
        ASSERT_EQ(got.width * got.height * got.depth, expected.width * expected.height * expected.depth);
        EXPECT_EQ(std::memcmp(got.pixels, expected.pixels, size_t(got.width * got.height * got.depth)), 0);
        gxtkDiscardPicture(got);
        gxtkDiscardPicture(expected);
    }
};

TEST_F(Prefetch, PicturesTakenInThePlannedOrderComeFromTheWorker) {
    c_AssetPrefetch prefetch;
    const String plan[] = {icons, dpad, menu};
    prefetch.Plan(plan, 3);
    WaitForWorker(prefetch);
    EXPECT_EQ(prefetch.Queued(), 3);
    TakeAndCheck(prefetch, icons);
    prefetch.Plan(plan + 1, 2);  // the next step plans again: what is queued stays
    TakeAndCheck(prefetch, dpad);
    TakeAndCheck(prefetch, menu);
    EXPECT_EQ(prefetch.m_TakenAhead, 3);
    EXPECT_EQ(prefetch.m_DecodedHere, 0);
}

TEST_F(Prefetch, AnotherFileIsDecodedInPlaceAndDropsThePlan) {
    c_AssetPrefetch prefetch;
    const String plan[] = {icons, dpad};
    prefetch.Plan(plan, 2);
    WaitForWorker(prefetch);
    TakeAndCheck(prefetch, dpad);   // not first in line
    TakeAndCheck(prefetch, icons);  // dropped with the plan
    EXPECT_EQ(prefetch.m_TakenAhead, 0);
    EXPECT_EQ(prefetch.m_DecodedHere, 2);
    const String missing = u"none.png";
    prefetch.Plan(&missing, 1);
    WaitForWorker(prefetch);
    EXPECT_EQ(prefetch.Take(missing).fault, PICTURE_MISSING);
    EXPECT_EQ(prefetch.m_TakenAhead, 1);
}

TEST_F(Prefetch, FinishedWorkerStartsAgainAndStopsWithWorkQueued) {
    c_AssetPrefetch prefetch;
    prefetch.Plan(&icons, 1);
    WaitForWorker(prefetch);
    TakeAndCheck(prefetch, icons);
    prefetch.Finish();  // the worker ends by itself
    EXPECT_EQ(prefetch.Queued(), 0);
    const String plan[] = {menu, dpad, icons};
    prefetch.Plan(plan, 3);  // a new run: a new worker
    WaitForWorker(prefetch);
    TakeAndCheck(prefetch, menu);
    EXPECT_EQ(prefetch.m_TakenAhead, 2);
    // Destroyed with two pictures queued or decoded: joined, nothing kept.
}

}  // namespace
