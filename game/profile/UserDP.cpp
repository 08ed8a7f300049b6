#include "game/profile/UserDP.h"

#include "engine/core/Statics.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { UserDP::instance = nullptr; });
}  // namespace

void UserDP::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    if (avatars.empty())
        avatars = DefaultAvatars();
}

engine::Sprite UserDP::getSprite(int i) const {
    if (avatars.empty())
        return {};
    return i >= 0 && i < static_cast<int>(avatars.size()) ? avatars[i] : avatars[0];
}

std::vector<engine::Sprite> UserDP::DefaultAvatars() {
    std::vector<engine::Sprite> pictures;
    for (int i = 0; i < kAvatarCount; ++i)
        pictures.push_back(engine::Sprite{"avatar", i, 96, 96});
    return pictures;
}
