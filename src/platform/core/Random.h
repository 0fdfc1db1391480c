// The game's random source. Random::Range and friends draw from the logic stream, which decides
// the game; effects draw from Random::Cosmetic() so that adding a sparkle never changes a level.
#pragma once

#include <cstdint>

#include "platform/core/RandomStream.h"

class Random {
public:
    static int Range(int min, int maxExclusive) { return logic_.Range(min, maxExclusive); }
    static float Range(float min, float maxInclusive) { return logic_.Range(min, maxInclusive); }
    static float value() { return logic_.value(); }
    // Seeds both streams (the cosmetic one from a derived seed).
    static void InitState(uint64_t seed);
    static RandomStream& Logic() { return logic_; }
    static RandomStream& Cosmetic() { return cosmetic_; }

private:
    static inline RandomStream logic_{1};
    static inline RandomStream cosmetic_{2};
};
