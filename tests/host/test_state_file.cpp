// Saving the state file: a temporary file renamed over it, its permission
// bits and its link kept, a backup after every good save, and a failed save
// said on standard error once for each cause.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "host/state_file.h"
#include "support/process.h"
#include "tests/support/test_host.h"

namespace {

// One system call of a save fails with `error` while it is set.
enum FaultCall { NO_FAULT, FAIL_OPEN, FAIL_WRITE, FAIL_FSYNC, FAIL_RENAME };
struct Fault {
    FaultCall call = NO_FAULT;
    int error = 0;
};
Fault fault;

bool Failing(FaultCall call) {
    if (fault.call != call) return false;
    errno = fault.error;
    return true;
}
int FaultyOpen(const char* path, int flags, mode_t mode) { return Failing(FAIL_OPEN) ? -1 : ::open(path, flags, mode); }
ssize_t FaultyWrite(int fd, const void* bytes, size_t size) {
    return Failing(FAIL_WRITE) ? -1 : ::write(fd, bytes, size);
}
int FaultyFsync(int fd) { return Failing(FAIL_FSYNC) ? -1 : ::fsync(fd); }
int FaultyRename(const char* from, const char* to) { return Failing(FAIL_RENAME) ? -1 : ::rename(from, to); }
const StateFileCalls FAULTY_CALLS = {FaultyOpen, FaultyWrite, FaultyFsync, FaultyRename};

// Sets or clears a file's immutable attribute; false where the file system
// or the process's rights do not allow it.
bool SetImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

mode_t Mode(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

const char* const SAID_AGAIN = "Saved the settings and scores to ./.grelmstate again\n";

// Each test in a fresh working directory, with the fault-injecting calls.
class StateFileTest : public ::testing::Test {
protected:
    TestHost host;
    std::string oldDir, dir;

    StateFileTest() {
        char buf[4096];
        oldDir = getcwd(buf, sizeof buf);
        dir = MakeTempDir();
        EXPECT_EQ(chdir(dir.c_str()), 0);
        fault = Fault{};
        bbSetStateFileCalls(&FAULTY_CALLS);
    }
    ~StateFileTest() override {
        bbSetStateFileCalls(nullptr);
        EXPECT_EQ(chdir(oldDir.c_str()), 0);
    }

    // Saves and returns what was said on standard error; the result must be
    // `expected`.
    std::string Save(const String& state, int expected) {
        testing::internal::CaptureStderr();
        const int result = host.SaveState(state);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, expected) << bbUtf8(state) << " " << said;
        return said;
    }
    bool Exists(const std::string& name) const { return access((dir + "/" + name).c_str(), F_OK) == 0; }
};

TEST_F(StateFileTest, AGoodSaveWritesTheFileAndThenItsBackup) {
    EXPECT_EQ(Save(u"1|2|", 0), "");
    EXPECT_EQ(ReadFile(dir + "/.grelmstate"), "1|2|");
    EXPECT_EQ(ReadFile(dir + "/.grelmstate.bak"), "1|2|");
    EXPECT_EQ(host.LoadStateBackup(), u"1|2|");
    EXPECT_EQ(Save(u"3|", 0), "");
    EXPECT_EQ(host.LoadState(), u"3|");
    EXPECT_EQ(host.LoadStateBackup(), u"3|");
    EXPECT_FALSE(Exists(".grelmstate.tmp"));
    EXPECT_FALSE(Exists(".grelmstate.bak.tmp"));
}

// The file keeps its permission bits, and the backup takes them; a new file
// gets the usual ones.
TEST_F(StateFileTest, SavingKeepsTheFilesMode) {
    const mode_t mask = umask(022);
    ASSERT_EQ(Save(u"new|", 0), "");
    EXPECT_EQ(Mode(dir + "/.grelmstate"), 0644u);
    for (mode_t mode : {0444, 0600, 0640, 0755}) {
        ASSERT_EQ(chmod(".grelmstate", mode), 0);
        EXPECT_EQ(Save(u"kept|", 0), "") << std::oct << mode;
        EXPECT_EQ(Mode(dir + "/.grelmstate"), mode) << std::oct << mode;
        EXPECT_EQ(Mode(dir + "/.grelmstate.bak"), mode) << std::oct << mode;
        EXPECT_EQ(ReadFile(dir + "/.grelmstate"), "kept|");
    }
    umask(mask);
}

// A state file that is a symbolic link stays one, and the file it names gets
// the new state, written beside it the same safe way.
TEST_F(StateFileTest, SavingWritesThroughALink) {
    ASSERT_EQ(mkdir("store", 0755), 0);
    ASSERT_EQ(mkdir("store/deeper", 0755), 0);
    WriteFile(dir + "/store/state", "old|");
    ASSERT_EQ(chmod("store/state", 0600), 0);
    ASSERT_EQ(symlink("state", "store/chain"), 0);
    const struct {
        const char* name;
        std::string link, target;
    } cases[] = {
        {"relative", "store/state", "store/state"},
        {"absolute", dir + "/store/state", "store/state"},
        {"a chain of links, relative to each link's folder", "store/chain", "store/state"},
        {"to a file not made yet", "store/deeper/new", "store/deeper/new"},
    };
    for (const auto& c : cases) {
        unlink(".grelmstate");
        ASSERT_EQ(symlink(c.link.c_str(), ".grelmstate"), 0);
        EXPECT_EQ(Save(u"linked|", 0), "") << c.name;
        char link[4096] = {};
        EXPECT_EQ(readlink(".grelmstate", link, sizeof link - 1), ssize_t(c.link.size())) << c.name;
        EXPECT_EQ(link, c.link) << c.name;
        EXPECT_EQ(ReadFile(dir + "/" + c.target), "linked|") << c.name;
        EXPECT_EQ(host.LoadState(), u"linked|") << c.name;
        EXPECT_FALSE(Exists(c.target + ".tmp")) << c.name;
        WriteFile(dir + "/" + c.target, "old|");
    }
    EXPECT_EQ(Mode(dir + "/store/state"), 0600u);

    unlink(".grelmstate");
    ASSERT_EQ(symlink(".grelmstate", ".grelmstate"), 0);  // a loop
    const std::string said = Save(u"x|", -1);
    EXPECT_NE(said.find("(following its links: Too many levels of symbolic links)"), std::string::npos) << said;
}

// Every cause is said once, with the file, the step and the reason; the old
// file stays whole; once the cause is gone the next save succeeds and says so.
TEST_F(StateFileTest, AFailedSaveIsSaidOncePerCause) {
    const struct {
        const char* name;
        Fault fault;
        int result;
        const char* reason;
    } cases[] = {
        {"read-only folder", {FAIL_OPEN, EROFS}, -1, "creating ./.grelmstate.tmp: Read-only file system"},
        {"folder without write permission", {FAIL_OPEN, EACCES}, -1, "creating ./.grelmstate.tmp: Permission denied"},
        {"no inodes left", {FAIL_OPEN, ENOSPC}, -1, "creating ./.grelmstate.tmp: No space left on device"},
        {"disk full", {FAIL_WRITE, ENOSPC}, -2, "writing ./.grelmstate.tmp: No space left on device"},
        {"quota reached on flushing", {FAIL_FSYNC, EDQUOT}, -2, "writing ./.grelmstate.tmp: Disk quota exceeded"},
        {"immutable file", {FAIL_RENAME, EPERM}, -1,
         "renaming ./.grelmstate.tmp to ./.grelmstate: Operation not permitted"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(Save(u"old|", 0), "");
        fault = c.fault;
        const std::string said = Save(u"new|", c.result);
        EXPECT_EQ(said, std::string("Could not save the settings and scores to ./.grelmstate (") + c.reason +
                            "); kept in memory, the next save tries again\n")
            << c.name;
        EXPECT_EQ(Save(u"newer|", c.result), "") << c.name;  // the same cause: said once
        EXPECT_EQ(ReadFile(dir + "/.grelmstate"), "old|") << c.name;
        EXPECT_FALSE(Exists(".grelmstate.tmp")) << c.name;
        fault = Fault{};
        EXPECT_EQ(Save(u"newest|", 0), SAID_AGAIN) << c.name;
        EXPECT_EQ(ReadFile(dir + "/.grelmstate"), "newest|") << c.name;
        EXPECT_EQ(ReadFile(dir + "/.grelmstate.bak"), "newest|") << c.name;
    }
    // A new cause after another is said too.
    fault = {FAIL_WRITE, ENOSPC};
    EXPECT_NE(Save(u"a|", -2), "");
    fault = {FAIL_OPEN, EROFS};
    EXPECT_NE(Save(u"b|", -1).find("Read-only file system"), std::string::npos);
}

TEST_F(StateFileTest, ADirectoryInTheFilesPlace) {
    ASSERT_EQ(mkdir(".grelmstate", 0755), 0);
    EXPECT_EQ(Save(u"1|", -1), "Could not save the settings and scores to ./.grelmstate (renaming "
                               "./.grelmstate.tmp to ./.grelmstate: Is a directory); kept in memory, the next "
                               "save tries again\n");
    EXPECT_EQ(Save(u"2|", -1), "");
    EXPECT_FALSE(Exists(".grelmstate.bak"));  // the backup follows only a good save
    ASSERT_EQ(rmdir(".grelmstate"), 0);
    EXPECT_EQ(Save(u"3|", 0), SAID_AGAIN);
    EXPECT_EQ(ReadFile(dir + "/.grelmstate"), "3|");
}

// A backup that cannot be written is said, and the save of the file itself
// still counts.
TEST_F(StateFileTest, ABackupThatCannotBeWritten) {
    ASSERT_EQ(mkdir(".grelmstate.bak", 0755), 0);
    const std::string said = Save(u"1|", 0);
    EXPECT_EQ(said.rfind("Could not save the backup of the settings and scores to ./.grelmstate.bak (renaming "
                         "./.grelmstate.bak.tmp to ./.grelmstate.bak: Is a directory)",
                         0),
              0u)
        << said;
    EXPECT_EQ(ReadFile(dir + "/.grelmstate"), "1|");
    EXPECT_EQ(Save(u"2|", 0), "");
}

// Real immutable files and folders, where the file system and the process's
// rights allow making them (the superuser ignores permission bits).
TEST_F(StateFileTest, ImmutableFileAndFolder) {
    ASSERT_EQ(Save(u"old|", 0), "");
    if (!SetImmutable(dir + "/.grelmstate", true)) GTEST_SKIP() << "no immutable files here";
    std::string said = Save(u"new|", -1);
    SetImmutable(dir + "/.grelmstate", false);
    EXPECT_NE(said.find("renaming ./.grelmstate.tmp to ./.grelmstate: Operation not permitted"), std::string::npos)
        << said;
    EXPECT_EQ(Save(u"new|", 0), SAID_AGAIN);

    ASSERT_TRUE(SetImmutable(dir, true));
    said = Save(u"newer|", -1);
    SetImmutable(dir, false);
    EXPECT_NE(said.find("creating ./.grelmstate.tmp: Operation not permitted"), std::string::npos) << said;
    EXPECT_EQ(ReadFile(dir + "/.grelmstate"), "new|");
    EXPECT_EQ(Save(u"newer|", 0), SAID_AGAIN);
}

// Fills the file system `dir` is on with one file; its name.
std::string FillUp(const std::string& dir) {
    const std::string filler = dir + "/filler";
    FILE* f = std::fopen(filler.c_str(), "wb");
    if (!f) return filler;
    const std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
    return filler;
}

// A real full file system: a small one mounted over the test's folder, in a
// child process with a mount namespace of its own, where the system lets this
// process mount one (the superuser may). The child reports what it saw in a
// file beside the folder.
TEST_F(StateFileTest, ARealFullFileSystem) {
    bbSetStateFileCalls(nullptr);
    ASSERT_EQ(Save(u"old|", 0), "");
    const std::string report = dir + ".report";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr int CANNOT_MOUNT = 3;
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0 || chdir("/") != 0 || chdir(dir.c_str()) != 0) {
            _exit(CANNOT_MOUNT);
        }
        FILE* out = std::fopen(report.c_str(), "wb");
        if (!out) _exit(1);
        auto save = [&](const char* state) {
            testing::internal::CaptureStderr();
            const int result = host.SaveState(bbFromUtf8(state));
            std::fprintf(out, "%d %s", result, testing::internal::GetCapturedStderr().c_str());
        };
        save("old|");
        const std::string filler = FillUp(dir);
        save("new|");
        save("newer|");
        std::fprintf(out, "kept %s|", ReadFile(dir + "/.grelmstate").c_str());
        unlink(filler.c_str());
        save("newest|");
        std::fprintf(out, "saved %s|", ReadFile(dir + "/.grelmstate").c_str());
        std::fclose(out);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no small file system can be mounted here";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadFile(report),
              "0 -2 Could not save the settings and scores to ./.grelmstate (writing ./.grelmstate.tmp: No space "
              "left on device); kept in memory, the next save tries again\n"
              "-2 kept old||0 " + std::string(SAID_AGAIN) + "saved newest||");
    unlink(report.c_str());
}

}  // namespace
