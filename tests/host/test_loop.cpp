// The main loop's schedule, run against the headless platform's clock and
// window state.
#include <gtest/gtest.h>

#include "tests/host/recording_app.h"
#include "tests/support/test_host.h"

namespace {

class LoopTest : public ::testing::Test {
protected:
    TestHost host;
    RecordingApp* app = (new RecordingApp())->m_new();

    ~LoopTest() override { delete app; }

    // Ends the loop once the app has seen `n` updates.
    void CloseAfterUpdates(int n) {
        app->onUpdate = [this, n](RecordingApp& a) {
            if (a.updates == n) host.platform.CloseWindow();
        };
    }
};

TEST_F(LoopTest, RateZeroNeverUpdatesAndRendersOncePerEventBatch) {
    int idles = 0;
    host.platform.onIdle = [&](HeadlessPlatform& p) {
        if (++idles <= 3) {
            p.QueueMousePos(idles, idles);
        } else {
            p.CloseWindow();
        }
    };
    host.Run();
    EXPECT_EQ(app->updates, 0);
    // One render at start, then one before each of the four waits.
    EXPECT_EQ(app->renders, 1 + 4);
    EXPECT_EQ(host.platform.waitCount, 4);
    EXPECT_EQ(host.platform.sleepCount, 0);
}

TEST_F(LoopTest, SleepsUntilEachUpdateIsDueAndRendersAfterEach) {
    app->createRate = 60;
    CloseAfterUpdates(10);
    host.Run();
    EXPECT_EQ(app->updates, 10);
    EXPECT_EQ(app->renders, 11);
    EXPECT_EQ(host.platform.waitCount, 0);
    EXPECT_EQ(host.platform.sleepCount, 10);
    EXPECT_NEAR(host.platform.sleptSeconds, 10.0 / 60.0, 1e-9);
    EXPECT_EQ(app->log.substr(0, 6), "CDUDUD");
}

TEST_F(LoopTest, SlowMachineRunsFourUpdatesPerFrameAndDropsTheBacklog) {
    app->createRate = 60;
    app->onUpdate = [this](RecordingApp& a) {
        host.platform.Advance(0.1);  // every update takes six periods
        if (a.updates == 8) host.platform.CloseWindow();
    };
    host.Run();
    EXPECT_EQ(app->log, "CD" "UUUUD" "UUUUD");
    // After a dropped backlog the next update is due at once, not in the past.
    EXPECT_DOUBLE_EQ(host.nextUpdate(), host.platform.GetTime());
}

TEST_F(LoopTest, RateChangeInsideAnUpdateEndsTheBatchWithARender) {
    app->createRate = 60;
    app->onUpdate = [this](RecordingApp& a) {
        if (a.updates == 1) host.platform.Advance(1.0);  // fall far behind
        if (a.updates == 3) bb_app_SetUpdateRate(30);    // re-bases the schedule
        if (a.updates == 4) host.platform.CloseWindow();
    };
    host.Run();
    // Updates 1 to 3 run in one batch that the rate change ends early;
    // update 4 runs one new period later.
    EXPECT_EQ(app->log, "CD" "UUUD" "UD");
    EXPECT_EQ(host.UpdateRate(), 30);
}

TEST_F(LoopTest, RateZeroFromInsideAnUpdateEndsTheBatchAndStopsUpdates) {
    app->createRate = 60;
    app->onUpdate = [this](RecordingApp& a) {
        host.platform.Advance(1.0);
        if (a.updates == 2) bb_app_SetUpdateRate(0);
    };
    int idles = 0;
    host.platform.onIdle = [&](HeadlessPlatform& p) {
        if (++idles == 2) p.CloseWindow();
        else p.QueueMousePos(1, 1);
    };
    host.Run();
    EXPECT_EQ(app->log, "CD" "UUD" "D" "D");
}

TEST_F(LoopTest, FocusLossSuspendsButKeepsRenderingOnEvents) {
    app->createRate = 60;
    app->onUpdate = [this](RecordingApp& a) {
        if (a.updates == 2) host.platform.SetActive(false);
        if (a.updates == 4) host.platform.CloseWindow();
    };
    int idles = 0;
    host.platform.onIdle = [&](HeadlessPlatform& p) {
        if (++idles == 3) p.SetActive(true);
        p.QueueMousePos(idles, 0);
    };
    host.Run();
    // Suspended: a render before each of the three waits and no update.
    EXPECT_EQ(app->log, "CD" "UD" "UD" "S" "DDD" "R" "UD" "UD");
}

TEST_F(LoopTest, IconifiedGameNeitherUpdatesNorRendersUntilActiveAgain) {
    app->createRate = 60;
    app->onUpdate = [this](RecordingApp& a) {
        if (a.updates == 1) host.platform.SetIconified(true);
        if (a.updates == 2) host.platform.CloseWindow();
    };
    int step = 0;
    host.platform.onIdle = [&](HeadlessPlatform& p) {
        if (++step == 1) {  // restored, but another window has the focus
            p.SetIconified(false);
            p.SetActive(false);
        } else {
            EXPECT_TRUE(host.iconified());
            p.SetActive(true);
        }
        p.QueueMousePos(step, step);
    };
    host.Run();
    EXPECT_EQ(app->log, "CD" "UD" "S" "R" "UD");
    EXPECT_EQ(step, 2);
    EXPECT_FALSE(host.iconified());
}

TEST_F(LoopTest, ResumeRestartsTheScheduleFromNow) {
    app->createRate = 60;
    app->onUpdate = [this](RecordingApp& a) {
        if (a.updates == 1) host.platform.SetActive(false);
        if (a.updates == 2) host.platform.CloseWindow();
    };
    host.platform.onIdle = [&](HeadlessPlatform& p) {
        p.Advance(100.0);  // a long time away
        p.SetActive(true);
        p.QueueMousePos(0, 0);
    };
    host.Run();
    // The hundred seconds are not caught up: one update after resuming, at once.
    EXPECT_EQ(app->log, "CD" "UD" "SD" "R" "UD");
}

TEST_F(LoopTest, CloseButtonEndsTheProgramThroughTheCloseKey) {
    app->createRate = 60;
    app->onUpdate = [this](RecordingApp& a) {
        if (a.updates == 1) host.platform.QueueClose();
    };
    try {
        host.Run();
        FAIL() << "the loop returned";
    } catch (TestExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_TRUE(host.platform.WindowOpen());  // not closed before the program ended
    EXPECT_EQ(host.platform.closeCount, 0);
}

TEST_F(LoopTest, FirstWindowIs640By480CentredAndTitled) {
    host.platform.SetDesktopMode(1280, 1024);
    host.platform.onIdle = [](HeadlessPlatform& p) { p.CloseWindow(); };
    int seq = bbGraphicsSeq();
    host.Run();
    EXPECT_EQ(host.platform.lastOpenWidth, 640);
    EXPECT_EQ(host.platform.lastOpenHeight, 480);
    EXPECT_FALSE(host.platform.lastOpenFullscreen);
    EXPECT_EQ(host.platform.windowX, 320);
    EXPECT_EQ(host.platform.windowY, 272);
    EXPECT_EQ(host.platform.title, "Fuzebrix");
    EXPECT_EQ(bbGraphicsSeq(), seq + 1);
}

}  // namespace
