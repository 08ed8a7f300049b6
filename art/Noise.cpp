/*
 * Builds repeatable noise in layers: an integer hash becomes a lattice value, a table of such
 * values is blended into smooth noise, and several scales of that are summed. The table is filled
 * on first use and only read afterwards.
 */
#include "art/Noise.h"

#include <array>
#include <cmath>

namespace art {

namespace {

// A 256 x 256 table of lattice values: textures look it up instead of hashing every corner.
constexpr int kSide = 256;
const std::array<float, kSide * kSide>& Lattice() {
    static const std::array<float, kSide* kSide> table = [] {
        std::array<float, kSide * kSide> t{};
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x)
                t[static_cast<size_t>(y * kSide + x)] = Noise::Cell(x, y, 0x7AB1Eu);
        }
        return t;
    }();
    return table;
}

inline float Lookup(const std::array<float, kSide * kSide>& t, int32_t x, int32_t y) {
    // The masks wrap any coordinate, negative ones too (-1 becomes 255). They need kSide to be a
    // power of two, and the shift of 8 must match 256.
    return t[static_cast<size_t>((x & (kSide - 1)) | ((y & (kSide - 1)) << 8))];
}

}  // namespace

uint32_t Noise::Hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h =
        seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float Noise::Cell(int32_t x, int32_t y, uint32_t seed) {
    // Dropping 8 bits leaves 24, which a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float Noise::Value(float x, float y, uint32_t seed) {
    const auto& t = Lattice();
    // The seed shifts the window into the table.
    const int32_t sx = static_cast<int32_t>(seed * 131u), sy = static_cast<int32_t>(seed * 71u);
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = static_cast<int32_t>(fx) + sx, iy = static_cast<int32_t>(fy) + sy;
    float tx = x - fx, ty = y - fy;
    // Easing flattens the slope at lattice points and hides the grid: 0.25 becomes 0.156.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Lookup(t, ix, iy), b = Lookup(t, ix + 1, iy);
    float c = Lookup(t, ix, iy + 1), d = Lookup(t, ix + 1, iy + 1);
    float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float Noise::Fractal(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Value(x, y, seed + static_cast<uint32_t>(i) * 101u) * amp;
        norm += amp;
        amp *= 0.5f;
        // A factor slightly off 2 keeps the octaves' lattice points from lining up.
        x *= 2.03f;
        y *= 2.03f;
    }
    return norm > 0 ? sum / norm : 0;
}

}  // namespace art
