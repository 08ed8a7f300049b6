#pragma once
#include <cstdint>

namespace art {

// Deterministic hash noise for textures (felt, wood grain, sparkle). Same inputs, same values, on
// every run: no global random state.
class Noise {
  public:
    // A well-mixed 32-bit hash of two integers and a seed.
    static uint32_t Hash(int32_t x, int32_t y, uint32_t seed);
    // Uniform in [0, 1) for a lattice point.
    static float Cell(int32_t x, int32_t y, uint32_t seed);
    // Smooth value noise in [0, 1), repeating every 256 units.
    static float Value(float x, float y, uint32_t seed);
    // Sum of octaves of value noise, normalised to [0, 1).
    static float Fractal(float x, float y, uint32_t seed, int octaves);
};

}  // namespace art
