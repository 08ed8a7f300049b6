/*
 * Builds packed colours from float channels and measures brightness; hue conversion ends in the
 * same clamped packing.
 */
#include "art/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
uint32_t ToByte(float v) {
    // The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 128.
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

uint32_t ColorMath::Pack(float r, float g, float b, float a) {
    return (ToByte(r) << 24) | (ToByte(g) << 16) | (ToByte(b) << 8) | ToByte(a);
}

uint32_t ColorMath::Hsv(float h, float s, float v, float alpha) {
    // Wraps any hue into one turn: -0.25 becomes 0.75.
    h = h - std::floor(h);
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    // A tiny negative hue can round up to 1 and give sector 6, which the remainder returns to red.
    switch (static_cast<int>(i) % 6) {
        case 0:
            return Pack(v, t, p, alpha);
        case 1:
            return Pack(q, v, p, alpha);
        case 2:
            return Pack(p, v, t, alpha);
        case 3:
            return Pack(p, q, v, alpha);
        case 4:
            return Pack(t, p, v, alpha);
        default:
            return Pack(v, p, q, alpha);
    }
}

float ColorMath::Luma(uint32_t c) {
    return (0.299f * R(c) + 0.587f * G(c) + 0.114f * B(c)) / 255.0f;
}

}  // namespace art
