#include "engine/sdl/TurnedPicture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Pictures larger than this are not turned here (the renderer draws them itself).
constexpr int kMaxSide = 4096;

}  // namespace

TurnedPicture TurnedPicture::Bounds(const Quad& quad) {
    TurnedPicture out;
    if (!(quad.w > 0) || !(quad.h > 0) || !std::isfinite(quad.angle) || !std::isfinite(quad.w + quad.h))
        return out;
    float rad = quad.angle * std::numbers::pi_v<float> / 180.0f;
    float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    float ex = cs * quad.w / 2 + sn * quad.h / 2, ey = sn * quad.w / 2 + cs * quad.h / 2;
    if (ex > kMaxSide || ey > kMaxSide)
        return out;
    out.left = static_cast<int>(std::floor(quad.fx - ex)) - 1;
    out.top = static_cast<int>(std::floor(quad.fy - ey)) - 1;
    out.width = static_cast<int>(std::ceil(quad.fx + ex)) + 1 - out.left;
    out.height = static_cast<int>(std::ceil(quad.fy + ey)) + 1 - out.top;
    return out;
}

TurnedPicture TurnedPicture::Paint(const Source& source, const Quad& quad) {
    TurnedPicture out = Bounds(quad);
    if (!source.pixels || source.w <= 0 || source.h <= 0 || out.width <= 0 || out.height <= 0)
        return {};
    float rad = quad.angle * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    // Source texels per quad unit, and the texel at a source point (clear outside the part).
    const float su = source.w / quad.w, sv = source.h / quad.h;
    auto texel = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= source.w || y >= source.h)
            return 0;
        return source.pixels[static_cast<size_t>(source.y + y) * source.pitch + source.x + x];
    };
    for (int py = 0; py < out.height; ++py) {
        float dy = static_cast<float>(out.top + py) + 0.5f - quad.fy;
        for (int px = 0; px < out.width; ++px) {
            float dx = static_cast<float>(out.left + px) + 0.5f - quad.fx;
            // Back from the screen into the quad, then into source texels (centres at +0.5).
            float lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
            if (quad.flipX)
                lx = -lx;
            float u = (lx + quad.w / 2) * su - 0.5f, v = (ly + quad.h / 2) * sv - 0.5f;
            if (u <= -1 || v <= -1 || u >= source.w || v >= source.h)
                continue;
            int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            float ax = u - x0, ay = v - y0;
            const uint32_t c[4] = {texel(x0, y0), texel(x0 + 1, y0), texel(x0, y0 + 1),
                                   texel(x0 + 1, y0 + 1)};
            const float wt[4] = {(1 - ax) * (1 - ay), ax * (1 - ay), (1 - ax) * ay, ax * ay};
            // Colours are mixed weighted by their alpha, so clear texels add no colour.
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                float wa = wt[k] * static_cast<float>(c[k] >> 24);
                a += wa;
                r += wa * static_cast<float>((c[k] >> 16) & 0xff);
                g += wa * static_cast<float>((c[k] >> 8) & 0xff);
                b += wa * static_cast<float>(c[k] & 0xff);
            }
            if (a < 0.5f)
                continue;
            auto channel = [a](float v) {
                return static_cast<uint32_t>(std::clamp(v / a + 0.5f, 0.0f, 255.0f));
            };
            uint32_t alpha = static_cast<uint32_t>(std::clamp(a + 0.5f, 0.0f, 255.0f));
            out.pixels[static_cast<size_t>(py) * out.width + px] =
                alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return out;
}

}  // namespace engine
