// The round's start as the tape keeps it, copied one way when a round is
// recorded and the other way when it is played again, from one list of the
// values that make it up.
#include "game/game.h"
#include "game/replay/replay.h"

namespace {

// The round's counters and the game fields they start from.
struct StartCounter {
    int field;
    int c_MyApp::*member;
};
const StartCounter START_COUNTERS[] = {
    {RS_HIDE_HUD, &c_MyApp::m_HideHud},           {RS_READY_TICKS, &c_MyApp::m_ReadyTicks},
    {RS_ROUND_TIMER, &c_MyApp::m_RoundTimer},     {RS_ROUND_OVER_TICKS, &c_MyApp::m_RoundOverTicks},
    {RS_ARENA_W, &c_MyApp::m_ArenaW},             {RS_ARENA_H, &c_MyApp::m_ArenaH},
};

// A record's starting values and the match profile fields they come from.
// The control and the CPU level are noted once the rows are made.
struct RecordField {
    int record;
    int profile;
};
const RecordField RECORD_FIELDS[] = {
    {RR_CHARACTER, PF_CHARACTER},         {RR_WINS, PF_WINS},
    {RR_MONEY, PF_MONEY},                 {RR_LATCH, PF_LATCH},
    {RR_BOUGHT_BOMBS, PF_BOUGHT_BOMBS},   {RR_BOUGHT_RANGE, PF_BOUGHT_RANGE},
    {RR_BOUGHT_SPEED, PF_BOUGHT_SPEED},   {RR_BOUGHT_RAPID, PF_BOUGHT_RAPID},
    {RR_BOUGHT_SHIELD, PF_BOUGHT_SHIELD},
};

void Carry(int32_t& kept, int& live, bool toTape) {
    if (toTape) {
        kept = live;
    } else {
        live = kept;
    }
}

}  // namespace

// The options (the player's own sound setting is never taken from a tape),
// the counters, and each record's values with its slot's profile; the tape's
// records must name their slots already.
void c_MyApp::p_CarryTapeStart(bool toTape) {
    ReplayTape& t = *m_Tape;
    for (int i = 0; i < OPT_COUNT; ++i) {
        if (toTape || i != OPT_SOUND) Carry(t.options[i], m_Opt[i], toTape);
    }
    for (const StartCounter& c : START_COUNTERS) Carry(t.start[c.field], this->*c.member, toTape);
    for (int i = 0; i < t.RecordCount(); ++i) {
        int32_t* r = t.Record(i);
        int* profile = p_Profile(r[RR_SLOT]);
        for (const RecordField& f : RECORD_FIELDS) Carry(r[f.record], profile[f.profile], toTape);
    }
}
