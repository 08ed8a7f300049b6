#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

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

    // Blends colour(p) over the pixels inside the shape sdf(p) < 0, limited to bounds. The picture is
    // walked in tiles: a tile whose centre lies far outside the shape is skipped and one far inside
    // is filled without asking the shape per pixel, so a small shape on a big canvas costs little.
    template <class ShapeFn, class PaintFn>
    void FillWith(const Rect& bounds, ShapeFn&& sdf, PaintFn&& colour, float softness = 0) {
        PixelRange r = Range(bounds);
        for (int ty = r.y0; ty < r.y1; ty += kTile) {
            for (int tx = r.x0; tx < r.x1; tx += kTile) {
                int ex = std::min(tx + kTile, r.x1), ey = std::min(ty + kTile, r.y1);
                int state = 0;  // -1 all outside, 1 all inside, 0 mixed
                if (culling_) {
                    Vec2 c((static_cast<float>(tx + ex) / 2) / sx_, (static_cast<float>(ty + ey) / 2) / sy_);
                    float d = sdf(c);
                    float reach = kCullMargin * tileReach_ + 2 * unit_ + softness;
                    state = d > reach ? -1 : (d < -reach ? 1 : 0);
                }
                if (state < 0)
                    continue;
                for (int y = ty; y < ey; ++y) {
                    for (int x = tx; x < ex; ++x) {
                        Vec2 p = At(x, y);
                        float cov = state > 0 ? 1.0f : Coverage(sdf(p), softness);
                        if (cov > 0)
                            Put(x, y, colour(p), cov);
                    }
                }
            }
        }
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
        PixelRange r = Range(bounds);
        for (int y = r.y0; y < r.y1; ++y) {
            for (int x = r.x0; x < r.x1; ++x)
                Put(x, y, colour(At(x, y)), 1.0f);
        }
    }
    // Paint, with bands of rows painted on threads side by side: for a picture as big as the screen.
    // colour must be a pure function of p (it is called from several threads at once); every pixel
    // comes out as Paint gives it.
    template <class PaintFn>
    void PaintSideBySide(const Rect& bounds, PaintFn&& colour) {
        PixelRange r = Range(bounds);
        const int rows = r.y1 - r.y0;
        const int bands =
            sideBySide_
                ? std::clamp(std::min(static_cast<int>(std::thread::hardware_concurrency()), kMaxBands), 1,
                             std::max(1, rows / kMinBandRows))
                : 1;
        auto band = [&](int b) {
            const int y0 = r.y0 + rows * b / bands, y1 = r.y0 + rows * (b + 1) / bands;
            for (int y = y0; y < y1; ++y) {
                for (int x = r.x0; x < r.x1; ++x)
                    Put(x, y, colour(At(x, y)), 1.0f);
            }
        };
        std::vector<std::thread> helpers;
        int next = 1;
        for (; next < bands; ++next) {
            try {
                helpers.emplace_back(band, next);
            } catch (const std::system_error&) {
                break;  // no more threads: the rest is painted here
            }
        }
        band(0);
        for (int b = next; b < bands; ++b)
            band(b);
        for (std::thread& t : helpers)
            t.join();
    }
    Rect all() const { return {0, 0, designW_, designH_}; }
    // Tile skipping is on by default; switching it off gives the reference result it must match.
    void SetCulling(bool on) { culling_ = on; }
    static void SetDefaultCulling(bool on) { defaultCulling_ = on; }
    // PaintSideBySide uses threads by default; switched off, it paints every row in turn.
    static void SetSideBySide(bool on) { sideBySide_ = on; }

  private:
    // Coverage of a pixel whose centre is at distance d (design units); softness widens the edge.
    float Coverage(float d, float softness) const {
        float w = unit_ + softness;
        return std::clamp(0.5f - d / w, 0.0f, 1.0f);
    }
    struct PixelRange {
        int x0, y0, x1, y1;
    };
    static constexpr int kTile = 8;
    static constexpr int kMaxBands = 8, kMinBandRows = 32;
    // Distances from the approximate shapes (ellipses, wavy edges) may run up to twice too long.
    static constexpr float kCullMargin = 2.0f;

    PixelRange Range(const Rect& b) const {
        return {std::max(0, static_cast<int>(std::floor(b.x0 * sx_)) - 1),
                std::max(0, static_cast<int>(std::floor(b.y0 * sy_)) - 1),
                std::min(picture_.width(), static_cast<int>(std::ceil(b.x1 * sx_)) + 1),
                std::min(picture_.height(), static_cast<int>(std::ceil(b.y1 * sy_)) + 1)};
    }
    Vec2 At(int x, int y) const {
        return {(static_cast<float>(x) + 0.5f) / sx_, (static_cast<float>(y) + 0.5f) / sy_};
    }
    // Writes opaque full coverage, or anything over a clear pixel, directly; the rest is blended.
    void Put(int x, int y, uint32_t rgba, float cov) {
        if (cov >= 1.0f && (rgba & 0xff) == 0xff) {
            picture_.set(x, y, rgba);
        } else if ((picture_.at(x, y) & 0xff) == 0) {
            float a = static_cast<float>(rgba & 0xff) * std::min(cov, 1.0f);
            picture_.set(x, y, (rgba & 0xffffff00u) | static_cast<uint32_t>(a + 0.5f));
        } else {
            picture_.blend(x, y, rgba, cov);
        }
    }

    engine::Picture picture_;
    float designW_, designH_;
    float sx_, sy_, unit_, tileReach_;
    bool culling_ = defaultCulling_;
    static inline bool defaultCulling_ = true;
    static inline bool sideBySide_ = true;
};

}  // namespace art
