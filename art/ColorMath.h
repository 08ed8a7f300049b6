#pragma once
#include <algorithm>
#include <cstdint>

namespace art {

// Arithmetic on packed 0xRRGGBBAA colours: mixing, shading, alpha and HSV construction. The per-pixel
// ones are inline integer code, since painters call them for every pixel.
class ColorMath {
  public:
    static constexpr uint32_t Rgb(uint32_t rgb, uint8_t alpha = 255) { return (rgb << 8) | alpha; }
    static constexpr uint8_t R(uint32_t c) { return static_cast<uint8_t>(c >> 24); }
    static constexpr uint8_t G(uint32_t c) { return static_cast<uint8_t>(c >> 16); }
    static constexpr uint8_t B(uint32_t c) { return static_cast<uint8_t>(c >> 8); }
    static constexpr uint8_t A(uint32_t c) { return static_cast<uint8_t>(c); }
    static uint32_t Pack(float r, float g, float b, float a = 1.0f);
    // Linear mix from a (t = 0) to b (t = 1), alpha included; t is clamped.
    static uint32_t Mix(uint32_t a, uint32_t b, float t) {
        const uint32_t w = static_cast<uint32_t>(std::clamp(t, 0.0f, 1.0f) * 256.0f + 0.5f), iw = 256 - w;
        const uint32_t lo = ((a & 0x00ff00ffu) * iw + (b & 0x00ff00ffu) * w + 0x00800080u) >> 8;
        const uint32_t hi = (((a >> 8) & 0x00ff00ffu) * iw + ((b >> 8) & 0x00ff00ffu) * w + 0x00800080u) >> 8;
        return (lo & 0x00ff00ffu) | ((hi & 0x00ff00ffu) << 8);
    }
    // Multiplies the colour channels by f (above 1 lightens towards white); alpha kept.
    static uint32_t Shade(uint32_t c, float f) {
        if (f >= 1.0f) {
            const uint32_t alpha = c & 0xff;
            return (Mix(c, 0xFFFFFF00u | alpha, f - 1.0f) & 0xffffff00u) | alpha;
        }
        const uint32_t k = static_cast<uint32_t>(std::max(f, 0.0f) * 256.0f + 0.5f);
        auto ch = [&](int shift) { return ((((c >> shift) & 0xff) * k) >> 8) << shift; };
        return ch(24) | ch(16) | ch(8) | (c & 0xff);
    }
    static uint32_t WithAlpha(uint32_t c, float alpha) {
        return (c & 0xffffff00u) | static_cast<uint32_t>(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
    // Hue in turns [0, 1), saturation and value in [0, 1].
    static uint32_t Hsv(float h, float s, float v, float alpha = 1.0f);
    // Perceived brightness in [0, 1].
    static float Luma(uint32_t c);
};

}  // namespace art
