#include "art/SuitShape.h"

#include <algorithm>
#include <cmath>

#include "art/Sdf.h"

namespace art {

namespace {

// The outer tangent point on circle (c, r) of the line from t, on the side away from the centre line.
Vec2 Tangent(Vec2 t, Vec2 c, float r, float side) {
    Vec2 d = c - t;
    float dist = d.length();
    float along = std::sqrt(std::max(dist * dist - r * r, 0.0f));
    float a = std::asin(std::clamp(r / dist, -1.0f, 1.0f)) * side;
    Vec2 dir = (d / dist).rotated(a);
    return t + dir * along;
}

}  // namespace

float SuitShape::Heart(Vec2 p, bool upsideDown, float lobeY) {
    // Two lobes and the polygon from their outer tangents to the tip.
    if (upsideDown)
        p.y = 1.0f - p.y;
    const float r = 0.235f, off = 0.215f;
    const Vec2 cl(0.5f - off, lobeY), cr(0.5f + off, lobeY), tip(0.5f, 0.955f);
    // The tangent points depend only on the lobe height: keep the last ones, as a fill asks for the
    // same heart at every pixel.
    struct Cache {
        float lobeY = -1;
        Vec2 l, r;
    };
    thread_local Cache cache;
    if (cache.lobeY != lobeY)
        cache = {lobeY, Tangent(tip, cl, r, -1.0f), Tangent(tip, cr, r, 1.0f)};
    const Vec2 tl = cache.l, tr = cache.r;
    float d = Sdf::Union(Sdf::Circle(p, cl, r), Sdf::Circle(p, cr, r));
    return Sdf::Union(d, Sdf::Polygon(p, {tip, tl, cl, cr, tr}));
}

float SuitShape::Stem(Vec2 p, float top) {
    // A stem that flares into a foot with concave sides.
    float tri = Sdf::Polygon(p, {{0.465f, top}, {0.535f, top}, {0.67f, 0.965f}, {0.33f, 0.965f}});
    float carve = Sdf::Union(Sdf::Circle(p, {0.5f - 0.215f, 0.80f}, 0.15f),
                             Sdf::Circle(p, {0.5f + 0.215f, 0.80f}, 0.15f));
    return Sdf::Subtract(tri, carve);
}

float SuitShape::Distance(int suit, Vec2 p) {
    switch (suit) {
        case kClub: {
            const float r = 0.205f;
            float d = Sdf::Circle(p, {0.5f, 0.245f}, r);
            d = Sdf::SmoothUnion(d, Sdf::Circle(p, {0.27f, 0.565f}, r), 0.03f);
            d = Sdf::SmoothUnion(d, Sdf::Circle(p, {0.73f, 0.565f}, r), 0.03f);
            d = Sdf::SmoothUnion(d, Sdf::Circle(p, {0.5f, 0.5f}, 0.12f), 0.04f);
            return Sdf::Union(d, Stem(p, 0.55f));
        }
        case kDiamond: {
            // Slightly concave sides: the rhombus minus four large circles beyond its edges.
            float d = Sdf::Polygon(p, {{0.5f, 0.02f}, {0.87f, 0.5f}, {0.5f, 0.98f}, {0.13f, 0.5f}});
            const float big = 1.6f;
            for (Vec2 s : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
                Vec2 mid(0.5f + s.x * 0.185f, 0.5f + s.y * 0.24f);
                Vec2 n = Vec2(s.x * 0.48f, s.y * 0.37f) / Vec2(0.48f, 0.37f).length();
                d = Sdf::Subtract(d, Sdf::Circle(p, mid + n * (big + 0.018f), big));
            }
            return d;
        }
        case kHeart:
            return Heart(p, false, 0.31f);
        case kSpade: {
            // An upturned heart, shrunk towards the top so the stem shows below it.
            const float s = 0.84f;
            float body = Heart(Vec2(0.5f + (p.x - 0.5f) / s, p.y / s), true, 0.34f) * s;
            return Sdf::Union(body, Stem(p, 0.6f));
        }
        default:
            return 1e9f;
    }
}

}  // namespace art
