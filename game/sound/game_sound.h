// Chief header of the game's sound: effects rotate over SFX_CHANNELS of the
// channel map so that that many overlap, and one background tune plays at a
// time at TUNE_VOLUME. Both obey the sound option.
//   game_sound.cpp  playing effects and tunes, pausing and stopping them
#pragma once
#include "game/game.h"

constexpr int SFX_CHANNELS = 24;
constexpr float TUNE_VOLUME = 0.9f;
static_assert(SFX_CHANNELS < CHANNEL_MAP_SIZE, "every effect channel has its entry in the channel map");
