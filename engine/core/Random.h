#pragma once
#include <cstdint>

namespace engine {

// The one random source of the program (xoshiro256**). Its reduction to a range is our own, so a
// seed gives the same sequence, and the same deal, on every machine and standard library.
class Random {
  public:
    // An integer in [min, max): the maximum is never returned. max <= min returns min.
    static int Range(int min, int max);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
    static void InitState(uint64_t seed);
    static uint64_t seed() { return seed_; }

  private:
    static uint64_t Next();
    static inline uint64_t state_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                                        1};
    static inline uint64_t seed_ = 0;
};

}  // namespace engine
