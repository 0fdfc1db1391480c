// One seedable stream of random numbers (PCG32), with the usual engine semantics: integer ranges
// exclude their maximum, float ranges include it. Same seed, same draws, on every machine.
#pragma once

#include <cstdint>

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { InitState(seed); }

    void InitState(uint64_t seed);
    uint32_t NextUInt();
    // min <= result < maxExclusive; returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // min <= result <= maxInclusive.
    float Range(float min, float maxInclusive);
    // 0 <= result <= 1.
    float value();

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};
