#include "engine/media/SpriteRegistry.h"

namespace engine {

SpriteRegistry& SpriteRegistry::Get() {
    static SpriteRegistry registry;
    return registry;
}

void SpriteRegistry::RegisterRaster(const std::string& kind, Painter painter) {
    painters_[kind] = std::move(painter);
}

void SpriteRegistry::RegisterComposite(const std::string& kind, Composer composer) {
    composers_[kind] = std::move(composer);
}

Picture SpriteRegistry::Paint(const Sprite& sprite, int pixelWidth, int pixelHeight) const {
    auto it = painters_.find(sprite.kind);
    if (it == painters_.end() || pixelWidth <= 0 || pixelHeight <= 0)
        return {};
    return it->second(sprite.index, pixelWidth, pixelHeight);
}

std::vector<DrawOp> SpriteRegistry::Compose(const Sprite& sprite) const {
    auto it = composers_.find(sprite.kind);
    if (it == composers_.end())
        return {};
    return it->second(sprite.index);
}

}  // namespace engine
