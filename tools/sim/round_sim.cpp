#include "tools/sim/round_sim.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "game/arena/arena.h"

namespace {
constexpr int FIRST_CPU_SLOT = HUMAN_SLOTS + 1;  // slots from here on are always CPU players
constexpr float FLAME_CAN_KILL = 18.0f;          // a flame's life after a tick in which it killed
constexpr float KILL_REACH = 0.5f;               // a flame reaches half a cell from its centre
constexpr float FRONT_PER_TICK = 0.5f;           // cells a blast's front runs per tick

const char* const SIZE_NAMES[] = {"Small", "Medium", "Large", "Epic!"};
const char* const TIMER_NAMES[] = {"None", "1 Min", "2 Mins", "3 Mins", "5 Mins", "10 Mins"};
const char* const GRID_NAMES[] = {"On", "Off", "Random"};
const char* const SKILL_NAMES[SIM_SKILLS] = {"Classic", "Sharp", "Expert"};

// Processor time of the calling thread: the simulator's speed on one core,
// also on a machine busy with other work.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double Percent(long part, long whole) { return whole > 0 ? 100.0 * double(part) / double(whole) : 0.0; }
}  // namespace

int SimTable::MedianLength() const {
    if (lengths.empty()) return 0;
    std::vector<int> sorted(lengths);
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    return sorted[sorted.size() / 2];
}

int SimTable::LongestLength() const { return lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end()); }

RoundSim::RoundSim(c_MyApp& app, SimDriver& driver) : app_(app), driver_(driver) {}

SimTable RoundSim::Run(const SimOptions& options) {
    SimTable table;
    table.lengths.reserve(size_t(options.rounds));
    driver_.SetClock(double(options.seed));
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    round_ = 0;
    for (int round = 0; round < options.rounds; ++round) PlayRound(options, table);
    table.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    table.cpuSeconds = ThreadCpuSeconds() - cpuStart;
    return table;
}

void RoundSim::StartRound(const SimOptions& options) {
    SetUpRound(options);
    driver_.Tick();  // BuildArena: a new arena and the round's players
    SetSkills(options);
    before_.assign(size_t(Cells()), CELL_EMPTY);
    owner_.assign(size_t(Cells()), NO_OWNER);
    changed_.assign(size_t(Cells()), 0);
    Snapshot();
}

void RoundSim::PlayRound(const SimOptions& options, SimTable& table) {
    StartRound(options);
    int winsBefore[PROFILE_ROWS];
    for (int slot = 1; slot < PROFILE_ROWS; ++slot) winsBefore[slot] = app_.p_Profile(slot)[PF_WINS];

    int ticks = 0, decidedAt = 0;
    bool suddenDeath = false;
    while (app_.m_AppState == APP_ROUND && ticks < options.maxTicks) {
        driver_.Tick();
        ++ticks;
        Observe(table);
        if (decidedAt == 0) {
            int alive = 0;
            for (int row = 1; row <= PLAYER_ROWS; ++row) {
                const float state = app_.p_Player(row)[P_STATE];
                alive += state == PSTATE_ALIVE || state > PSTATE_COUNTS_ALIVE;
            }
            if (alive < 2) {
                decidedAt = ticks;
                suddenDeath = options.timer > 0 && app_.m_ReadyTicks == 0 && app_.m_RoundTimer == 0;
            }
        }
    }
    table.ticks += ticks;
    ++table.rounds;
    ++round_;
    for (int row = 1; row <= options.players; ++row) ++table.levels[skillOfRow_[row]].players;
    if (app_.m_AppState == APP_ROUND) {
        ++table.stuck;
        return;
    }
    table.lengths.push_back(decidedAt);
    bool won = false;
    for (int slot = 1; slot < PROFILE_ROWS; ++slot) {
        if (app_.p_Profile(slot)[PF_WINS] <= winsBefore[slot]) continue;
        won = true;
        const int row = slot - FIRST_CPU_SLOT + 1;  // rows are filled in slot order
        ++table.levels[skillOfRow_[row]].won;
        if (row <= SIM_STARTS) ++table.startWins[row - 1];
    }
    ++(won ? table.won : table.drawn);
    table.suddenDeath += suddenDeath;
}

// Fresh profiles for the CPU players (no money, nothing bought), the options
// of the run, and the state the interlude leaves before a round.
void RoundSim::SetUpRound(const SimOptions& options) {
    for (int slot = 1; slot < PROFILE_ROWS; ++slot) {
        int* profile = app_.p_Profile(slot);
        std::fill(profile, profile + PROFILE_STRIDE, 0);
    }
    for (int i = 0; i < options.players; ++i) {
        int* profile = app_.p_Profile(FIRST_CPU_SLOT + i);
        profile[PF_CHARACTER] = 1 + i % CHARACTERS;
        profile[PF_ACTIVE] = 1;
    }
    app_.m_Opt[OPT_ARENA_SIZE] = options.size;
    app_.m_Opt[OPT_ITEMS] = options.items;
    app_.m_Opt[OPT_SHOP] = options.shop;
    app_.m_Opt[OPT_TIMER] = options.timer;
    app_.m_Opt[OPT_GRID] = options.grid;
    app_.m_Opt[OPT_SOUND] = SOUND_OFF;
    app_.m_HideHud = 0;
    app_.m_Paused = 0;
    app_.m_GameOver = 0;
    app_.m_ReadyTicks = READY_TICKS;
    app_.m_RoundOverTicks = 0;
    app_.m_AppState = APP_BUILD_ARENA;
}

// Player i of the field (slot order) plays the i-th level of the list, or
// the list backwards in every other round when the sides are swapped.
int RoundSim::SkillOf(const SimOptions& options, int player) const {
    if (options.skills.empty()) return SKILL_CLASSIC;
    const int i = options.swapSides && round_ % 2 == 1 ? options.players - 1 - player : player;
    return options.skills[size_t(i) % options.skills.size()];
}

// The rows were filled in slot order, so row i + 1 is player i.
void RoundSim::SetSkills(const SimOptions& options) {
    for (int row = 1; row <= PLAYER_ROWS; ++row) skillOfRow_[row] = SKILL_CLASSIC;
    for (int i = 0; i < options.players; ++i) {
        const int skill = SkillOf(options, i);
        app_.p_Player(i + 1)[P_AISKILL] = float(skill);
        skillOfRow_[i + 1] = skill;
    }
}

int RoundSim::Cells() const { return (app_.m_ArenaW + 1) * (app_.m_ArenaH + 1); }
int RoundSim::Index(int x, int y) const { return y * (app_.m_ArenaW + 1) + x; }

// Cell codes, bomb owners and players as the arena builder left them.
void RoundSim::Snapshot() {
    for (int y = 0; y <= app_.m_ArenaH; ++y) {  // x inner: a row's cells lie together
        for (int x = 0; x <= app_.m_ArenaW; ++x) Remember(x, y);
    }
    RememberPlayers();
}

void RoundSim::Remember(int x, int y) {
    const float* cell = app_.p_Cell(x, y);
    const int code = CodeOf(cell[C_KIND]);
    before_[size_t(Index(x, y))] = int16_t(code);
    if (code == CELL_BOMB) owner_[size_t(Index(x, y))] = int16_t(int(cell[C_TAG]) / PLAYER_STRIDE);
}

void RoundSim::RememberPlayers() {
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        const float* p = app_.p_Player(row);
        prevState_[row] = p[P_STATE];
        prevX_[row] = p[P_CELLX] + p[P_OFFX];
        prevY_[row] = p[P_CELLY] + p[P_OFFY];
    }
}

// What the tick changed: items taken, new flames and whose blast made them,
// players killed and by whose flame. Then the changed cells are remembered
// for the next tick.
void RoundSim::Observe(SimTable& table) {
    size_t changes = 0;
    for (int y = 0; y <= app_.m_ArenaH; ++y) {
        // Walked along the row: this runs every tick over every cell.
        const float* kind = app_.p_Cell(0, y) + C_KIND;
        const int16_t* before = &before_[size_t(Index(0, y))];
        for (int x = 0; x <= app_.m_ArenaW; ++x, kind += CELL_STRIDE) {
            const int code = CodeOf(*kind);
            const int was = before[x];
            if (code == was) continue;
            changed_[changes++] = Index(x, y);
            if (IsItem(was) && code == CELL_EMPTY) ++table.itemsTaken;
            if (code == CELL_FLAME && was != CELL_BLAST) owner_[size_t(Index(x, y))] = int16_t(FindCentreOwner(x, y));
        }
    }
    for (int row = 1; row <= PLAYER_ROWS; ++row) {
        if (prevState_[row] == PSTATE_ALIVE && app_.p_Player(row)[P_STATE] > PSTATE_ALIVE) CountDeath(row, table);
    }
    const int columns = app_.m_ArenaW + 1;
    for (size_t i = 0; i < changes; ++i) Remember(changed_[i] % columns, changed_[i] / columns);
    RememberPlayers();
}

// A new flame belongs to the nearest explosion centre whose front reached it
// along a line of flames. A death is then counted for the owner of the bomb
// whose blast made the flame that killed, also when another player's bomb
// set that bomb off or closed the way out.
int RoundSim::FindCentreOwner(int x, int y) const {
    static constexpr int STEP_X[] = {-1, 1, 0, 0}, STEP_Y[] = {0, 0, -1, 1};
    int owner = NO_OWNER, nearest = 0;
    for (int dir = 0; dir < 4; ++dir) {
        for (int d = 1;; ++d) {
            const int cx = x + STEP_X[dir] * d, cy = y + STEP_Y[dir] * d;
            if (cx < 0 || cy < 0 || cx > app_.m_ArenaW || cy > app_.m_ArenaH || (nearest && d >= nearest)) break;
            const float* cell = app_.p_Cell(cx, cy);
            const int code = CodeOf(cell[C_KIND]);
            // A centre counts only when its front has come this far: a nearer
            // blast that has just begun did not make this flame.
            const bool front = code == CELL_FLAME || int(cell[C_SPREAD] * FRONT_PER_TICK) >= d;
            const bool centre = code == CELL_BLAST || (code == CELL_FLAME && before_[size_t(Index(cx, cy))] == CELL_BLAST);
            if (centre && front) {
                owner = owner_[size_t(Index(cx, cy))];
                nearest = d;
                break;
            }
            // The front passes through flames, also one that burnt out later
            // in the same pass.
            if (code != CELL_FLAME && before_[size_t(Index(cx, cy))] != CELL_FLAME) break;
        }
    }
    return owner;
}

// The flame that killed: the first in the arena pass's order that reached
// the player where it was drawn last tick.
void RoundSim::CountDeath(int row, SimTable& table) const {
    SimLevel& level = table.levels[skillOfRow_[row]];
    const float px = prevX_[row], py = prevY_[row];
    const int cx = int(std::floor(px + 0.5f)), cy = int(std::floor(py + 0.5f));
    int owner = NO_OWNER;
    for (int x = cx - 1; x <= cx + 1 && owner == NO_OWNER; ++x) {
        for (int y = cy - 1; y <= cy + 1 && owner == NO_OWNER; ++y) {
            if (x < 0 || y < 0 || x > app_.m_ArenaW || y > app_.m_ArenaH) continue;
            const float* cell = app_.p_Cell(x, y);
            if (CodeOf(cell[C_KIND]) != CELL_FLAME || cell[C_TIMER] <= FLAME_CAN_KILL) continue;
            if (std::fabs(float(x) - px) < KILL_REACH + 1e-4f && std::fabs(float(y) - py) < KILL_REACH + 1e-4f) {
                owner = owner_[size_t(Index(x, y))];
            }
        }
    }
    if (owner == NO_OWNER) {
        ++table.deathsUnknown;
        ++level.deathsUnknown;
    } else if (owner == 0) {
        ++table.deathsSudden;
        ++level.deathsSudden;
    } else {
        ++(owner == row ? table.deathsOwn : table.deathsOthers);
        ++(owner == row ? level.deathsOwn : level.deathsOthers);
    }
}

std::string FormatSimTable(const SimOptions& o, const SimTable& t) {
    char buffer[1024];
    const long deaths = t.deathsOwn + t.deathsOthers + t.deathsSudden + t.deathsUnknown;
    const int finished = t.won + t.drawn;
    int n = std::snprintf(buffer, sizeof buffer,
                          "%d rounds, %s, %d CPU players, items %s, grid %s, shop %s, timer %s, seed %u\n"
                          "won %d (%.1f%%), drawn %d (%.1f%%), decided by sudden death %d, stuck %d (not ended after %d ticks)\n"
                          "decided after: median %d ticks, longest %d ticks\n"
                          "CPU deaths: own bomb %ld (%.1f%%), others' bombs %ld (%.1f%%), sudden death %ld (%.1f%%)",
                          t.rounds, SIZE_NAMES[o.size], o.players, o.items == ITEMS_CLASSIC ? "Classic" : "Modern",
                          GRID_NAMES[o.grid], o.shop == SHOP_ON ? "On" : "Off", TIMER_NAMES[o.timer], o.seed, t.won,
                          Percent(t.won, finished), t.drawn, Percent(t.drawn, finished), t.suddenDeath, t.stuck,
                          o.maxTicks, t.MedianLength(), t.LongestLength(), t.deathsOwn, Percent(t.deathsOwn, deaths),
                          t.deathsOthers, Percent(t.deathsOthers, deaths), t.deathsSudden,
                          Percent(t.deathsSudden, deaths));
    if (t.deathsUnknown > 0) n += std::snprintf(buffer + n, sizeof buffer - size_t(n), ", unattributed %ld", t.deathsUnknown);
    n += std::snprintf(buffer + n, sizeof buffer - size_t(n), "\nitems picked up: %.1f per round\n",
                       t.rounds > 0 ? double(t.itemsTaken) / t.rounds : 0.0);
    return buffer + FormatSimLevels(o, t);
}

double SimTable::MeanLength() const {
    double sum = 0;
    for (int length : lengths) sum += length;
    return lengths.empty() ? 0.0 : sum / double(lengths.size());
}

// Per level: wins (share of the decided rounds), draws, own-bomb share of
// its players' deaths, mean round length; and the wins of each corner start.
std::string FormatSimLevels(const SimOptions& o, const SimTable& t) {
    std::string out;
    char line[512];
    const int finished = t.won + t.drawn;
    for (int skill = 0; skill < SIM_SKILLS; ++skill) {
        const SimLevel& l = t.levels[skill];
        if (l.players == 0) continue;
        const long deaths = l.deathsOwn + l.deathsOthers + l.deathsSudden + l.deathsUnknown;
        std::snprintf(line, sizeof line,
                      "level %s: %ld players, wins %ld (%.1f%% of decided rounds), draws %d (%.1f%%), "
                      "deaths %ld: own bomb %.1f%%, others' %.1f%%, sudden death %.1f%%; mean round %.0f ticks\n",
                      SKILL_NAMES[skill], l.players, l.won, Percent(l.won, t.won), t.drawn, Percent(t.drawn, finished),
                      deaths, Percent(l.deathsOwn, deaths), Percent(l.deathsOthers, deaths),
                      Percent(l.deathsSudden, deaths), t.MeanLength());
        out += line;
    }
    std::snprintf(line, sizeof line, "wins by start: (1, 1) %ld, far corner %ld, top right %ld, bottom left %ld%s\n",
                  t.startWins[0], t.startWins[1], t.startWins[2], t.startWins[3],
                  o.swapSides ? " (levels swap sides every other round)" : "");
    return out + line;
}

std::string FormatSimSpeed(const SimTable& t) {
    char buffer[256];
    const double perCpuSecond = t.cpuSeconds > 0 ? double(t.ticks) / t.cpuSeconds : 0.0;
    std::snprintf(buffer, sizeof buffer,
                  "speed: %ld ticks in %.2f s (%.2f s of processor time): %.0f ticks/s, %.0fx real time on one core\n",
                  t.ticks, t.seconds, t.cpuSeconds, perCpuSecond, perCpuSecond / TICKS_PER_SECOND);
    return buffer;
}
