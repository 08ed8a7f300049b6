/*
 * Produces the random sequence: a seed is spread over four state words, and each draw advances
 * that shared state once before being reduced to an integer or float range.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

void Random::InitState(uint64_t seed) {
    seed_ = seed;
    // SplitMix advances x by reference, so the four words differ; even seed 0 avoids the all-zero
    // state, which would yield only zeros.
    uint64_t x = seed;
    for (uint64_t& s : state_)
        s = SplitMix(x);
}

uint64_t Random::Next() {
    uint64_t* s = state_;
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened before subtracting, since max - min can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift reduction (the high 64 bits of next * span), written out in 32-bit halves so
    // it is the same on every compiler.
    uint64_t x = Next();
    uint64_t xl = x & 0xffffffffu, xh = x >> 32, sl = span & 0xffffffffu, sh = span >> 32;
    uint64_t ll = xl * sl, lh = xl * sh, hl = xh * sl, hh = xh * sh;
    uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    // The result stays below span: with x = 2^63 and span 6 it is 3.
    uint64_t high = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
    return static_cast<int>(min + static_cast<int64_t>(high));
}

float Random::value() {
    // 24 bits fit a float exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

}  // namespace engine
