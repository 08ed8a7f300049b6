#include "art/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {
uint32_t ToByte(float v) {
    return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

uint32_t ColorMath::Pack(float r, float g, float b, float a) {
    return (ToByte(r) << 24) | (ToByte(g) << 16) | (ToByte(b) << 8) | ToByte(a);
}

uint32_t ColorMath::Mix(uint32_t a, uint32_t b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    auto ch = [&](int shift) {
        float x = static_cast<float>((a >> shift) & 0xff), y = static_cast<float>((b >> shift) & 0xff);
        return static_cast<uint32_t>(x + (y - x) * t + 0.5f) << shift;
    };
    return ch(24) | ch(16) | ch(8) | ch(0);
}

uint32_t ColorMath::Shade(uint32_t c, float f) {
    auto ch = [&](int shift) {
        float v = static_cast<float>((c >> shift) & 0xff) / 255.0f;
        v = f <= 1 ? v * f : v + (1 - v) * (f - 1);
        return ToByte(v) << shift;
    };
    return ch(24) | ch(16) | ch(8) | (c & 0xff);
}

uint32_t ColorMath::WithAlpha(uint32_t c, float alpha) {
    return (c & 0xffffff00u) | ToByte(alpha);
}

uint32_t ColorMath::Hsv(float h, float s, float v, float alpha) {
    h = h - std::floor(h);
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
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
