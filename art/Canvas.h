#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/Vec2.h"
#include "engine/media/Picture.h"

namespace art {

// A picture being painted in design units. The design box (designWidth x designHeight) is mapped
// onto the requested pixel size, so a painter draws the same shapes at any size; edges come out
// anti-aliased because a shape's coverage of a pixel is taken from its signed distance there.
class Canvas {
  public:
    Canvas(int pixelWidth, int pixelHeight, float designWidth, float designHeight);
    // A canvas whose design box is 1 unit high and keeps the pixel aspect (width = w / h units).
    static Canvas FitHeight(int pixelWidth, int pixelHeight);
    // A canvas whose design box is 1 unit on its shorter side and keeps the pixel aspect.
    static Canvas FitShorter(int pixelWidth, int pixelHeight);

    float width() const { return designW_; }
    float height() const { return designH_; }
    // The size of one pixel in design units.
    float pixel() const { return unit_; }
    engine::Picture& picture() { return picture_; }
    engine::Picture Take() { return std::move(picture_); }

    // Blends colour(p) over the pixels inside the shape sdf(p) < 0, limited to bounds.
    template <class ShapeFn, class PaintFn>
    void FillWith(const Rect& bounds, ShapeFn&& sdf, PaintFn&& colour, float softness = 0) {
        ForPixels(bounds, [&](int x, int y, Vec2 p) {
            float d = sdf(p);
            float cov = Coverage(d, softness);
            if (cov > 0)
                picture_.blend(x, y, colour(p), cov);
        });
    }
    // Fill with one colour.
    template <class ShapeFn>
    void Fill(const Rect& bounds, ShapeFn&& sdf, uint32_t rgba, float softness = 0) {
        FillWith(
            bounds, sdf, [rgba](Vec2) { return rgba; }, softness);
    }
    // Blends colour(p) over every pixel of the bounds (full coverage).
    template <class PaintFn>
    void Paint(const Rect& bounds, PaintFn&& colour) {
        ForPixels(bounds, [&](int x, int y, Vec2 p) { picture_.blend(x, y, colour(p)); });
    }
    Rect all() const { return {0, 0, designW_, designH_}; }

  private:
    // Coverage of a pixel whose centre is at distance d (design units); softness widens the edge.
    float Coverage(float d, float softness) const {
        float w = unit_ + softness;
        return std::clamp(0.5f - d / w, 0.0f, 1.0f);
    }
    template <class Fn>
    void ForPixels(const Rect& bounds, Fn&& fn) {
        int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0 * sx_)) - 1);
        int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0 * sy_)) - 1);
        int x1 = std::min(picture_.width(), static_cast<int>(std::ceil(bounds.x1 * sx_)) + 1);
        int y1 = std::min(picture_.height(), static_cast<int>(std::ceil(bounds.y1 * sy_)) + 1);
        for (int y = y0; y < y1; ++y) {
            float v = (static_cast<float>(y) + 0.5f) / sy_;
            for (int x = x0; x < x1; ++x)
                fn(x, y, Vec2((static_cast<float>(x) + 0.5f) / sx_, v));
        }
    }

    engine::Picture picture_;
    float designW_, designH_;
    float sx_, sy_, unit_;
};

}  // namespace art
