// fuzebrix-sim --verify: recorded rounds played again headless, as fast as
// they go, each checked against the fingerprints its file holds.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

class c_MyApp;

// What playing one file again found.
struct VerifyResult {
    bool readable = false;   // the file decoded
    bool matches = false;    // every checkpoint and the final fingerprint agree
    int badTick = -1;        // the first tick whose check failed (0: the round's start)
    long ticks = 0;          // ticks played
    double seconds = 0;      // processor time of the playing
    std::string message;     // one line for the user
};

VerifyResult VerifyReplay(c_MyApp& app, const std::string& path);
// Verifies every file, one line each on `out`; 0 when all match, else 1.
int VerifyReplays(c_MyApp& app, const std::vector<std::string>& paths, FILE* out);
