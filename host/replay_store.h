// The replays/ folder beside the state file: a new file under a name made of
// the local date and time, written atomically as the state file is, with only
// the newest files kept; and the newest file's path.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// "./replays/" when the state file is "./.grelmstate".
std::string bbReplayDirectory();
// Writes `bytes` as replays/YYYYMMDD-HHMMSS<extension> (a "-2", "-3" ...
// before the extension when the second is taken), then removes the oldest
// files with that extension until `keep` remain. Returns the path written,
// or an empty string when the file could not be written.
std::string bbSaveReplayFile(const std::vector<uint8_t>& bytes, const char* extension, int keep);
// The newest file with that extension, or an empty string.
std::string bbNewestReplayFile(const char* extension);
