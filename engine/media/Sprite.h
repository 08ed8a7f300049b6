#pragma once
#include <compare>
#include <string>

namespace engine {

// A sprite is an identity: a kind (a family of pictures, e.g. "avatar"), an index within it, and a
// nominal size in canvas units. The backend resolves it through SpriteRegistry; tests compare it.
struct Sprite {
    std::string kind;
    int index = 0;
    float width = 0, height = 0;

    bool valid() const { return !kind.empty(); }
    auto operator<=>(const Sprite&) const = default;
};

}  // namespace engine
