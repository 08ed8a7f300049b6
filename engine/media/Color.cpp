/*
 * Packs a float colour into 32 bits, clamping each channel and rounding to nearest: 0.5 gives 128.
 */
#include "engine/media/Color.h"

#include <algorithm>

namespace engine {

uint32_t Color::ToRgba8() const {
    auto c = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (c(r) << 24) | (c(g) << 16) | (c(b) << 8) | c(a);
}

}  // namespace engine
