#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace uitest {

// A child with a rect of the given size at an offset from its parent's centre, with a hit-target image.
inline engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                               engine::Vec3 offset = {}, bool image = true) {
    engine::GameObject* g = engine::GameObject::Create(name, parent);
    g->transform().sizeDelta = size;
    g->transform().localPosition = offset;
    if (image)
        g->AddComponent<engine::Image>();
    return g;
}

}  // namespace uitest
