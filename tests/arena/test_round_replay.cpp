// Replays: a round recorded while it is played gives a file that plays the
// same round again, checkpoint by checkpoint; a changed input is found; bad
// files each give their message; replays/ keeps the newest 50; seven humans
// for three minutes fit in 20 KB.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/replay/replay.h"
#include "host/replay_store.h"
#include "tests/support/round_fixture.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
std::vector<std::string> Replays() {
    std::vector<std::string> names;
    if (!fs::exists("replays")) return names;
    for (const auto& e : fs::directory_iterator("replays")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class ReplayTest : public RoundTest {
protected:
    // Finished rounds are kept, as in the player's program (the headless
    // host turns that off).
    void SetUp() override {
        RoundTest::SetUp();
        hostKeeps = bb_Fuzebrix_KeepReplays;
        bb_Fuzebrix_KeepReplays = 1;
    }
    int hostKeeps = 0;  // the headless host's own setting
    // Keyboard and joystick 0 walk and bomb by a script among two CPU rows on
    // "Small" with modern items and a one-minute timer; the keyboard player
    // pauses the round for a while and resumes it. Plays to the interlude.
    void PlayRecordedRound(int skill = SKILL_CLASSIC) {
        NewMatch();
        app->m_Opt[OPT_CPU_SKILL] = skill;
        app->m_Opt[OPT_TIMER] = 1;
        app->m_Opt[OPT_ITEMS] = ITEMS_MODERN;
        for (int s : {1, 2, 6, 7}) Join(s, s + 2);
        app->p_Profile(2)[PF_BOUGHT_SHIELD] = 1;
        app->p_Profile(1)[PF_MONEY] = 12;
        Build(4242, READY_TICKS);
        HeadlessPlatform::Joystick& joy = host.platform.JoystickState(0);
        joy.present = true;
        joy.axes = {0, 0};
        joy.buttons.assign(32, 0);
        const int keys[] = {KEY_RIGHT, KEY_DOWN, KEY_LEFT, KEY_UP};
        const int pad[] = {10, 11, 8, 9};
        for (int t = 0; t < 20000 && app->m_AppState == APP_ROUND; ++t) {
            const int phase = (t / 37) % 4;
            const bool quiet = t >= 300 && t <= 420;  // hands off while the pause menu is used
            for (int k : keys) host.ReleaseKey(k);
            for (int b : pad) joy.buttons[b] = 0;
            host.ReleaseKey(KEY_SPACE);
            if (!quiet) {
                host.PressKey(keys[phase]);
                if (t % 25 < 3) host.PressKey(KEY_SPACE);
                joy.buttons[pad[(phase + 3) % 4]] = 1;
            }
            joy.buttons[0] = !quiet && t % 33 < 2;
            if (t == 330) host.PressKey(KEY_ESCAPE);  // pause
            if (t == 332) host.ReleaseKey(KEY_ESCAPE);
            if (t == 390) host.PressKey(KEY_ESCAPE);  // and close the menu again
            if (t == 392) host.ReleaseKey(KEY_ESCAPE);
            if (t == 1500 && app->m_RoundTimer > 10) app->m_RoundTimer = 10;
            if (t == 340) {
                EXPECT_EQ(app->m_Paused, 1);
            }
            Play();
        }
        for (int k : keys) host.ReleaseKey(k);
        host.ReleaseKey(KEY_SPACE);
        joy.buttons.assign(32, 0);
        ASSERT_EQ(app->m_AppState, APP_INTERLUDE);
        final = RoundRulesFingerprint(*app);
        Play();  // the update after the round writes the file
    }
    uint64_t final = 0;  // the recorded round's fingerprint after its last tick
    // Plays the tape's round to its end.
    bool PlayBack() {
        app->p_StartPlayback();
        while (app->p_PlaybackTick()) {
        }
        const bool matches = app->p_PlaybackMatches();
        app->p_StopPlayback();
        return matches;
    }
};

TEST_F(ReplayTest, TheRoundsFilePlaysTheSameRoundAgain) {
    PlayRecordedRound();
    const ReplayTape& recorded = app->p_Tape();
    EXPECT_GT(recorded.ticks, uint32_t(CHECKPOINT_TICKS));
    const std::vector<std::string> files = Replays();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(files[0].find(REPLAY_EXTENSION), std::string::npos);
    const std::string path = "replays/" + files[0];
    ASSERT_EQ(LoadReplayFile(path, app->p_Tape()), REPLAY_OK);
    const ReplayTape& t = app->p_Tape();
    EXPECT_EQ(t.finalFingerprint, final);
    EXPECT_EQ(t.RecordCount(), 4);
    EXPECT_EQ(t.Record(0)[RR_CONTROL], CONTROL_KEYBOARD);
    EXPECT_EQ(t.Record(1)[RR_CONTROL], CONTROL_JOY_FIRST);
    EXPECT_EQ(t.Record(1)[RR_BOUGHT_SHIELD], 1);
    EXPECT_EQ(t.Record(0)[RR_MONEY], 12);
    // The pause was recorded: some ticks halted, and the menu's latches.
    int halted = 0;
    for (int i = 0; i < t.eventCount; ++i) halted += t.events[i].channel == PAUSE_CHANNEL && (t.events[i].flags & RP_HALTED);
    EXPECT_GE(halted, 1);
    EXPECT_TRUE(PlayBack());
    EXPECT_EQ(RoundRulesFingerprint(*app), final);
    EXPECT_EQ(app->m_AppState, APP_INTERLUDE);
    Play(2);
    EXPECT_EQ(Replays().size(), 1u);  // playing back records nothing
}

// The tape keeps each row's CPU level; playing back, the rows take it
// whatever the options say, and a level the game does not have is a
// mismatch from the start.
TEST_F(ReplayTest, EachRowPlaysBackAtTheLevelItWasRecordedAt) {
    PlayRecordedRound(SKILL_SHARP);
    ReplayTape& t = app->p_Tape();
    ASSERT_EQ(t.RecordCount(), 4);
    for (int i = 0; i < t.RecordCount(); ++i) EXPECT_EQ(t.Record(i)[RR_SKILL], SKILL_SHARP) << i;
    t.options[OPT_CPU_SKILL] = SKILL_CLASSIC;
    EXPECT_TRUE(PlayBack());
    EXPECT_EQ(RoundRulesFingerprint(*app), final);
    t.Record(2)[RR_SKILL] = SKILL_VALUES;
    EXPECT_FALSE(PlayBack());
}

TEST_F(ReplayTest, TheHeadlessHostKeepsNoFiles) {
    EXPECT_EQ(hostKeeps, 0);  // as the tests, the simulator and the benchmarks have it
    bb_Fuzebrix_KeepReplays = hostKeeps;
    PlayRecordedRound();
    EXPECT_EQ(app->p_Tape().finalFingerprint, final);  // the round was recorded all the same
    Play(2);
    EXPECT_FALSE(fs::exists("replays"));
}

TEST_F(ReplayTest, AChangedInputIsFoundAtTheNextCheckpoint) {
    PlayRecordedRound();
    ReplayTape& t = app->p_Tape();
    ASSERT_EQ(LoadReplayFile("replays/" + Replays()[0], t), REPLAY_OK);
    // From the first bomb press after READY! on, the keyboard player stands still.
    int changed = -1;
    for (int i = 0; i < t.eventCount; ++i) {
        TapeEvent& e = t.events[i];
        if (e.channel != 0 || e.tick <= 100) continue;
        if (changed < 0 && (e.flags & RA_BOMB)) changed = int(e.tick);
        if (changed >= 0) e.flags = 0;
    }
    ASSERT_GE(changed, 0);
    EXPECT_FALSE(PlayBack());
    const int bad = app->m_PlaybackBadTick;
    EXPECT_GT(bad, changed);
    EXPECT_LE(bad, (changed / CHECKPOINT_TICKS + 1) * CHECKPOINT_TICKS);
}

TEST_F(ReplayTest, BadFilesEachGiveTheirMessage) {
    PlayRecordedRound();
    const std::string good = "replays/" + Replays()[0];
    const std::vector<uint8_t> bytes = ReadBytes(good);
    ReplayTape& t = app->p_Tape();
    ASSERT_EQ(DecodeReplay(bytes.data(), bytes.size(), t), REPLAY_OK);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        ReplayError error;
        const char* words;
    };
    std::vector<uint8_t> flipped = bytes, version = bytes, cut(bytes.begin(), bytes.begin() + long(bytes.size() / 2));
    flipped[bytes.size() / 2] ^= 0x10;
    version[4] = 2;
    std::vector<uint8_t> huge = bytes;
    huge.resize(REPLAY_MAX_FILE_BYTES + 1);
    const std::vector<Case> cases = {
        {"damaged.fzr", flipped, REPLAY_DAMAGED, "is damaged"},
        {"truncated.fzr", cut, REPLAY_TRUNCATED, "is cut short"},
        {"version.fzr", version, REPLAY_OTHER_VERSION, "another format version"},
        {"huge.fzr", huge, REPLAY_TOO_LARGE, "too large"},
        {"picture.fzr", {0x89, 'P', 'N', 'G', 1, 2, 3}, REPLAY_NOT_A_REPLAY, "is not a replay"},
        {"empty.fzr", {}, REPLAY_TRUNCATED, "is cut short"},
    };
    for (const Case& c : cases) {
        WriteBytes(c.name, c.bytes);
        const ReplayError error = LoadReplayFile(c.name, t);
        EXPECT_EQ(error, c.error) << c.name;
        const std::string message = ReplayErrorMessage(c.name, error);
        EXPECT_NE(message.find(c.name), std::string::npos) << message;
        EXPECT_NE(message.find(c.words), std::string::npos) << message;
    }
    EXPECT_EQ(LoadReplayFile("no-such-file.fzr", t), REPLAY_UNREADABLE);
    // Every cut of the file is refused, none read past its end.
    for (size_t n = 0; n < bytes.size(); n += 7) EXPECT_NE(DecodeReplay(bytes.data(), n, t), REPLAY_OK) << n;
}

TEST_F(ReplayTest, TheNewestFiftyAreKept) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    std::string first, last;
    for (int i = 0; i < REPLAY_KEEP + 5; ++i) {
        last = bbSaveReplayFile(bytes, REPLAY_EXTENSION, REPLAY_KEEP);
        ASSERT_FALSE(last.empty());
        if (i == 0) first = last;
    }
    WriteBytes("replays/notes.txt", bytes);  // other files are left alone
    bbSaveReplayFile(bytes, REPLAY_EXTENSION, REPLAY_KEEP);
    const std::vector<std::string> files = Replays();
    EXPECT_EQ(files.size(), size_t(REPLAY_KEEP + 1));
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(fs::exists(last));
    EXPECT_EQ(bbNewestReplayFile(REPLAY_EXTENSION).substr(0, 1), ".");  // beside the state file
    EXPECT_GT(bbNewestReplayFile(REPLAY_EXTENSION), last);
    EXPECT_EQ(bbReplayDirectory(), "./replays/");
}

// Seven humans changing their flags five times a second each for three
// minutes, with a pause: the packed events stay under 20 KB.
TEST(ReplayPacking, SevenHumansForThreeMinutesFitIn20KB) {
    ReplayTape t;
    t.Clear();
    t.start[RS_RECORDS] = 7;
    for (int i = 0; i < 7; ++i) {
        t.Record(i)[RR_SLOT] = i + 1;
        t.Record(i)[RR_CHARACTER] = i + 1;
    }
    const uint32_t ticks = 3 * 60 * 60;
    uint32_t state = 12345;
    for (uint32_t tick = 0; tick < ticks; ++tick) {
        for (int seat = 0; seat < REPLAY_SEATS; ++seat) {
            state = state * 1103515245u + 12345u;
            if ((tick + uint32_t(seat) * 5) % 12 == 0) t.Note(seat, int(state >> 16) & RA_ALL);
        }
        t.Note(PAUSE_CHANNEL, tick > 5000 && tick < 5300 ? RP_HALTED | RP_LATCHES_SET : 0);
        t.EndTick(tick);
    }
    std::vector<uint8_t> bytes;
    EncodeReplay(t, bytes);
    EXPECT_GT(t.eventCount, 7 * 800);
    EXPECT_LE(bytes.size(), 20u * 1024u);
    ReplayTape back;
    ASSERT_EQ(DecodeReplay(bytes.data(), bytes.size(), back), REPLAY_OK);
    ASSERT_EQ(back.eventCount, t.eventCount);
    for (int i = 0; i < t.eventCount; ++i) {
        ASSERT_EQ(back.events[i].tick, t.events[i].tick);
        ASSERT_EQ(back.events[i].channel, t.events[i].channel);
        ASSERT_EQ(back.events[i].flags, t.events[i].flags);
    }
    EXPECT_EQ(back.checkpointCount, int(ticks / CHECKPOINT_TICKS));
    EXPECT_EQ(back.checkpoints[2], uint64_t(3 * CHECKPOINT_TICKS - 1));
}

}  // namespace
