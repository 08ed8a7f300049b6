#pragma once
#include <functional>
#include <string>

#include "engine/media/Picture.h"
#include "engine/media/Sprite.h"

namespace engine {

// Pictures made while the program runs (a player's photo) shown as sprites of the kind "loaded".
// Each Add gives a new index, so a new photo never shows an older one's cached texture. Pictures
// are kept per channel (the profile photo, the picker's preview), the last kKeep of each, so memory
// stays bounded however often the player looks at pictures, and previews never push the profile
// photo out; an index no longer kept paints nothing.
class LoadedSprites {
  public:
    static constexpr const char* kKind = "loaded";
    static constexpr int kKeep = 2;

    // Keeps the picture in the channel and returns its sprite (nominal size: the picture's own); an
    // empty picture gives an invalid sprite.
    static Sprite Add(const Picture& picture, const std::string& channel);
    // The picture behind a sprite of this kind; null when it is not (or no longer) kept.
    static const Picture* Find(const Sprite& sprite);
    // Forgets the picture behind one sprite (it paints nothing from then on).
    static void Remove(const Sprite& sprite);
    // Forgets every picture.
    static void Clear();

    // Told the index of each picture forgotten, so that a renderer lets go of its textures at once.
    using ForgetListener = std::function<void(int index)>;
    // Returns an id for RemoveForgetListener.
    static int AddForgetListener(ForgetListener listener);
    static void RemoveForgetListener(int id);
};

}  // namespace engine
