#include "game/settings/Constants.h"

#include "engine/core/Statics.h"

// Defined here, not inline, so that whoever reads them also links the reset below.
std::string Constants::PLAYSTORELINK = Constants::kDefaultStoreLink;
std::string Constants::ANDROID_FB_BANNER;

namespace {
const bool kStaticsReset = engine::Statics::Register([] {
    Constants::PLAYSTORELINK = Constants::kDefaultStoreLink;
    Constants::ANDROID_FB_BANNER.clear();
});
}  // namespace
