// Chief header of the arena: every file of the round includes this. It names
// the value predicates over cell codes; the tables themselves and the
// accessors p_Cell, p_Player and p_Profile are on the game object (game.h).
//
// One file per concern:
//   building.cpp   the arena builder, the player table, solidity, neighbourhoods
//   movement.cpp   reading a player's actions, moving, the on-screen stick
//   bombs.cpp      laying, the arena pass of bombs, blasts, flames and burning
//                  cells, p_BlowUp, the flame kill test, dying
//   items.cpp      item choice, pickup, limits, the powers
//   cpu.cpp        the CPU player ("Classic") and its wander target
//   cpu_sight.cpp, cpu_search.cpp, cpu_sharp.cpp
//                  the "Sharp" and "Expert" levels (chief header cpu_sharp.h)
//   particles.cpp  the particle pool
//   round.cpp      p_Game: one round tick in its order; the round clock,
//                  the end of the round, READY!
//   hud.cpp        the heads-up display
#pragma once
#include "game/game.h"

// Cell codes are stored as floats and compared exactly; every helper takes
// the code already converted to int by the caller (CodeOf).
constexpr int CodeOf(float layer) { return int(layer); }

// Block codes 1..99 (drawn from the theme's block frames).
constexpr bool IsBlock(int code) { return code > CELL_EMPTY && code < CELL_BLOCK_LIMIT; }
// Bomb, explosion centre, flame, burning cell: what the CPU player fears.
constexpr bool IsDanger(int code) { return code >= CELL_BOMB && code <= CELL_DANGER_LAST; }
// An item lying on the floor (drawn from the item frames).
constexpr bool IsItem(int code) { return code > CELL_ITEM_BASE && code < CELL_ITEM_LIMIT; }
// Item code k of an item cell, and the cell code of item k.
constexpr int ItemOf(int code) { return code - CELL_ITEM_BASE; }
constexpr int ItemCell(int item) { return CELL_ITEM_BASE + item; }

static_assert(IsItem(ItemCell(ITEM_EXTRA_BOMB)) && IsItem(ItemCell(ITEM_GHOST)), "item cells");
static_assert(!IsItem(CELL_ITEM_BASE) && !IsBlock(CELL_BOMB) && IsDanger(CELL_BURNING), "code classes");
