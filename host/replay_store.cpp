/*
 * Stores replays as time-stamped files in one directory and keeps only the newest. Saving picks a
 * name that sorts last, writes through a temporary file, renames it and then prunes from the front
 * of the sorted list. Both pruning and finding the newest file rely on name order alone, not on
 * file times.
 */
#include "host/replay_store.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "host/bbgame.h"

namespace fs = std::filesystem;

namespace {
constexpr int NAME_TRIES = 100;  // same-second names before giving up

// Replay names sort by date and time, so the oldest sort first.
std::vector<std::string> ReplayFiles(const char* extension) {
    std::vector<std::string> names;
    std::error_code error;
    // A missing or unreadable directory sets error instead of throwing, so the list is simply
    // empty.
    for (fs::directory_iterator it(bbReplayDirectory(), error), end; !error && it != end; it.increment(error)) {
        // The extension includes its dot. A leftover temporary file ends in .tmp, so it isn't
        // listed as a replay.
        if (it->is_regular_file(error) && it->path().extension() == extension) names.push_back(it->path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool complete = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Buffered data may reach the disk only here or in fclose, so a full disk can show up this
    // late; both results count.
    if (std::fflush(f) != 0) complete = false;
    if (std::fclose(f) != 0) complete = false;
    return complete;
}
}  // namespace

std::string bbReplayDirectory() {
    return (fs::path(STATE_FILE_PATH).parent_path() / "replays").string() + "/";
}

// Returns the path of the saved file, or an empty string when nothing was saved. keep counts the
// new file too, so it must be at least 1 for that file to survive.
std::string bbSaveReplayFile(const std::vector<uint8_t>& bytes, const char* extension, int keep) {
    std::error_code error;
    const std::string dir = bbReplayDirectory();
    fs::create_directories(dir, error);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The new name must sort after every file there, or the pruning below
    // could take it for the oldest.
    const std::string newest = bbNewestReplayFile(extension);
    std::string target;
    for (int n = 1; n <= NAME_TRIES && target.empty(); ++n) {
        char suffix[8] = "";
        // The underscore sorts after the dot that begins the extension, and two digits keep _02
        // before _10.
        if (n > 1) std::snprintf(suffix, sizeof suffix, "_%02d", n);  // sorts after the plain name
        const std::string name = dir + stamp + suffix + extension;
        // Both sides start with the same directory, so this compares the names. If the clock is
        // behind the newest file's stamp, no try passes and nothing is saved.
        if (name > newest && !fs::exists(name, error)) target = name;
    }
    if (target.empty()) return std::string();
    const std::string temporary = target + ".tmp";
    // The final name appears only once the contents are complete, so a failed write never leaves a
    // partial replay under it.
    if (!WriteAll(temporary, bytes) || std::rename(temporary.c_str(), target.c_str()) != 0) {
        std::remove(temporary.c_str());
        return std::string();
    }
    std::vector<std::string> files = ReplayFiles(extension);
    // Removes from the oldest end: with 5 files and keep 3, indices 0 and 1 go. Adding keep rather
    // than subtracting it avoids unsigned wrap-around when there are fewer files than keep.
    for (size_t i = 0; i + size_t(keep) < files.size(); ++i) fs::remove(files[i], error);
    return target;
}

std::string bbNewestReplayFile(const char* extension) {
    const std::vector<std::string> files = ReplayFiles(extension);
    return files.empty() ? std::string() : files.back();
}
