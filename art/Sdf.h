#pragma once
#include <cmath>
#include <initializer_list>
#include <vector>

#include "art/Vec2.h"

namespace art {

// Signed distance functions of basic shapes in design units: negative inside, positive outside,
// zero on the edge. Painters combine them (min = union, max = intersection) and the canvas turns the
// distance into anti-aliased coverage.
class Sdf {
  public:
    static float Circle(Vec2 p, Vec2 c, float r) { return (p - c).length() - r; }
    // Rounded rectangle with centre c, half extents h and corner radius r.
    static float Box(Vec2 p, Vec2 c, Vec2 h, float r);
    // Axis-aligned ellipse (a close approximation that is exact on the edge).
    static float Ellipse(Vec2 p, Vec2 c, float rx, float ry);
    // A capsule: the segment a-b thickened by radius r.
    static float Segment(Vec2 p, Vec2 a, Vec2 b, float r);
    // A closed polygon given by its corners in order (either winding).
    static float Polygon(Vec2 p, const Vec2* pts, int n);
    static float Polygon(Vec2 p, std::initializer_list<Vec2> pts) {
        return Polygon(p, pts.begin(), static_cast<int>(pts.size()));
    }
    static float Polygon(Vec2 p, const std::vector<Vec2>& pts) {
        return Polygon(p, pts.data(), static_cast<int>(pts.size()));
    }
    // An arc of a circle of radius r from angle a0 to a1 (radians, clockwise from +x), thickness t.
    static float Arc(Vec2 p, Vec2 c, float r, float a0, float a1, float t);
    // A star with the given points, outer and inner radius, first point straight up.
    static float Star(Vec2 p, Vec2 c, float outer, float inner, int points);
    // v folded into [0, period), for repeating patterns.
    static float Wrap(float v, float period) { return v - period * std::floor(v / period); }
    static float Union(float a, float b) { return a < b ? a : b; }
    static float Intersect(float a, float b) { return a > b ? a : b; }
    static float Subtract(float a, float b) { return a > -b ? a : -b; }
    // Union with a fillet of size k where the shapes meet.
    static float SmoothUnion(float a, float b, float k);
    // The outline band of a shape, of thickness t, centred on its edge.
    static float Outline(float d, float t) { return (d < 0 ? -d : d) - t / 2; }
};

}  // namespace art
