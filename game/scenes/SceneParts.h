#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/ui/Text.h"

// The small building steps every scene template uses: an object placed in its parent at a
// position with a rect size, and a text label made the same way.
class SceneParts {
  public:
    static engine::GameObject* Place(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                     engine::Vec2 size);
    static engine::Text* Label(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                               engine::Vec2 size, float fontSize, const std::string& text = "");
};
