/*
 * Advances a 64-bit state by multiply and add, and scrambles the old state into 32 bits; every
 * other draw is built on that step.
 */
#include "platform/core/RandomStream.h"

void RandomStream::InitState(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    NextUInt();
}

uint32_t RandomStream::NextUInt() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened to 64 bits because the difference can exceed the int range.
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    uint32_t r;
    do r = NextUInt();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + r % span);
}

// Dividing 24 bits by their maximum makes both 0 and 1 reachable.
float RandomStream::value() { return static_cast<float>((NextUInt() >> 8) / double((1u << 24) - 1)); }

float RandomStream::Range(float min, float maxInclusive) { return min + (maxInclusive - min) * value(); }
