// The framework between host and game: guarded calls and their
// preconditions, registration, ending the program, the debugger stop, the
// asynchronous pump and the random generator.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/app.h"
#include "host/keycodes.h"
#include "host/random.h"
#include "tests/host/recording_app.h"
#include "tests/support/test_host.h"

namespace {

// Puts a recorder in the game's place and checks what the host passes on to it. Callbacks append
// words to a string, so one comparison covers their order, their number and the ones that must be
// missing. A program end arrives as a thrown TestExit, whose code the tests read before they go
// on. The registered app, the debugger's input, the event sources and the seed are globals, so a
// test creates a TestHost or sets the value it needs first, and takes the debugger's input back
// before closing its file.
class RecordingDelegate : public BBGameDelegate {
public:
    std::string log;
    bool throwOnUpdate = false;
    void StartGame() override { log += "start "; }
    void SuspendGame() override { log += "suspend "; }
    void ResumeGame() override { log += "resume "; }
    void UpdateGame() override {
        log += "update ";
        if (throwOnUpdate) throw ThrowableObject();
    }
    void RenderGame() override { log += "render "; }
    void KeyEvent(int e, int d) override { log += "key" + std::to_string(e) + ":" + std::to_string(d) + " "; }
    // Only the event number is logged; button and position are dropped, so this log cannot be used
    // to check them.
    void MouseEvent(int e, int, float, float) override { log += "mouse" + std::to_string(e) + " "; }
};

class GuardTest : public ::testing::Test {
protected:
    TestHost host;
    RecordingDelegate delegate;
    // The body runs once both members are constructed, so the host receives the address of a
    // finished delegate.
    GuardTest() { host.SetDelegate(&delegate); }
};

TEST_F(GuardTest, EventsBeforeStartAreDropped) {
    host.KeyEvent(BBGameEvent::KeyDown, 65);
    host.MouseEvent(BBGameEvent::MouseDown, 0, 1, 1);
    host.RenderGame();
    host.UpdateGame();
    host.SuspendGame();
    // One check after the five calls is enough: a call let through would have left its word in the
    // log.
    EXPECT_EQ(delegate.log, "");
    host.StartGame();
    host.StartGame();  // runs only once
    EXPECT_EQ(delegate.log, "start ");
}

TEST_F(GuardTest, SuspendAndResumeAreEachForwardedOnce) {
    host.StartGame();
    host.ResumeGame();  // not suspended: nothing
    host.SuspendGame();
    host.SuspendGame();
    host.ResumeGame();
    host.ResumeGame();
    EXPECT_EQ(delegate.log, "start suspend resume ");
}

TEST_F(GuardTest, SuspendedGameRendersAndHearsInputButDoesNotUpdate) {
    host.StartGame();
    host.SuspendGame();
    // Drops "start suspend ", so the comparison below sees only what arrives while suspended.
    delegate.log.clear();
    host.UpdateGame();
    host.RenderGame();
    host.KeyEvent(BBGameEvent::KeyDown, 65);
    host.MouseEvent(BBGameEvent::MouseMove, -1, 3, 4);
    // The absent "update " is what counts; key1:65 is KeyDown with its key, and mouse6 is
    // MouseMove.
    EXPECT_EQ(delegate.log, "render key1:65 mouse6 ");
}

TEST_F(GuardTest, ErrorObjectEscapingTheGameEndsWithMinusOne) {
    host.StartGame();
    delegate.throwOnUpdate = true;
    testing::internal::CaptureStdout();
    try {
        // The delegate throws a ThrowableObject, yet what must come out of this call is TestExit
        // with code -1.
        host.UpdateGame();
        FAIL() << "Die returned";
    } catch (TestExit& e) {
        EXPECT_EQ(e.code, -1);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Grelm Runtime Error : Uncaught Grelm Exception\n");
}

class AppTest : public ::testing::Test {
protected:
    TestHost host;
};

TEST_F(AppTest, RegistrationCreatesTheDelegateAndHandsItToTheHost) {
    RecordingApp app;
    app.m_new();
    EXPECT_EQ(bb_app__app, &app);
    ASSERT_NE(bb_app__delegate, nullptr);
    EXPECT_EQ(host.Delegate(), bb_app__delegate);
    host.Start();
    // Start alone gives the create callback "C", with no update or render after it.
    EXPECT_EQ(app.log, "C");
}

// The host makes the delegate through the factory registered with it, not
// through the start-up wiring's own.
TEST_F(AppTest, RegistrationMakesTheDelegateThroughTheRegisteredFactory) {
    // Static, so that the lambda can name it without a capture and its address stays valid after
    // the test body.
    static RecordingDelegate made;
    bb_app_SetDelegateFactory([]() -> BBGameDelegate* { return &made; });
    RecordingApp app;
    app.m_new();
    EXPECT_EQ(host.Delegate(), &made);
    EXPECT_EQ(bb_app__delegate, nullptr);
    host.Start();
    EXPECT_EQ(made.log, "start ");
}

TEST_F(AppTest, SecondApplicationIsARuntimeError) {
    RecordingApp first, second;
    first.m_new();
    FILE* noDebugger = std::tmpfile();  // the debugger stop reads end of input
    bbSetDebuggerInput(noDebugger);
    testing::internal::CaptureStdout();
    // Differs from the expected -1, so a second registration that simply returned would fail the
    // check below.
    int code = 0;
    try {
        second.m_new();
    } catch (TestExit& e) {
        code = e.code;
    }
    std::string out = testing::internal::GetCapturedStdout();
    // Taken back before the file is closed, so the debugger is not left with a closed stream.
    bbSetDebuggerInput(nullptr);
    std::fclose(noDebugger);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(out, "Grelm Runtime Error : App has already been created\n\n");
}

TEST_F(AppTest, CloseAndBackKeysEndTheProgramOnEveryPress) {
    RecordingApp app;
    app.m_new();
    host.Start();
    for (int key : {int(KEY_CLOSE), int(KEY_BACK)}) {
        for (int press = 0; press < 2; ++press) {  // also when already down
            // The try sits inside both loops, so each of the four presses must end the program by
            // itself; around the loops it would stop after the first.
            try {
                host.PressKey(key);
                FAIL() << "key " << key << " did not end the program";
            } catch (TestExit& e) {
                EXPECT_EQ(e.code, 0);
            }
        }
    }
    host.PressKey(KEY_ESCAPE);  // any other key does not
}

TEST_F(AppTest, SetUpdateRateStoresAndReschedules) {
    RecordingApp app;
    app.m_new();
    host.platform.SetTime(2.0);
    bb_app_SetUpdateRate(50);
    EXPECT_EQ(bb_app__updateRate, 50);
    EXPECT_EQ(host.UpdateRate(), 50);
    // Due one period after the current time: 2.0 + 1/50 = 2.02.
    EXPECT_DOUBLE_EQ(host.nextUpdate(), 2.02);
    host.platform.SetTime(3.0);
    bb_app_SetUpdateRate(0);
    EXPECT_DOUBLE_EQ(host.nextUpdate(), 2.02);  // rate 0 leaves the schedule alone
    host.platform.SetTime(1.23456);
    // 1.23456 s is 1234.56 ms, and the fraction is cut off; rounding would give 1235.
    EXPECT_EQ(bb_app_Millisecs(), 1234);
}

TEST_F(AppTest, OpenUrlRunsTheOpenerWithTheUrlAsOneArgument) {
    // A shell would split this text at the space and the semicolon, so finding it whole as the
    // second argument shows that it was passed on as one piece.
    host.OpenUrl(u"http://example.invalid/a b;rm -rf ~");
    ASSERT_EQ(host.platform.spawned.size(), 1u);
    EXPECT_EQ(host.platform.spawned[0], (std::vector<std::string>{"xdg-open", "http://example.invalid/a b;rm -rf ~"}));
}

TEST_F(AppTest, GetDateFillsAsManyPartsAsTheArrayHolds) {
    // The -1 entries show which parts were written: with a length of 2 the third must keep its -1.
    int date[3] = {-1, -1, -1};
    host.GetDate(date, 2);
    EXPECT_GE(date[0], 2024);
    EXPECT_GE(date[1], 1);
    EXPECT_LE(date[1], 12);
    EXPECT_EQ(date[2], -1);
    int seven[7];
    host.GetDate(seven, 7);
    EXPECT_EQ(seven[6], 0);
}

// --- the debugger stop ---

struct DebuggerRun {
    int code;
    std::string out, err;
};

// Runs one bbError with `input` as the text typed at the debugger stop, and returns the exit code
// with both output streams. The host is local, so each run starts with a new one.
DebuggerRun RunDebugger(const std::string& input) {
    TestHost host;
    FILE* in = std::tmpfile();
    std::fputs(input.c_str(), in);
    // Without this, reading would begin at the end of the text just written and the stop would see
    // no commands.
    std::rewind(in);
    bbSetDebuggerInput(in);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // 999 stays in place if bbError returns instead of ending the program.
    DebuggerRun run{999, "", ""};
    try {
        bbError(u"Something broke");
    } catch (TestExit& e) {
        run.code = e.code;
    }
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    bbSetDebuggerInput(nullptr);
    std::fclose(in);
    return run;
}

TEST(Debugger, EndOfInputEndsWithMinusOne) {
    DebuggerRun r = RunDebugger("");
    EXPECT_EQ(r.code, -1);
    EXPECT_EQ(r.out, "Grelm Runtime Error : Something broke\n\n");
    EXPECT_EQ(r.err, "{{~~~~}}\n\n");
}

TEST(Debugger, CommandsOfTheStop) {
    struct Case {
        // "x" is echoed as unknown and the stop then reads on; the input is used up, hence -1 and
        // not 0.
        const char* input;
        int code;
        // What standard output holds after the first report of the error.
        const char* outTail;
    } cases[] = {
        {"q\n", 0, ""},
        {"?\nq\n", 0, ""},
        {"x\n", -1, "????? x ?????\n"},
        {"q", -1, ""},                                   // a line without newline ends the process
        {"r\nq\n", 0, "Grelm Runtime Error : Something broke\n\n"},  // the error is reported again
    };
    for (const Case& c : cases) {
        DebuggerRun r = RunDebugger(c.input);
        EXPECT_EQ(r.code, c.code) << c.input;
        std::string first = "Grelm Runtime Error : Something broke\n\n";
        EXPECT_EQ(r.out, first + c.outTail) << c.input;
    }
}

TEST(Debugger, AtCommandShowsOnlyObjectsTheProgramKnows) {
    // Any number read from the input is never dereferenced: an unknown
    // address, zero and garbage give an empty line.
    DebuggerRun r = RunDebugger("@0\n@deadbeef\n@1\n@zz\nq\n");
    EXPECT_EQ(r.code, 0);
    // Two newlines belong to the stop itself, as with empty input, and the four unknown addresses
    // add one each, which makes six.
    EXPECT_EQ(r.err, "{{~~~~}}\n\n\n\n\n\n");

    TestHost* probe = new TestHost();
    char cmd[64];
    // Converted to bbObject* before it becomes a number, because a base class part may lie at
    // another address than the whole object.
    std::snprintf(cmd, sizeof cmd, "@%llx\nq\n", (unsigned long long)(bbObject*)probe);
    FILE* in = std::tmpfile();
    std::fputs(cmd, in);
    std::rewind(in);
    bbSetDebuggerInput(in);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
        bbError(u"x");
    } catch (TestExit&) {
    }
    // Ends the capture; the text itself is not needed.
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    bbSetDebuggerInput(nullptr);
    std::fclose(in);
    // Deleted only after the stop has run, since the object must be alive while its address is
    // looked up.
    delete probe;
    EXPECT_NE(err.find("BBGlfwGame _updateRate=0"), std::string::npos) << err;
}

TEST(EndApp, EndsWithExitCodeZeroAndNoOutput) {
    TestHost host;
    testing::internal::CaptureStdout();
    int code = -5;
    try {
        bb_app_EndApp();
    } catch (TestExit& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// --- asynchronous events ---

struct CountingSource : c_AsyncEventSource {
    int calls = 0;
    bool removeSelf = false;
    void p_UpdateAsyncEvents() override {
        ++calls;
        // If the nested call did visit sources, it would come back here and raise `calls` above
        // the 1 that the test expects.
        bb_asyncevent_UpdateAsyncEvents();  // re-entry while a source is current does nothing
        if (removeSelf) bb_asyncevent_RemoveAsyncEventSource(this);
    }
};

TEST(AsyncEvents, EverySourceIsVisitedOnceAlsoWhenOneRemovesItself) {
    TestHost host;
    CountingSource a, b, c;
    // b sits in the middle: when it leaves index 1, c moves there, and a loop that stepped on to
    // index 2 would miss c.
    b.removeSelf = true;
    bb_asyncevent_AddAsyncEventSource(&a);
    bb_asyncevent_AddAsyncEventSource(&b);
    bb_asyncevent_AddAsyncEventSource(&c);
    bb_asyncevent_UpdateAsyncEvents();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(c.calls, 1);  // moved into b's index and still visited
    EXPECT_EQ(bb_asyncevent__sources.size(), 2u);
    // A source left as current would make the next pump look like re-entry and do nothing.
    EXPECT_EQ(bb_asyncevent__current, nullptr);
}

// --- random generator ---

TEST(Random, FirstDrawFromTheStartSeed) {
    TestHost host;  // start-up sets the seed to 1234
    EXPECT_EQ(bb_random_Seed, 1234u);
    float r = bb_random_Rnd();
    // 1234 * 1664525 + 1013904223 = 3067928073, still below 2^32, so this first step does not
    // wrap.
    EXPECT_EQ(bb_random_Seed, 3067928073u);
    // The upper 24 bits of the seed, 3067928073 >> 8 = 11984094, divided by 2^24. A float holds
    // both exactly, so the comparison needs no tolerance.
    EXPECT_EQ(r, 11984094.0f / 16777216.0f);
    EXPECT_NEAR(r, 0.7143, 1e-4);
}

TEST(Random, RangesAndSequence) {
    bb_random_Seed = 1234;
    uint32_t s = 1234;
    for (int i = 0; i < 1000; ++i) {
        // Repeats the generator's step beside it; unsigned 32-bit arithmetic wraps modulo 2^32,
        // which the sequence relies on.
        s = s * 1664525u + 1013904223u;
        float expected = float(s >> 8) / 16777216.0f;
        float low = -3, high = 5;
        float v = (i % 2) ? bb_random_Rnd2(low, high) : bb_random_Rnd3(7.5f);
        // Odd turns stretch the draw over the range from -3 to 5, even turns scale it by 7.5: the
        // first draw, about 0.7143, becomes about 5.357. The match is exact, so the order of the
        // float operations matters.
        float want = (i % 2) ? low + expected * (high - low) : expected * 7.5f;
        ASSERT_EQ(v, want) << i;
        ASSERT_EQ(bb_random_Seed, s);
    }
}

}  // namespace
