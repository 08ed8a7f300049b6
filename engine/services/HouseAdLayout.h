#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/media/Color.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::houseads {

// Small builders the house ads' overlay and banners share.

// A user-interface child placed by an anchor point of its parent and its own pivot at that point.
GameObject* Child(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                  Vec2 size);
// An image filling its object; a plain rectangle of the colour when the sprite is not valid.
Image* Picture(GameObject* object, const Sprite& sprite, Color color = Color::White(), bool hits = false);
Text* Label(GameObject* object, const std::string& text, const std::string& font, float size,
            Color color = Color::White(), bool bold = false);
// The pictures side by side, centred in the row, each `height` high at its own aspect; a row wider
// than maxWidth is scaled down to fit.
void PictureRow(GameObject* row, const std::vector<Sprite>& pictures, float height, float maxWidth);

}  // namespace engine::houseads
