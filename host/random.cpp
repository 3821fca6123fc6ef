/*
 * Turns the generator's 32-bit state into floats, one draw per call.
 */
#include "host/random.h"

uint32_t bb_random_Seed = RANDOM_START_SEED;

// Keeping the top 24 bits makes the conversion to float exact, so the result can't round up to 1.
float bb_random_Rnd() { return float(bb_random_Next() >> 8) / 16777216.0f; }

float bb_random_Rnd2(float low, float high) { return low + bb_random_Rnd() * (high - low); }

float bb_random_Rnd3(float range) { return bb_random_Rnd() * range; }
