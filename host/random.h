// The one random generator of the program: a 32-bit linear congruential
// generator. Every draw advances the state once; the order of draws is part
// of the game's behaviour.
#pragma once
#include <cstdint>

extern uint32_t bb_random_Seed;

constexpr uint32_t RANDOM_MULTIPLIER = 1664525u;
constexpr uint32_t RANDOM_INCREMENT = 1013904223u;
constexpr uint32_t RANDOM_START_SEED = 1234u;

// Advances the state once and returns the new state.
inline uint32_t bb_random_Next() {
    bb_random_Seed = bb_random_Seed * RANDOM_MULTIPLIER + RANDOM_INCREMENT;
    return bb_random_Seed;
}

float bb_random_Rnd();                        // [0, 1) with 24 bits
float bb_random_Rnd2(float low, float high);  // low + Rnd() * (high - low)
float bb_random_Rnd3(float range);            // Rnd() * range
