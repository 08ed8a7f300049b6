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
    if (quad.draft) {
        std::vector<uint32_t> whole(static_cast<size_t>(out.width) * out.height);
        TurnedPicture part = PaintDraft(source, quad, whole.data(), out.width);
        part.pixels.resize(static_cast<size_t>(part.width) * part.height);
        for (int y = 0; y < part.height; ++y)
            std::copy_n(
                &whole[static_cast<size_t>(part.top - out.top + y) * out.width + (part.left - out.left)],
                part.width, &part.pixels[static_cast<size_t>(y) * part.width]);
        return part;
    }
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    // Source texels per quad unit; a screen pixel's centre maps to the source point (u, v), texel
    // centres at +0.5, linearly along a row.
    const float su = source.w / quad.w, sv = source.h / quad.h;
    const float flip = quad.flipX ? -1.0f : 1.0f;
    const float dux = cs * su * flip, dvx = -sn * sv;
    const float maxU = static_cast<float>(source.w), maxV = static_cast<float>(source.h);
    auto texel = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= source.w || y >= source.h)
            return 0;
        return source.pixels[static_cast<size_t>(source.y + y) * source.pitch + source.x + x];
    };
    // The pixels of a row whose source point lies within -1 < t0 + k * dt < limit.
    auto narrow = [](float t0, float dt, float limit, int* lo, int* hi) {
        if (std::fabs(dt) < 1e-6f) {
            if (t0 <= -1 || t0 >= limit)
                *hi = -1;
            return;
        }
        float a = (-1 - t0) / dt, b = (limit - t0) / dt;
        if (a > b)
            std::swap(a, b);
        a = std::clamp(a, -1.0f, 3.0f * kMaxSide);
        b = std::clamp(b, -1.0f, 3.0f * kMaxSide);
        *lo = std::max(*lo, static_cast<int>(std::floor(a)));
        *hi = std::min(*hi, static_cast<int>(std::ceil(b)));
    };
    for (int py = 0; py < out.height; ++py) {
        float dy = static_cast<float>(out.top + py) + 0.5f - quad.fy;
        float dx0 = static_cast<float>(out.left) + 0.5f - quad.fx;
        float lx0 = (dx0 * cs + dy * sn) * flip, ly0 = -dx0 * sn + dy * cs;
        float u0 = (lx0 + quad.w / 2) * su - 0.5f, v0 = (ly0 + quad.h / 2) * sv - 0.5f;
        int lo = 0, hi = out.width - 1;
        narrow(u0, dux, maxU, &lo, &hi);
        narrow(v0, dvx, maxV, &lo, &hi);
        uint32_t* row = &out.pixels[static_cast<size_t>(py) * out.width];
        for (int px = std::max(lo, 0); px <= hi && px < out.width; ++px) {
            float u = u0 + dux * static_cast<float>(px), v = v0 + dvx * static_cast<float>(px);
            if (u <= -1 || v <= -1 || u >= maxU || v >= maxV)
                continue;
            int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            uint32_t c[4];
            if (x0 >= 0 && y0 >= 0 && x0 + 1 < source.w && y0 + 1 < source.h) {
                const uint32_t* top =
                    source.pixels + static_cast<size_t>(source.y + y0) * source.pitch + source.x + x0;
                c[0] = top[0], c[1] = top[1], c[2] = top[source.pitch], c[3] = top[source.pitch + 1];
            } else {
                c[0] = texel(x0, y0), c[1] = texel(x0 + 1, y0), c[2] = texel(x0, y0 + 1),
                c[3] = texel(x0 + 1, y0 + 1);
            }
            if ((c[0] | c[1] | c[2] | c[3]) >> 24 == 0)
                continue;  // all clear
            // Weights in 256ths; colours are mixed weighted by their alpha, so clear texels add none.
            const uint32_t wx = static_cast<uint32_t>((u - static_cast<float>(x0)) * 256 + 0.5f);
            const uint32_t wy = static_cast<uint32_t>((v - static_cast<float>(y0)) * 256 + 0.5f);
            const uint32_t wt[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
            if ((c[0] & c[1] & c[2] & c[3]) >> 24 == 0xff) {
                // All opaque: a plain weighted mean.
                uint32_t r = 0, g = 0, b = 0;
                for (int k = 0; k < 4; ++k) {
                    r += wt[k] * ((c[k] >> 16) & 0xff);
                    g += wt[k] * ((c[k] >> 8) & 0xff);
                    b += wt[k] * (c[k] & 0xff);
                }
                row[px] =
                    0xff000000u | ((r + 32768) >> 16) << 16 | ((g + 32768) >> 16) << 8 | ((b + 32768) >> 16);
                continue;
            }
            uint64_t a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                uint64_t wa = static_cast<uint64_t>(wt[k]) * (c[k] >> 24);
                a += wa;
                r += wa * ((c[k] >> 16) & 0xff);
                g += wa * ((c[k] >> 8) & 0xff);
                b += wa * (c[k] & 0xff);
            }
            uint32_t alpha = static_cast<uint32_t>((a + 32768) >> 16);
            if (alpha == 0)
                continue;
            const double inv = 1.0 / static_cast<double>(a);
            auto channel = [inv](uint64_t v) {
                return static_cast<uint32_t>(std::min(255.0, static_cast<double>(v) * inv + 0.5));
            };
            row[px] = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return out;
}

TurnedPicture TurnedPicture::PaintDraft(const Source& source, const Quad& quad, uint32_t* pixels, int pitch) {
    TurnedPicture whole = Bounds(quad);
    if (!source.pixels || source.w <= 0 || source.h <= 0 || whole.width <= 0 || whole.height <= 0 ||
        pitch < whole.width)
        return {};
    float rad = quad.angle * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    const float su = source.w / quad.w, sv = source.h / quad.h;
    const float flip = quad.flipX ? -1.0f : 1.0f;
    // The source point in 1/65536 texels from the picture's corner, stepped along each row: the
    // nearest texel is its whole part.
    constexpr float kOne = 65536.0f;
    const auto dux = static_cast<int64_t>(std::lround(cs * su * flip * kOne));
    const auto dvx = static_cast<int64_t>(std::lround(-sn * sv * kOne));
    const int64_t maxU = static_cast<int64_t>(source.w) << 16, maxV = static_cast<int64_t>(source.h) << 16;
    int x0 = whole.width, x1 = -1, y0 = whole.height, y1 = -1;
    // The rows and columns of the square round the circle the source's pixels lie in.
    int rowLo = 0, rowHi = whole.height - 1, colLo = 0, colHi = whole.width - 1;
    if (quad.reach > 0 && std::isfinite(quad.reach)) {
        const float r = quad.reach * std::max(quad.w / source.w, quad.h / source.h) + 1;
        auto cut = [r](float centre, int origin, int* lo, int* hi) {
            *lo = std::max(*lo, static_cast<int>(std::floor(centre - r - 0.5f)) - origin);
            *hi = std::min(*hi, static_cast<int>(std::ceil(centre + r - 0.5f)) - origin);
        };
        cut(quad.fy, whole.top, &rowLo, &rowHi);
        cut(quad.fx, whole.left, &colLo, &colHi);
    }
    for (int py = std::max(rowLo, 0); py <= rowHi; ++py) {
        float dy = static_cast<float>(whole.top + py) + 0.5f - quad.fy;
        float dx0 = static_cast<float>(whole.left) + 0.5f - quad.fx;
        float lx0 = (dx0 * cs + dy * sn) * flip, ly0 = -dx0 * sn + dy * cs;
        const auto u = static_cast<int64_t>(std::lround((lx0 + quad.w / 2) * su * kOne));
        const auto v = static_cast<int64_t>(std::lround((ly0 + quad.h / 2) * sv * kOne));
        // The pixels of the row whose point lies inside the picture: 0 <= t + k * dt < limit.
        int lo = colLo, hi = colHi;
        auto narrow = [&lo, &hi](int64_t t, int64_t dt, int64_t limit) {
            if (dt == 0) {
                if (t < 0 || t >= limit)
                    hi = -1;
                return;
            }
            double a = static_cast<double>(-t) / static_cast<double>(dt);
            double b = static_cast<double>(limit - t) / static_cast<double>(dt);
            if (a > b)
                std::swap(a, b);
            lo = std::max(lo, static_cast<int>(std::floor(std::max(a, -1.0))));
            hi = std::min(hi, static_cast<int>(std::ceil(std::min(b, 3.0 * kMaxSide))));
        };
        narrow(u, dux, maxU);
        narrow(v, dvx, maxV);
        uint32_t* row = pixels + static_cast<size_t>(py) * pitch;
        if (colLo <= colHi)
            std::fill(row + colLo, row + colHi + 1, 0u);
        int first = whole.width, last = -1;
        const uint32_t* texels = source.pixels + static_cast<size_t>(source.y) * source.pitch + source.x;
        // Inside the picture the points of a row run in one stretch: its ends are found first,
        // and every point between needs no test.
        auto inside = [&](int px) {
            // Negative points wrap round to large ones: one comparison tells both sides.
            return static_cast<uint64_t>(u + dux * px) < static_cast<uint64_t>(maxU) &&
                   static_cast<uint64_t>(v + dvx * px) < static_cast<uint64_t>(maxV);
        };
        lo = std::max(lo, 0);
        while (lo <= hi && !inside(lo))
            ++lo;
        while (hi >= lo && !inside(hi))
            --hi;
        const int pitchIn = source.pitch;
        int64_t pu = u + dux * lo, pv = v + dvx * lo;
        for (int px = lo; px <= hi; ++px, pu += dux, pv += dvx) {
            const uint32_t c = texels[(pv >> 16) * pitchIn + (pu >> 16)];
            row[px] = c >> 24 != 0 ? c : 0;
            if (c >> 24 != 0) {
                last = px;
                first = std::min(first, px);
            }
        }
        if (last >= 0) {
            x0 = std::min(x0, first), x1 = std::max(x1, last);
            y0 = std::min(y0, py), y1 = py;
        }
    }
    if (x1 < 0)
        return {};
    TurnedPicture part;
    part.left = whole.left + x0, part.top = whole.top + y0;
    part.width = x1 - x0 + 1, part.height = y1 - y0 + 1;
    return part;
}

}  // namespace engine
