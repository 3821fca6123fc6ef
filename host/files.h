// Game paths and the data directory (the state file: host/state_file.h).
#pragma once
#include "host/bbstring.h"

// "sfx/001.wav" -> "grelm://data/sfx/001.wav"; scheme, drive, "./" and "/"
// paths stay as they are.
String bb_data_FixDataPath(const String& path);
