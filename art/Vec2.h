#pragma once
#include <algorithm>
#include <cmath>

namespace art {

// A point or direction in a painter's design space (x right, y down), and the small vector algebra
// the distance functions need.
struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
    constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
    float length() const { return std::sqrt(x * x + y * y); }
    Vec2 abs() const { return {std::fabs(x), std::fabs(y)}; }
    // Turns the vector by an angle in radians (clockwise on screen, since y points down).
    Vec2 rotated(float radians) const { return turned(Turn(radians)); }
    // The (cos, sin) pair of an angle, so code run per pixel can turn without trigonometry.
    static Vec2 Turn(float radians) { return {std::cos(radians), std::sin(radians)}; }
    constexpr Vec2 turned(Vec2 cs) const { return {x * cs.x - y * cs.y, x * cs.y + y * cs.x}; }
};

// The angle of v in radians, as atan2(y, x), from a fast polynomial (error below 0.002 rad):
// good enough for patterns that are evaluated per pixel.
inline float FastAngle(Vec2 v) {
    float ax = std::fabs(v.x), ay = std::fabs(v.y);
    float mx = std::max(ax, ay);
    if (mx <= 0)
        return 0;
    float a = std::min(ax, ay) / mx;
    float s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    if (ay > ax)
        r = 1.57079637f - r;
    if (v.x < 0)
        r = 3.14159274f - r;
    return v.y < 0 ? -r : r;
}

// An axis-aligned box in design units, used to bound the pixels a shape can touch.
struct Rect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static constexpr Rect Around(Vec2 c, float rx, float ry) {
        return {c.x - rx, c.y - ry, c.x + rx, c.y + ry};
    }
    constexpr Rect grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
    constexpr float width() const { return x1 - x0; }
    constexpr float height() const { return y1 - y0; }
    constexpr Vec2 center() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    Rect united(const Rect& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
};

}  // namespace art
