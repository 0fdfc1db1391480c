/*
 * Reseeds both streams; the derived cosmetic seed never equals the given one.
 */
#include "platform/core/Random.h"

void Random::InitState(uint64_t seed) {
    logic_.InitState(seed);
    cosmetic_.InitState(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL);
}
