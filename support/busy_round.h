// A busy round for benchmarks and the allocation test: an arena of the given
// size with its players, a field of bombs on staggered fuses, the clock run
// out (sudden death), and some ticks played so that blasts, flames, burning
// blocks and particles are all in play.
#pragma once
#include "game/game.h"
#include "startup/headless_host.h"

// The game must have finished loading on `host`. Leaves the round in state
// Round, READY! over.
void BuildBusyRound(HeadlessHost& host, c_MyApp* app, int size, int players);
