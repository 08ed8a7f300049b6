#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: width x height pixels, each 0xRRGGBBAA (straight alpha), rows top to bottom.
class Picture {
  public:
    Picture() = default;
    Picture(int width, int height, uint32_t fill = 0);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    uint32_t at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void set(int x, int y, uint32_t rgba) { pixels_[static_cast<size_t>(y) * width_ + x] = rgba; }
    // Blends a straight-alpha colour over the pixel; coverage scales its alpha (for anti-aliasing).
    void blend(int x, int y, uint32_t rgba, float coverage = 1.0f);
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    std::vector<uint32_t>& pixels() { return pixels_; }

  private:
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
};

}  // namespace engine
