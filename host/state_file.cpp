#include "host/state_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/bbgame.h"

const char* const STATE_FILE_PATH = "./.grelmstate";
const char* const STATE_BACKUP_PATH = "./.grelmstate.bak";

namespace {

int SystemOpen(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }

const StateFileCalls SYSTEM_CALLS = {SystemOpen, ::write, ::fsync, ::rename};
const StateFileCalls* calls = &SYSTEM_CALLS;

const char* const TEMPORARY_SUFFIX = ".tmp";
constexpr int MAX_LINKS = 40;           // as many as the system follows in one path
constexpr mode_t NEW_FILE_MODE = 0666;  // before the umask, as fopen makes files
constexpr mode_t PERMISSION_BITS = 07777;

// What a file of each kind is called in messages.
const char* const WHAT[STATE_FILE_KINDS] = {"the settings and scores", "the backup of the settings and scores"};

// The file a path names after following its symbolic links (a relative link
// is relative to the link's folder). False, with errno set, for a loop.
bool FollowLinks(const std::string& path, std::string* target) {
    std::string at = path;
    for (int i = 0; i < MAX_LINKS; ++i) {
        char link[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), link, sizeof link - 1);
        if (n < 0) {
            *target = at;
            return true;
        }
        const std::string to(link, size_t(n));
        const size_t slash = at.rfind('/');
        at = to[0] == '/' || slash == std::string::npos ? to : at.substr(0, slash + 1) + to;
    }
    errno = ELOOP;
    return false;
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = calls->write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

struct SaveResult {
    int code;   // 0, -1 (the file could not be made or put in place), -2 (not all bytes written)
    int step;   // StateSaveStep
    int error;  // errno of the failed step
    std::string target, temporary;
};

SaveResult Failed(SaveResult r, int code, int step) {
    r.code = code;
    r.step = step;
    r.error = errno;
    return r;
}

// Writes `bytes` to the file `path` names: a temporary file beside it with
// the permission bits `mode` (when given) or else the old file's, flushed to
// the disk, then renamed over it.
SaveResult SaveFile(const std::string& path, const std::string& bytes, const mode_t* mode) {
    SaveResult r{0, SAVE_OK, 0, path, ""};
    if (!FollowLinks(path, &r.target)) return Failed(r, -1, SAVE_FOLLOW_LINK);
    r.temporary = r.target + TEMPORARY_SUFFIX;
    struct stat old;
    const bool exists = ::stat(r.target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    ::unlink(r.temporary.c_str());  // a leftover of a killed save, perhaps with a read-only mode
    const int fd = calls->open(r.temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, NEW_FILE_MODE);
    if (fd < 0) return Failed(r, -1, SAVE_CREATE);
    bool written = WriteAll(fd, bytes);
    if (written && (mode || exists)) written = ::fchmod(fd, mode ? *mode : old.st_mode & PERMISSION_BITS) == 0;
    if (written && exists && (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Only the superuser may give a file to another owner; the content is saved all the same.
    }
    if (written) written = calls->fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        errno = error;
        r = Failed(r, -2, SAVE_WRITE);
        ::unlink(r.temporary.c_str());
        return r;
    }
    if (calls->rename(r.temporary.c_str(), r.target.c_str()) != 0) {
        r = Failed(r, -1, SAVE_REPLACE);
        ::unlink(r.temporary.c_str());
    }
    return r;
}

std::string StepText(const SaveResult& r) {
    switch (r.step) {
    case SAVE_FOLLOW_LINK: return "following its links";
    case SAVE_CREATE: return "creating " + r.temporary;
    case SAVE_WRITE: return "writing " + r.temporary;
    case SAVE_REPLACE: return "renaming " + r.temporary + " to " + r.target;
    }
    return "";
}

std::string Where(const SaveResult& r, const std::string& path) {
    return r.target.empty() || r.target == path ? path : r.target + " (linked from " + path + ")";
}

}  // namespace

void bbSetStateFileCalls(const StateFileCalls* replacement) { calls = replacement ? replacement : &SYSTEM_CALLS; }

// Says a failure once for each cause, and that saving works again after one.
int BBGame::SaveStateFile(int kind, const char* path, const std::string& bytes, const mode_t* mode) {
    const SaveResult r = SaveFile(path, bytes, mode);
    StateSaveFault& last = _stateSaveFaults[kind];
    if (r.code == 0) {
        if (last.step != SAVE_OK) {
            std::fprintf(stderr, "Saved %s to %s again\n", WHAT[kind], Where(r, path).c_str());
            std::fflush(stderr);
        }
        last = StateSaveFault{};
        return 0;
    }
    if (last.step != r.step || last.error != r.error) {
        std::fprintf(stderr, "Could not save %s to %s (%s: %s); kept in memory, the next save tries again\n",
                     WHAT[kind], Where(r, path).c_str(), StepText(r).c_str(), std::strerror(r.error));
        std::fflush(stderr);
    }
    last = StateSaveFault{r.step, r.error};
    return r.code;
}

String BBGame::LoadState() { return LoadString(bbFromUtf8(STATE_FILE_PATH)); }

String BBGame::LoadStateBackup() { return LoadString(bbFromUtf8(STATE_BACKUP_PATH)); }

// The backup follows a good save of the state file and takes its permission
// bits.
int BBGame::SaveState(const String& state) {
    const std::string bytes = bbUtf8(state);
    const int result = SaveStateFile(STATE_MAIN, STATE_FILE_PATH, bytes, nullptr);
    if (result != 0) return result;
    struct stat saved;
    const bool known = ::stat(STATE_FILE_PATH, &saved) == 0;
    const mode_t mode = saved.st_mode & PERMISSION_BITS;
    SaveStateFile(STATE_BACKUP, STATE_BACKUP_PATH, bytes, known ? &mode : nullptr);
    return 0;
}
