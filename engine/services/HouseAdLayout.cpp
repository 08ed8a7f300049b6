/*
 * Builds the UI pieces of the house ads: placed children, images, labels and a fitted row of
 * pictures. Child gives an object its size and Picture copies that size onto the sprite, so an
 * object must be sized before its picture is added. PictureRow measures the whole row first, then
 * places each picture through those two helpers.
 */
#include "engine/services/HouseAdLayout.h"

#include <algorithm>

namespace engine::houseads {

GameObject* Child(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position,
                  Vec2 size) {
    GameObject* object = GameObject::Create(name, parent);
    Transform& t = object->transform();
    t.anchorMin = t.anchorMax = anchor;
    t.pivot = pivot;
    t.localPosition = {position.x, position.y, 0};
    t.SetSize(size);
    return object;
}

Image* Picture(GameObject* object, const Sprite& sprite, Color color, bool hits) {
    Image* image = object->AddComponent<Image>();
    if (sprite.valid()) {
        image->sprite = sprite;
        // Only the component's sprite is resized; the caller's keeps the dimensions that
        // PictureRow reads its aspect from.
        Vec2 size = object->transform().size();
        image->sprite.width = size.x;
        image->sprite.height = size.y;
    }
    image->color = color;
    image->raycastTarget = hits;
    return image;
}

Text* Label(GameObject* object, const std::string& text, const std::string& font, float size, Color color,
            bool bold) {
    Text* label = object->AddComponent<Text>();
    label->text = text;
    label->font = font;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->bestFit = true;
    return label;
}

void PictureRow(GameObject* row, const std::vector<Sprite>& pictures, float height, float maxWidth) {
    const float gap = height * 0.12f;
    float total = 0;
    for (const Sprite& p : pictures) {
        float aspect = p.height > 0 ? p.width / p.height : 1;
        total += height * aspect;
    }
    if (!pictures.empty())
        total += gap * static_cast<float>(pictures.size() - 1);
    // Gaps shrink with the pictures, so the row fits exactly. Two 2:1 pictures at height 100 total
    // 200 + 200 + 12 = 412; with maxWidth 206 the scale is 0.5, x starts at -103 and the centres
    // land at -53 and 53.
    float scale = total > maxWidth && total > 0 ? maxWidth / total : 1;
    float x = -total * scale / 2;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Sprite& p = pictures[i];
        float aspect = p.height > 0 ? p.width / p.height : 1;
        float w = height * aspect * scale, h = height * scale;
        GameObject* object =
            Child("Picture" + std::to_string(i), row, {0.5f, 0.5f}, {0.5f, 0.5f}, {x + w / 2, 0}, {w, h});
        Picture(object, p);
        x += w + gap * scale;
    }
}

}  // namespace engine::houseads
