/*
 * Draws short strings from line segments alone. Glyph turns a character into strokes, with y
 * running from 0 at the top to 1 at the foot and curves cut into chords by Arc. Draw sets the
 * glyphs side by side by their Advance, maps the strokes into pixels about the box centre, and
 * then shades each pixel by its distance to the nearest stroke.
 */
#include "art/StrokeFont.h"

#include <cmath>
#include <numbers>

#include "art/Sdf.h"

namespace art {

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Appends an elliptical arc as short strokes; angles in degrees, clockwise from +x on screen.
void Arc(std::vector<StrokeFont::Stroke>& out, Vec2 c, float rx, float ry, float a0, float a1) {
    // One stroke for about every 15 degrees, but at least 4: a full circle gets 24, an 88 degree
    // arc gets 5.
    const int n = std::max(4, static_cast<int>(std::fabs(a1 - a0) / 15.0f));
    Vec2 prev = c + Vec2(std::cos(a0 * kDeg) * rx, std::sin(a0 * kDeg) * ry);
    for (int i = 1; i <= n; ++i) {
        float a = (a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(n)) * kDeg;
        Vec2 p = c + Vec2(std::cos(a) * rx, std::sin(a) * ry);
        out.push_back({prev, p});
        prev = p;
    }
}

void Lines(std::vector<StrokeFont::Stroke>& out, std::initializer_list<Vec2> pts) {
    const Vec2* p = pts.begin();
    for (size_t i = 1; i < pts.size(); ++i)
        out.push_back({p[i - 1], p[i]});
}

}  // namespace

float StrokeFont::Advance(char c) {
    // The step includes the gap after the glyph and is measured in cap heights. Unknown characters
    // also get 0.74 and so leave a blank.
    return c == '1' ? 0.5f : 0.74f;
}

std::vector<StrokeFont::Stroke> StrokeFont::Glyph(char c) {
    std::vector<Stroke> s;
    switch (c) {
        case '0':
            Arc(s, {0.3f, 0.5f}, 0.28f, 0.5f, 0, 360);
            break;
        case '1':
            Lines(s, {{0.05f, 0.2f}, {0.28f, 0}, {0.28f, 1}});
            break;
        case '2':
            // End angles may pass 360 to fix the direction: 190 to 380 goes over the top, while
            // 190 to 20 would run back through the bottom.
            Arc(s, {0.3f, 0.28f}, 0.28f, 0.28f, 190, 380);
            Lines(s, {{0.56f, 0.38f}, {0.02f, 1}, {0.6f, 1}});
            break;
        case '3':
            Arc(s, {0.3f, 0.25f}, 0.26f, 0.25f, 200, 450);
            Arc(s, {0.3f, 0.73f}, 0.29f, 0.27f, 270, 520);
            break;
        case '4':
            Lines(s, {{0.45f, 1}, {0.45f, 0}, {0.0f, 0.7f}, {0.62f, 0.7f}});
            break;
        case '5':
            Lines(s, {{0.56f, 0}, {0.1f, 0}, {0.06f, 0.45f}});
            Arc(s, {0.3f, 0.68f}, 0.29f, 0.32f, 215, 500);
            break;
        case '6':
            Arc(s, {0.3f, 0.7f}, 0.28f, 0.3f, 0, 360);
            // This arc starts at (0.02, 0.7), the left edge of the bowl drawn just before, so the
            // two join without a gap.
            Arc(s, {0.62f, 0.7f}, 0.6f, 0.7f, 180, 268);
            break;
        case '7':
            Lines(s, {{0.0f, 0}, {0.6f, 0}, {0.2f, 1}});
            break;
        case '8':
            Arc(s, {0.3f, 0.25f}, 0.23f, 0.25f, 0, 360);
            Arc(s, {0.3f, 0.73f}, 0.28f, 0.27f, 0, 360);
            break;
        case '9':
            Arc(s, {0.3f, 0.3f}, 0.28f, 0.3f, 0, 360);
            Arc(s, {-0.02f, 0.3f}, 0.6f, 0.7f, 0, 88);
            break;
        case 'A':
            Lines(s, {{0.0f, 1}, {0.32f, 0}, {0.64f, 1}});
            Lines(s, {{0.11f, 0.66f}, {0.53f, 0.66f}});
            break;
        case 'J':
            Lines(s, {{0.18f, 0}, {0.6f, 0}});
            Lines(s, {{0.46f, 0}, {0.46f, 0.74f}});
            Arc(s, {0.24f, 0.74f}, 0.22f, 0.26f, 0, 180);
            break;
        case 'Q':
            Arc(s, {0.32f, 0.5f}, 0.31f, 0.5f, 0, 360);
            Lines(s, {{0.38f, 0.72f}, {0.66f, 1.05f}});
            break;
        case 'K':
            Lines(s, {{0.05f, 0}, {0.05f, 1}});
            Lines(s, {{0.6f, 0}, {0.05f, 0.62f}});
            Lines(s, {{0.24f, 0.41f}, {0.62f, 1}});
            break;
        default:
            break;
    }
    return s;
}

void StrokeFont::Draw(engine::Picture& dst, const std::string& text, float x, float y, float w, float h,
                      uint32_t rgba, bool bold, float rotation) {
    if (text.empty() || h <= 0)
        return;
    const float cap = 0.7f * h;
    const float thick = cap * (bold ? 0.17f : 0.11f);
    // Lay the glyphs out in font units, then map them into the box.
    std::vector<Stroke> strokes;
    float pen = 0;
    for (char ch : text) {
        for (Stroke s : Glyph(ch))
            strokes.push_back({s.a + Vec2(pen, 0), s.b + Vec2(pen, 0)});
        pen += Advance(ch);
    }
    // The gap after the last glyph must not count, or the text would sit left of centre. For the
    // text 10 the pen stops at 1.24, so the width is 1.12 * cap.
    float width = (pen - 0.12f) * cap;
    Vec2 centre(x + w / 2, y + h / 2);
    Vec2 origin = centre - Vec2(width / 2, cap / 2);
    const float rad = rotation * kDeg;
    for (Stroke& s : strokes) {
        s.a = centre + (origin + s.a * cap - centre).rotated(rad);
        s.b = centre + (origin + s.b * cap - centre).rotated(rad);
    }
    float reach = std::max(width, cap) / 2 + thick + 2;
    // Clipping to the picture keeps blend inside it; a box wholly outside gives an empty range.
    int x0 = std::max(0, static_cast<int>(centre.x - reach)),
        x1 = std::min(dst.width(), static_cast<int>(centre.x + reach) + 1);
    int y0 = std::max(0, static_cast<int>(centre.y - reach)),
        y1 = std::min(dst.height(), static_cast<int>(centre.y + reach) + 1);
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            Vec2 p(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
            float d = 1e9f;
            // Finding the nearest stroke first means each pixel is blended once, so strokes that
            // cross or meet do not lay a translucent colour down twice.
            for (const Stroke& s : strokes)
                d = std::min(d, Sdf::Segment(p, s.a, s.b, thick / 2));
            // Distance 0 gives half coverage, half a pixel inside gives full and half a pixel
            // outside gives none.
            float cov = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (cov > 0)
                dst.blend(px, py, rgba, cov);
        }
    }
}

}  // namespace art
