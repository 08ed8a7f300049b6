/*
 * Step moves a linear level and shown() curves it on reading, so reversing midway causes no jump.
 */
#include "engine/ui/HoverEase.h"

#include <algorithm>

namespace engine {

void HoverEase::Step(bool on, float dt) {
    float step = seconds > 0 ? std::max(dt, 0.0f) / seconds : 1.0f;
    level_ = std::clamp(level_ + (on ? step : -step), 0.0f, 1.0f);
}

float HoverEase::shown() const {
    return level_ * level_ * (3 - 2 * level_);
}

}  // namespace engine
