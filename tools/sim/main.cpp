// fuzebrix-sim: plays CPU-only rounds through the game object at full speed
// and prints what happened. Same options and seed, same table.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/game.h"
#include "tools/sim/round_sim.h"
#include "tools/sim/sim_host.h"
#include "tools/sim/fixtures.h"
#include "tools/sim/verify.h"

namespace {

constexpr int MIN_PLAYERS = 2;
constexpr int MAX_PLAYERS = 16;
// At the limit the clock reads 2,000,000,000 ms, which still fits a signed 32-bit integer (maximum
// 2,147,483,647).
constexpr long MAX_SEED = 2000000;  // the seed becomes the clock in seconds, read in milliseconds
// Returned only under --strict; without it stuck rounds appear in the table and the exit code
// stays 0.
constexpr int EXIT_STUCK = 1;
constexpr int EXIT_USAGE = 2;

const char USAGE[] =
    "usage: fuzebrix-sim [options]\n"
    "  --rounds N       rounds to play (default 200)\n"
    "  --players N      CPU players, 2..16 (default 8)\n"
    "  --seed N         0..2000000 (default 1)\n"
    "  --size S         small, medium, large or epic (default epic)\n"
    "  --items S        classic or modern (default classic)\n"
    "  --grid S         on, off or random (default on)\n"
    "  --shop S         on or off (default on)\n"
    "  --timer S        none, 1, 2, 3, 5 or 10 minutes (default none)\n"
    "  --max-ticks N    a round not ended after N ticks is stuck (default 40000)\n"
    "  --skill L[,L...] CPU level classic, sharp or expert for every player, or a\n"
    "                   list in slot order, repeated over the field (default classic)\n"
    "  --swap-sides     every other round the list plays backwards: levels trade starts\n"
    "  --strict         exit with 1 when a round is stuck\n"
    "   or: fuzebrix-sim --verify FILE...\n"
    "  plays recorded rounds again; exit 0 when every file's fingerprints match\n"
    "   or: fuzebrix-sim --record-fixtures DIR\n"
    "  records the rounds the tests replay into DIR\n";

// The position of `word` in `names`, or -1.
int Choice(const char* word, std::initializer_list<const char*> names) {
    // Callers store the position directly as the option's value, so each list of names must keep
    // the order of the game's constants.
    int i = 0;
    for (const char* name : names) {
        if (std::strcmp(word, name) == 0) return i;
        ++i;
    }
    return -1;
}

// A comma-separated list of levels; false on an unknown one.
bool Skills(const char* word, std::vector<int>& out) {
    out.clear();
    std::string rest(word);
    for (;;) {
        const size_t comma = rest.find(',');
        // Without a comma, find gives npos and substr takes the whole rest. "sharp,expert" yields
        // 1 then 2; "sharp," fails, because the empty tail matches no name.
        const int skill = Choice(rest.substr(0, comma).c_str(), {"classic", "sharp", "expert"});
        if (skill < 0) return false;
        out.push_back(skill);
        if (comma == std::string::npos) return true;
        rest = rest.substr(comma + 1);
    }
}

bool Number(const char* word, long low, long high, long* out) {
    char* end = nullptr;
    const long value = std::strtol(word, &end, 10);
    // The first test rejects an empty word and the second trailing characters, as in "12x". A
    // number too large for long comes back from strtol as LONG_MAX or LONG_MIN, which the range
    // check refuses for the limits used here. On failure *out keeps its old value.
    if (!*word || *end || value < low || value > high) return false;
    *out = value;
    return true;
}

// Reads the command line into `o`; false (with a message) on a bad option.
bool Parse(int argc, char** argv, SimOptions& o, bool& strict) {
    for (int i = 1; i < argc; ++i) {
        const char* name = argv[i];
        // Options without a value must be handled before the check below, which would otherwise
        // demand one or swallow the next argument.
        if (std::strcmp(name, "--strict") == 0) {
            strict = true;
            continue;
        }
        if (std::strcmp(name, "--swap-sides") == 0) {
            o.swapSides = true;
            continue;
        }
        // Runs before the name is looked up, so an unknown option in last place is also reported
        // as needing a value.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "fuzebrix-sim: %s needs a value\n", name);
            return false;
        }
        // Takes the next argument whatever it looks like: in "--rounds --strict" the second word
        // is read as the number and refused.
        const char* value = argv[++i];
        long n = 0;
        int c = 0;
        bool ok = true;
        if (std::strcmp(name, "--rounds") == 0) {
            ok = Number(value, 1, 1000000, &n);
            o.rounds = int(n);
        } else if (std::strcmp(name, "--players") == 0) {
            ok = Number(value, MIN_PLAYERS, MAX_PLAYERS, &n);
            o.players = int(n);
        } else if (std::strcmp(name, "--seed") == 0) {
            ok = Number(value, 0, MAX_SEED, &n);
            o.seed = uint32_t(n);
        } else if (std::strcmp(name, "--max-ticks") == 0) {
            ok = Number(value, 1, 100000000, &n);
            o.maxTicks = int(n);
        } else if (std::strcmp(name, "--size") == 0) {
            // A word that is not in the list stores -1 in the options, but Parse then returns
            // false and main exits before using them. The other choices below work the same way.
            ok = (c = Choice(value, {"small", "medium", "large", "epic"})) >= 0;
            o.size = c;
        } else if (std::strcmp(name, "--items") == 0) {
            ok = (c = Choice(value, {"classic", "modern"})) >= 0;
            o.items = c;
        } else if (std::strcmp(name, "--grid") == 0) {
            ok = (c = Choice(value, {"on", "off", "random"})) >= 0;
            o.grid = c;
        } else if (std::strcmp(name, "--shop") == 0) {
            ok = (c = Choice(value, {"on", "off"})) >= 0;
            o.shop = c;
        } else if (std::strcmp(name, "--skill") == 0) {
            ok = Skills(value, o.skills);
        } else if (std::strcmp(name, "--timer") == 0) {
            // Stores the position, not the minutes: "5" becomes 4 and "10" becomes 5.
            ok = (c = Choice(value, {"none", "1", "2", "3", "5", "10"})) >= 0;
            o.timer = c;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "fuzebrix-sim: bad option %s %s\n", name, value);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    // The argument count must match exactly. With DIR missing or with extra arguments this falls
    // through to Parse, which reports the option as an error.
    if (argc == 3 && std::strcmp(argv[1], "--record-fixtures") == 0) {
        // Each mode creates the host first, then the game object, then calls Start. The explicit
        // delete runs before the local host is destroyed, so the host outlives the game object.
        SimHost host;
        auto* app = (new c_MyApp())->m_new();
        host.Start();
        const int code = RecordFixtures(host, *app, argv[2]);
        delete app;
        return code;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--verify") == 0) {
        if (argc == 2) {
            std::fputs(USAGE, stderr);
            return EXIT_USAGE;
        }
        SimHost host;
        auto* app = (new c_MyApp())->m_new();
        host.Start();
        // The vector covers all arguments after --verify, so one call checks every file and its
        // result becomes the exit code.
        const int code = VerifyReplays(*app, std::vector<std::string>(argv + 2, argv + argc), stdout);
        delete app;
        return code;
    }
    SimOptions options;
    bool strict = false;
    // Parse has already printed the specific complaint; the usage text follows it on stderr, which
    // keeps stdout for results.
    if (!Parse(argc, argv, options, strict)) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    SimHost host;
    auto* app = (new c_MyApp())->m_new();
    host.Start();
    RoundSim sim(*app, host);
    const SimTable table = sim.Run(options);
    std::fputs(FormatSimTable(options, table).c_str(), stdout);
    // Kept apart from the table because timings differ from run to run even when the options and
    // seed are the same. Compare two runs by the table alone.
    std::fputs(FormatSimSpeed(table).c_str(), stdout);
    delete app;
    return strict && table.stuck > 0 ? EXIT_STUCK : 0;
}
