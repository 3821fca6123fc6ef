// CPU-only rounds played through the game object at full speed, and the
// table of what happened in them. The host that runs the game is given as a
// driver, so that the simulator and the tests share this code.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/constants.h"

class c_MyApp;

// What the rounds are played on: option values as the setup screen stores
// them (positions in each option's list).
struct SimOptions {
    int rounds = 200;
    int players = 8;  // CPU players, 2..16
    uint32_t seed = 1;
    int size = SIZE_EPIC;
    int items = ITEMS_CLASSIC;
    int grid = GRID_ON;
    int shop = SHOP_ON;
    int timer = 0;  // "None"
    int maxTicks = 40000;  // a round still running after this many ticks is stuck
    // The CPU level of each player in slot order, repeated when the list is
    // shorter than the field; with swapSides every other round plays the list
    // backwards, so that the levels trade start cells.
    std::vector<int> skills = {SKILL_CLASSIC};
    bool swapSides = false;
};

constexpr int SIM_SKILLS = 3;  // Classic, Sharp, Expert
constexpr int SIM_STARTS = 4;  // the four corner starts; from the fifth player on starts are random

// Per CPU level: players of that level in all rounds, rounds won, deaths by cause.
struct SimLevel {
    long players = 0, won = 0;
    long deathsOwn = 0, deathsOthers = 0, deathsSudden = 0, deathsUnknown = 0;
};

struct SimTable {
    int rounds = 0, won = 0, drawn = 0, suddenDeath = 0, stuck = 0;
    std::vector<int> lengths;  // ticks of each finished round
    long deathsOwn = 0, deathsOthers = 0, deathsSudden = 0, deathsUnknown = 0;
    long itemsTaken = 0;
    SimLevel levels[SIM_SKILLS];
    long startWins[SIM_STARTS] = {};  // rounds won by the player of each corner start
    long ticks = 0;
    double seconds = 0;     // wall time of all rounds
    double cpuSeconds = 0;  // processor time of the simulating thread

    int MedianLength() const;
    double MeanLength() const;
    int LongestLength() const;
};

// Moves the host's clock and runs the game's update.
class SimDriver {
public:
    virtual ~SimDriver() = default;
    virtual void SetClock(double seconds) = 0;
    virtual void Tick() = 0;  // 1/60 s later, one update
};

class RoundSim {
public:
    // The simulator's rounds are recorded as every round is, but not kept.
    RoundSim(c_MyApp& app, SimDriver& driver);
    SimTable Run(const SimOptions& options);
    // One round from the arena builder to the interlude (or the tick limit);
    // adds to `table`.
    void PlayRound(const SimOptions& options, SimTable& table);
    // Sets up the profiles and options and runs the arena builder: the next
    // tick is the round's first.
    void StartRound(const SimOptions& options);

private:
    c_MyApp& app_;
    SimDriver& driver_;
    static constexpr int NO_OWNER = -1;
    // Per cell: the code before this tick and the player row whose bomb made
    // the bomb, blast or flame there (0 for sudden death).
    std::vector<int16_t> before_, owner_;
    std::vector<int> changed_;  // cells whose code changed in the last tick
    float prevState_[PLAYER_ROWS + 1] = {}, prevX_[PLAYER_ROWS + 1] = {}, prevY_[PLAYER_ROWS + 1] = {};

    int skillOfRow_[PLAYER_ROWS + 1] = {};
    int round_ = 0;  // rounds played by Run, for swapSides

    void SetUpRound(const SimOptions& options);
    void SetSkills(const SimOptions& options);
    int SkillOf(const SimOptions& options, int player) const;
    void Snapshot();
    void Remember(int x, int y);
    void RememberPlayers();
    void Observe(SimTable& table);
    int FindCentreOwner(int x, int y) const;
    void CountDeath(int row, SimTable& table) const;
    int Cells() const;
    int Index(int x, int y) const;
};

std::string FormatSimTable(const SimOptions& options, const SimTable& table);
std::string FormatSimSpeed(const SimTable& table);
std::string FormatSimLevels(const SimOptions& options, const SimTable& table);
