/*
 * Computes signed distances to basic shapes: negative inside, positive outside, in the units of
 * the input. Star builds its corners and leaves the distance to Polygon; the other shapes are
 * worked out directly.
 */
#include "art/Sdf.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace art {

float Sdf::Box(Vec2 p, Vec2 c, Vec2 h, float r) {
    // A radius above the smaller half size would turn the inner box inside out.
    r = std::min({r, h.x, h.y});
    Vec2 q = (p - c).abs() - h + Vec2(r, r);
    Vec2 m(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
    return m.length() + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// An estimate that is exact for circles: with rx = ry = r it reduces to |q| - r. Both radii must
// be non-zero.
float Sdf::Ellipse(Vec2 p, Vec2 c, float rx, float ry) {
    Vec2 q = p - c;
    float k0 = Vec2(q.x / rx, q.y / ry).length();
    float k1 = Vec2(q.x / (rx * rx), q.y / (ry * ry)).length();
    // At the centre k1 is 0 and the quotient undefined; the nearest edge is the shorter radius
    // away.
    if (k1 <= 1e-9f)
        return -std::min(rx, ry);
    return k0 * (k0 - 1.0f) / k1;
}

float Sdf::Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = ba.dot(ba);
    // A segment of zero length becomes a disc around a.
    float t = len2 > 0 ? std::clamp(pa.dot(ba) / len2, 0.0f, 1.0f) : 0.0f;
    return (pa - ba * t).length() - r;
}

float Sdf::Polygon(Vec2 p, const Vec2* v, int n) {
    if (n < 3)
        return 1e9f;
    float d = (p - v[0]).dot(p - v[0]);
    bool inside = false;
    // Starting j at the last corner includes the closing edge. d stays squared until the end, so
    // one root is enough.
    for (int i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float len2 = e.dot(e);
        float t = len2 > 0 ? std::clamp(w.dot(e) / len2, 0.0f, 1.0f) : 0.0f;
        Vec2 b = w - e * t;
        d = std::min(d, b.dot(b));
        // Crossing test for the even-odd rule.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y;
        bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float Sdf::Arc(Vec2 p, Vec2 c, float r, float a0, float a1, float t) {
    Vec2 q = p - c;
    float a = FastAngle(q);
    constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
    // Bring the angle into [a0, a0 + 2pi).
    float rel = a - a0;
    // Straight up is -pi/2; with a0 = pi, rel goes from -3pi/2 to pi/2 and falls within the upper
    // half circle.
    rel -= std::floor(rel / kTwoPi) * kTwoPi;
    if (rel <= a1 - a0)
        return std::fabs(q.length() - r) - t / 2;
    // Past the ends the nearest end point counts, which gives round caps.
    Vec2 e0 = c + Vec2(std::cos(a0), std::sin(a0)) * r;
    Vec2 e1 = c + Vec2(std::cos(a1), std::sin(a1)) * r;
    return std::min((p - e0).length(), (p - e1).length()) - t / 2;
}

float Sdf::Star(Vec2 p, Vec2 c, float outer, float inner, int points) {
    // The upper limit of 20 matches the 40 corners the cache can hold.
    points = std::clamp(points, 2, 20);
    // Painters ask for the same star at every pixel of a fill: keep the last corners.
    struct Cache {
        int points = 0;
        float outer = 0, inner = 0;
        Vec2 v[40];
    };
    thread_local Cache cache;
    // The centre is not part of the key, since corners are stored relative to it.
    if (cache.points != points || cache.outer != outer || cache.inner != inner) {
        cache.points = points, cache.outer = outer, cache.inner = inner;
        for (int i = 0; i < points * 2; ++i) {
            float a = -std::numbers::pi_v<float> / 2 +
                      static_cast<float>(i) * std::numbers::pi_v<float> / static_cast<float>(points);
            cache.v[i] = Vec2(std::cos(a), std::sin(a)) * ((i % 2 == 0) ? outer : inner);
        }
    }
    return Polygon(p - c, cache.v, points * 2);
}

float Sdf::SmoothUnion(float a, float b, float k) {
    if (k <= 0)
        return std::min(a, b);
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    // At a = b the result dips by k / 4; once they differ by k or more it is the plain minimum.
    return b + (a - b) * h - k * h * (1 - h);
}

}  // namespace art
