#pragma once
#include <cstdint>

namespace art {

// Arithmetic on packed 0xRRGGBBAA colours: mixing, shading, alpha and HSV construction.
class ColorMath {
  public:
    static constexpr uint32_t Rgb(uint32_t rgb, uint8_t alpha = 255) { return (rgb << 8) | alpha; }
    static constexpr uint8_t R(uint32_t c) { return static_cast<uint8_t>(c >> 24); }
    static constexpr uint8_t G(uint32_t c) { return static_cast<uint8_t>(c >> 16); }
    static constexpr uint8_t B(uint32_t c) { return static_cast<uint8_t>(c >> 8); }
    static constexpr uint8_t A(uint32_t c) { return static_cast<uint8_t>(c); }
    static uint32_t Pack(float r, float g, float b, float a = 1.0f);
    // Linear mix from a (t = 0) to b (t = 1), alpha included.
    static uint32_t Mix(uint32_t a, uint32_t b, float t);
    // Multiplies the colour channels by f (above 1 lightens towards white); alpha kept.
    static uint32_t Shade(uint32_t c, float f);
    static uint32_t WithAlpha(uint32_t c, float alpha);
    // Hue in turns [0, 1), saturation and value in [0, 1].
    static uint32_t Hsv(float h, float s, float v, float alpha = 1.0f);
    // Perceived brightness in [0, 1].
    static float Luma(uint32_t c);
};

}  // namespace art
