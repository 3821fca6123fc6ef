// The state file on disk and its backup. A save writes a temporary file
// beside the state file and renames it over it, so that a save killed at any
// moment leaves the old file or the new one, never a part. The file keeps its
// permission bits, and a state file that is a symbolic link is saved to the
// file it names. After every good save the backup ("./.grelmstate.bak") is
// written the same way with the same string. A save that fails is said on
// standard error, once for each cause, and the next save tries again.
#pragma once
#include <sys/types.h>

#include <cstddef>

// The paths of the state file and its backup, relative to the working
// directory.
extern const char* const STATE_FILE_PATH;
extern const char* const STATE_BACKUP_PATH;

// The system calls a save makes. The program uses the system's own; tests
// put faults into them (a full disk, a read-only folder, an immutable file).
struct StateFileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* bytes, size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};
// nullptr puts the system's calls back.
void bbSetStateFileCalls(const StateFileCalls* calls);

// The files a save writes: the state file and then its backup.
enum StateFileKind { STATE_MAIN = 0, STATE_BACKUP = 1, STATE_FILE_KINDS = 2 };

// The step of a save that failed, and the system's error code: a failure
// with the same cause as the one before is not said again.
enum StateSaveStep { SAVE_OK = 0, SAVE_FOLLOW_LINK, SAVE_CREATE, SAVE_WRITE, SAVE_REPLACE };
struct StateSaveFault {
    int step = SAVE_OK;
    int error = 0;
};
