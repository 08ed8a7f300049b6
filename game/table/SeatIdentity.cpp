/*
 * Forwards each identity question to its installed function and gives an empty list, string or
 * optional when none is installed, so callers need no check of their own.
 */
#include "game/table/SeatIdentity.h"

#include "engine/core/Statics.h"

namespace {
// The registered reset drops the installed functions together with whatever they captured.
const bool kStaticsReset = engine::Statics::Register([] {
    SeatIdentity::opponents = nullptr;
    SeatIdentity::nameOf = nullptr;
    SeatIdentity::pictureOf = nullptr;
    SeatIdentity::playerPicture = nullptr;
});
}  // namespace

std::vector<int> SeatIdentity::Opponents() {
    (void)kStaticsReset;
    return opponents ? opponents() : std::vector<int>{};
}

std::string SeatIdentity::NameOf(int k) {
    return nameOf ? nameOf(k) : std::string();
}

std::optional<engine::Sprite> SeatIdentity::PictureOf(int k) {
    return pictureOf ? pictureOf(k) : std::nullopt;
}

std::optional<engine::Sprite> SeatIdentity::PlayerPicture() {
    return playerPicture ? playerPicture() : std::nullopt;
}
