/*
 * Draws a picture turned, scaled and optionally mirrored by walking output pixels and mapping each
 * back to a source point, so no output pixel is left as a hole. Bounds fixes the output rectangle
 * that the other functions lay their pixels out in. Paint mixes four texels per pixel, or hands a
 * draft to PaintDraft and crops the result. PaintDraft and ComposeDraft share DraftGeometry, which
 * works out per row the stretch that hits the source, so their inner loops only step and copy or
 * blend. Nothing is kept between calls, so a buffer sized from Bounds or DraftArea must be used
 * with the same quad and source size.
 */
#include "engine/sdl/TurnedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace engine {

namespace {

// Pictures larger than this are not turned here (the renderer draws them itself).
constexpr int kMaxSide = 4096;

}  // namespace

TurnedPicture TurnedPicture::Bounds(const Quad& quad) {
    TurnedPicture out;
    // Written as !(w > 0) so that NaN is turned away along with zero and negative sizes. The
    // default result has zero width and height, which callers read as nothing to draw.
    if (!(quad.w > 0) || !(quad.h > 0) || !std::isfinite(quad.angle) || !std::isfinite(quad.w + quad.h))
        return out;
    float rad = quad.angle * std::numbers::pi_v<float> / 180.0f;
    float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    // Half the width and height of the upright box round the turned quad. The limit below applies
    // to these halves, so a result can be about twice kMaxSide across.
    float ex = cs * quad.w / 2 + sn * quad.h / 2, ey = sn * quad.w / 2 + cs * quad.h / 2;
    if (ex > kMaxSide || ey > kMaxSide)
        return out;
    // One pixel is added on each side for the soft edge, which reaches past the quad. For a 10 x 4
    // quad at angle 0 with fx = fy = 0.5, ex is 5, so left = floor(-4.5) - 1 = -6 and width =
    // ceil(5.5) + 1 + 6 = 13.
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
        // PaintDraft needs a buffer laid out as the whole of Bounds, so the draft goes into a
        // scratch one first. The painted part is then copied out tightly packed, with part.left -
        // out.left turning its position into a scratch column.
        std::vector<uint32_t> whole(static_cast<size_t>(out.width) * out.height);
        TurnedPicture part = PaintDraft(source, quad, whole.data(), out.width);
        part.pixels.resize(static_cast<size_t>(part.width) * part.height);
        for (int y = 0; y < part.height; ++y)
            std::copy_n(
                &whole[static_cast<size_t>(part.top - out.top + y) * out.width + (part.left - out.left)],
                part.width, &part.pixels[static_cast<size_t>(y) * part.width]);
        return part;
    }
    // Starts fully clear, because the loops below skip pixels that get no colour and never write
    // them.
    out.pixels.assign(static_cast<size_t>(out.width) * out.height, 0);
    // Source texels per quad unit; a screen pixel's centre maps to the source point (u, v), texel
    // centres at +0.5, linearly along a row.
    const float su = source.w / quad.w, sv = source.h / quad.h;
    const float flip = quad.flipX ? -1.0f : 1.0f;
    // How far the source point moves for one pixel to the right. The turn is undone here, hence
    // the minus on the sine.
    const float dux = cs * su * flip, dvx = -sn * sv;
    const float maxU = static_cast<float>(source.w), maxV = static_cast<float>(source.h);
    // Texels outside the source part read as clear, which makes the border fade out and keeps
    // neighbouring pictures in the same buffer from bleeding in.
    auto texel = [&](int x, int y) -> uint32_t {
        if (x < 0 || y < 0 || x >= source.w || y >= source.h)
            return 0;
        return source.pixels[static_cast<size_t>(source.y + y) * source.pitch + source.x + x];
    };
    // The pixels of a row whose source point lies within -1 < t0 + k * dt < limit.
    auto narrow = [](float t0, float dt, float limit, int* lo, int* hi) {
        // The source point hardly moves along the row, so dividing by dt would be useless: the row
        // is either wholly in or wholly out. With lo at 0 or more, hi = -1 empties it.
        if (std::fabs(dt) < 1e-6f) {
            if (t0 <= -1 || t0 >= limit)
                *hi = -1;
            return;
        }
        // With t0 = -3, dt = 0.5 and limit = 4, a = 4 and b = 14. Both ends are rounded outward,
        // so pixels 4 and 14 stay in and the exact test in the pixel loop drops them.
        float a = (-1 - t0) / dt, b = (limit - t0) / dt;
        if (a > b)
            std::swap(a, b);
        // Clamped while still float, since converting a float beyond int's range is undefined. The
        // upper bound lies past the widest row Bounds allows.
        a = std::clamp(a, -1.0f, 3.0f * kMaxSide);
        b = std::clamp(b, -1.0f, 3.0f * kMaxSide);
        *lo = std::max(*lo, static_cast<int>(std::floor(a)));
        *hi = std::min(*hi, static_cast<int>(std::ceil(b)));
    };
    for (int py = 0; py < out.height; ++py) {
        float dy = static_cast<float>(out.top + py) + 0.5f - quad.fy;
        float dx0 = static_cast<float>(out.left) + 0.5f - quad.fx;
        float lx0 = (dx0 * cs + dy * sn) * flip, ly0 = -dx0 * sn + dy * cs;
        // The half texel taken off puts texel centres on whole numbers, so floor(u) is the left
        // texel of the pair to mix and the fraction is the weight of the right one.
        float u0 = (lx0 + quad.w / 2) * su - 0.5f, v0 = (ly0 + quad.h / 2) * sv - 0.5f;
        int lo = 0, hi = out.width - 1;
        narrow(u0, dux, maxU, &lo, &hi);
        narrow(v0, dvx, maxV, &lo, &hi);
        uint32_t* row = &out.pixels[static_cast<size_t>(py) * out.width];
        for (int px = std::max(lo, 0); px <= hi && px < out.width; ++px) {
            float u = u0 + dux * static_cast<float>(px), v = v0 + dvx * static_cast<float>(px);
            // Needed although narrow has run, because its ends are rounded outward and may include
            // a pixel just outside.
            if (u <= -1 || v <= -1 || u >= maxU || v >= maxV)
                continue;
            int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            uint32_t c[4];
            // All four texels lie inside, so they are read directly. Only points near the border
            // pay for the checked reads.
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
                // Adding 32768, half of 65536, rounds to nearest. The largest sum, 255 * 65536,
                // fits in 32 bits.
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
            // Dividing by the summed alpha takes the alpha weighting out again, since the result
            // is straight alpha. One opaque red texel of weight 16384 among three clear ones gives
            // alpha 64 and red still 255, not a darkened red. The alpha test above also keeps this
            // from dividing by zero.
            const double inv = 1.0 / static_cast<double>(a);
            auto channel = [inv](uint64_t v) {
                return static_cast<uint32_t>(std::min(255.0, static_cast<double>(v) * inv + 0.5));
            };
            row[px] = alpha << 24 | channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return out;
}

namespace {

// How a draft samples its source: each output pixel of a row takes the texel under its centre,
// stepped along the row in 1/65536 texels.
struct DraftGeometry {
    // Pixel rows and columns in this struct count from the corner of this rectangle, not from the
    // quad's centre.
    TurnedPicture whole;  // Bounds(quad)
    int64_t dux = 0, dvx = 0, maxU = 0, maxV = 0;
    // The rows and columns of the square round the circle the source's pixels lie in; the circle's
    // radius in output pixels (0: not known), and its centre in Bounds' pixels.
    int rowLo = 0, rowHi = -1, colLo = 0, colHi = -1;
    float radius = 0, centreX = 0, centreY = 0;
    float cs = 1, sn = 0, su = 1, sv = 1, flip = 1, halfW = 0, halfH = 0;

    static constexpr float kOne = 65536.0f;

    // False when the quad or a source of w x h pixels cannot be drawn.
    bool Set(int w, int h, const TurnedPicture::Quad& q) {
        // Must come first: it rejects the sizes that would make the divisions below fail, and the
        // centre is measured from its corner. After a false return the other fields are not set.
        whole = TurnedPicture::Bounds(q);
        if (w <= 0 || h <= 0 || whole.width <= 0 || whole.height <= 0)
            return false;
        float rad = q.angle * std::numbers::pi_v<float> / 180.0f;
        cs = std::cos(rad), sn = std::sin(rad);
        su = static_cast<float>(w) / q.w, sv = static_cast<float>(h) / q.h;
        halfW = q.w / 2, halfH = q.h / 2;
        flip = q.flipX ? -1.0f : 1.0f;
        // Steps are 16.16 fixed point, so a row advances by integer addition. A source 100 wide
        // drawn 50 wide at angle 0 has su = 2 and dux = 131072.
        dux = static_cast<int64_t>(std::lround(cs * su * flip * kOne));
        dvx = static_cast<int64_t>(std::lround(-sn * sv * kOne));
        maxU = static_cast<int64_t>(w) << 16, maxV = static_cast<int64_t>(h) << 16;
        rowLo = 0, rowHi = whole.height - 1, colLo = 0, colHi = whole.width - 1;
        centreX = q.fx - static_cast<float>(whole.left), centreY = q.fy - static_cast<float>(whole.top);
        if (q.reach > 0 && std::isfinite(q.reach)) {
            // The larger of the two scales is used, so the circle still covers the reach when the
            // picture is stretched unevenly. The extra pixel is slack for rounding. Reach 10 in a
            // 20 x 20 source drawn 40 x 40 gives 10 * 2 + 1 = 21. A circle looks the same at every
            // angle, so the turn plays no part.
            radius = q.reach * std::max(q.w / static_cast<float>(w), q.h / static_cast<float>(h)) + 1;
            auto cut = [this](float centre, int* lo, int* hi) {
                *lo = std::max(*lo, static_cast<int>(std::floor(centre - radius - 0.5f)));
                *hi = std::min(*hi, static_cast<int>(std::ceil(centre + radius - 0.5f)));
            };
            cut(centreY, &rowLo, &rowHi);
            cut(centreX, &colLo, &colHi);
        }
        return true;
    }

    // Narrows lo..hi to the stretch of row py whose points lie inside the picture and its circle,
    // and gives the point of its first pixel; lo > hi when there is none.
    void Stretch(int py, int* lo, int* hi, int64_t* u0, int64_t* v0) const {
        // The caller sets lo and hi to the columns it allows, and they are only ever narrowed.
        // When the circle misses the row, u0 and v0 are left untouched.
        const float dy = static_cast<float>(py) + 0.5f - centreY;
        if (radius > 0) {
            // Along the row the circle is crossed where dx * dx + dy * dy = radius * radius.
            const float left = radius * radius - dy * dy;
            if (left < 0) {
                *hi = *lo - 1;
                return;
            }
            const float half = std::sqrt(left);
            *lo = std::max(*lo, static_cast<int>(std::floor(centreX - half - 0.5f)));
            *hi = std::min(*hi, static_cast<int>(std::ceil(centreX + half - 0.5f)));
        }
        const float dx0 = 0.5f - centreX;
        const float lx0 = (dx0 * cs + dy * sn) * flip, ly0 = -dx0 * sn + dy * cs;
        // No half texel is taken off here, unlike in Paint: the draft wants the texel that
        // contains the point, so 2.7 means texel 2.
        const auto u = static_cast<int64_t>(std::lround((lx0 + halfW) * su * kOne));
        const auto v = static_cast<int64_t>(std::lround((ly0 + halfH) * sv * kOne));
        // The pixels of the row whose point lies inside the picture: 0 <= t + k * dt < limit.
        auto narrow = [lo, hi](int64_t t, int64_t dt, int64_t limit) {
            if (dt == 0) {
                if (t < 0 || t >= limit)
                    *hi = *lo - 1;
                return;
            }
            double a = static_cast<double>(-t) / static_cast<double>(dt);
            double b = static_cast<double>(limit - t) / static_cast<double>(dt);
            if (a > b)
                std::swap(a, b);
            *lo = std::max(*lo, static_cast<int>(std::floor(std::max(a, -1.0))));
            *hi = std::min(*hi, static_cast<int>(std::ceil(std::min(b, 3.0 * kMaxSide))));
        };
        narrow(u, dux, maxU);
        narrow(v, dvx, maxV);
        // Inside the picture the points of a row run in one stretch: its ends are found here, and
        // every point between needs no test.
        auto inside = [&](int px) {
            // Negative points wrap round to large ones: one comparison tells both sides.
            return static_cast<uint64_t>(u + dux * px) < static_cast<uint64_t>(maxU) &&
                   static_cast<uint64_t>(v + dvx * px) < static_cast<uint64_t>(maxV);
        };
        *lo = std::max(*lo, 0);
        // The divisions above round outward, so the ends may still lie just outside and are walked
        // in. PaintDraft and ComposeDraft read texels without a test of their own and rely on both
        // ends being inside.
        while (*lo <= *hi && !inside(*lo))
            ++*lo;
        while (*hi >= *lo && !inside(*hi))
            --*hi;
        *u0 = u + dux * *lo, *v0 = v + dvx * *lo;
    }
};

// c over d by c's alpha a (1..254), opaque.
inline uint32_t Over(uint32_t c, uint32_t d, uint32_t a) {
    // Stretches alpha so that k and rest add up to 256 and the division is a shift. Red and blue
    // share one multiplication, with the gap between them taking the overflow. White over black at
    // a = 128 gives k = 129 and 255 * 129 >> 8 = 128.
    const uint32_t k = a + (a >> 7), rest = 256 - k;  // in 256ths
    const uint32_t rb = (((c & 0xff00ffu) * k + (d & 0xff00ffu) * rest) >> 8) & 0xff00ffu;
    const uint32_t g = (((c & 0x00ff00u) * k + (d & 0x00ff00u) * rest) >> 8) & 0x00ff00u;
    return 0xff000000u | rb | g;
}

}  // namespace

// The buffer needs a row of pitch pixels for each row of Bounds. Outside the square of the reach
// it is not touched and keeps its old contents.
TurnedPicture TurnedPicture::PaintDraft(const Source& source, const Quad& quad, uint32_t* pixels, int pitch) {
    DraftGeometry g;
    if (!source.pixels || !g.Set(source.w, source.h, quad) || pitch < g.whole.width)
        return {};
    const TurnedPicture& whole = g.whole;
    int x0 = whole.width, x1 = -1, y0 = whole.height, y1 = -1;
    const uint32_t* texels = source.pixels + static_cast<size_t>(source.y) * source.pitch + source.x;
    const int pitchIn = source.pitch;
    for (int py = std::max(g.rowLo, 0); py <= g.rowHi; ++py) {
        uint32_t* row = pixels + static_cast<size_t>(py) * pitch;
        // Clears the row's whole span first, because the returned part is a rectangle and may take
        // in pixels that this row's stretch does not reach.
        if (g.colLo <= g.colHi)
            std::fill(row + g.colLo, row + g.colHi + 1, 0u);
        int lo = g.colLo, hi = g.colHi;
        int64_t pu = 0, pv = 0;
        g.Stretch(py, &lo, &hi, &pu, &pv);
        int first = whole.width, last = -1;
        for (int px = lo; px <= hi; ++px, pu += g.dux, pv += g.dvx) {
            const uint32_t c = texels[(pv >> 16) * pitchIn + (pu >> 16)];
            // A texel with zero alpha may still carry colour bits; it is written as plain 0.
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
    // Measured from the quad's centre pixel, like Bounds. Subtract the left and top of Bounds to
    // find the part in the buffer.
    part.left = whole.left + x0, part.top = whole.top + y0;
    part.width = x1 - x0 + 1, part.height = y1 - y0 + 1;
    return part;
}

// Uses the same Set as the painting functions, so the area matches the square they work on.
TurnedPicture::Area TurnedPicture::DraftArea(const Quad& quad, int w, int h) {
    DraftGeometry g;
    if (!g.Set(w, h, quad))
        return {};
    const int x0 = std::max(g.colLo, 0), y0 = std::max(g.rowLo, 0);
    const int x1 = std::min(g.colHi, g.whole.width - 1), y1 = std::min(g.rowHi, g.whole.height - 1);
    if (x1 < x0 || y1 < y0)
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

void TurnedPicture::ComposeDraft(const Source& source, const Quad& quad, const Area& area, uint32_t* pixels,
                                 int pitch) {
    DraftGeometry g;
    if (!pixels || !source.pixels || !g.Set(source.w, source.h, quad) || area.w <= 0 || area.h <= 0 ||
        pitch < area.w)
        return;
    const uint32_t* texels = source.pixels + static_cast<size_t>(source.y) * source.pitch + source.x;
    const int pitchIn = source.pitch;
    // Clipped before Stretch is called, so that pu and pv already belong to the first pixel inside
    // the area.
    const int colLo = std::max({g.colLo, area.x, 0}), colHi = std::min(g.colHi, area.x + area.w - 1);
    const int rowLo = std::max({g.rowLo, area.y, 0}), rowHi = std::min(g.rowHi, area.y + area.h - 1);
    if (rowLo > rowHi || colLo > colHi)
        return;
    for (int py = rowLo; py <= rowHi; ++py) {
        int lo = colLo, hi = colHi;
        int64_t pu = 0, pv = 0;
        g.Stretch(py, &lo, &hi, &pu, &pv);
        if (lo > hi)
            continue;
        // py and lo count from the corner of Bounds, but the buffer starts at the area's corner.
        uint32_t* out = pixels + static_cast<size_t>(py - area.y) * pitch + (lo - area.x);
        for (int k = 0, n = hi - lo + 1; k < n; ++k, pu += g.dux, pv += g.dvx) {
            const uint32_t c = texels[(pv >> 16) * pitchIn + (pu >> 16)];
            const uint32_t a = c >> 24;
            if (a == 0xff)
                out[k] = c;
            else if (a != 0)
                out[k] = Over(c, out[k], a);
        }
    }
}

}  // namespace engine
