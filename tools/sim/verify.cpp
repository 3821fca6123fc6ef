/*
 * Plays recorded rounds again through the game object and reports, for each file, whether the
 * outcome matched and how fast it ran. VerifyReplays hands the paths one by one to VerifyReplay
 * and folds the results into one exit code. They share one app, so a replay is stopped before the
 * next is loaded.
 */
#include "tools/sim/verify.h"

#include <cstdio>
#include <ctime>

#include "game/game.h"
#include "game/replay/replay.h"

namespace {
// Processor time of this thread: the machine may be busy with other work.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
constexpr double REAL_TICKS_PER_SECOND = double(TICKS_PER_SECOND);
constexpr int EXIT_MATCH = 0, EXIT_DIFFERS = 1;
}  // namespace

VerifyResult VerifyReplay(c_MyApp& app, const std::string& path) {
    VerifyResult result;
    const ReplayError error = LoadReplayFile(path, app.p_Tape());
    if (error != REPLAY_OK) {
        result.message = ReplayErrorMessage(path, error);
        return result;
    }
    result.readable = true;
    app.m_Opt[OPT_SOUND] = SOUND_OFF;  // no tune decoded, no effect played
    const double begin = ThreadSeconds();
    app.p_StartPlayback();
    while (app.p_PlaybackTick()) ++result.ticks;
    result.seconds = ThreadSeconds() - begin;
    result.matches = app.p_PlaybackMatches();
    result.badTick = app.m_PlaybackBadTick;
    // A mismatch that names no tick is placed at the number of ticks played, so a failed playback
    // never reports a negative tick.
    if (!result.matches && result.badTick < 0) result.badTick = int(result.ticks);
    result.message = path + ": " + app.p_PlaybackOutcome();
    app.p_StopPlayback();
    if (result.matches) {
        char speed[64];
        std::snprintf(speed, sizeof speed, ", %.0fx real time (processor time)",
                      result.seconds > 0 ? double(result.ticks) / REAL_TICKS_PER_SECOND / result.seconds : 0);
        result.message += speed;
    }
    return result;
}

int VerifyReplays(c_MyApp& app, const std::vector<std::string>& paths, FILE* out) {
    int exitCode = EXIT_MATCH;
    for (const std::string& path : paths) {
        const VerifyResult r = VerifyReplay(app, path);
        std::fprintf(out, "%s\n", r.message.c_str());
        // An unreadable file still has matches false, so it sets 1 too, and later matches do not
        // reset it.
        if (!r.matches) exitCode = EXIT_DIFFERS;
    }
    return exitCode;
}
