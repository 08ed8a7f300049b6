/*
 * Turns a picture on disk into the player's profile picture and keeps the choice in PlayerPrefs. A
 * gallery pick and a dropped picture both arrive at MediaPickCallback, while a stored photo comes
 * back through LoadPicture or ChosenPicture. These paths meet in PhotoSprite, which answers from a
 * one-photo cache or has LoadPNG decode anew. They differ in failure: a bad new pick leaves the
 * stored choice alone, whereas a bad stored photo goes to Fallback, which resets it.
 */
#include "game/profile/MediaSelector.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "engine/media/LoadedSprites.h"
#include "engine/media/PictureLoader.h"
#include "engine/services/GalleryPicker.h"
#include "engine/services/Toast.h"
#include "engine/store/PlayerPrefs.h"
#include "game/looks/LocalizationManager.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserProfileManager.h"

namespace {

// The photo last decoded, so that every profile picture of a scene (and the next scene) shares one
// decode of an unchanged file.
struct PhotoCache {
    // Path, write time and size together identify one version of a photo; the sprite is valid for
    // that version only.
    std::string path;
    std::filesystem::file_time_type written{};
    uintmax_t size = 0;
    engine::Sprite sprite;
};
PhotoCache cache;

// The cache is emptied with the engine's other statics, so a fresh start does not reuse a sprite
// from before it.
const bool kStaticsReset = engine::Statics::Register([] {
    MediaSelector::instance = nullptr;
    cache = PhotoCache{};
});

// Built anew for each pick, so the picker's texts and font follow the language in use at that
// moment.
engine::GalleryPicker::Request PickerRequest() {
    auto text = [](const char* key) { return LocalizationManager::LookupOrEnglish(key); };
    engine::GalleryPicker::Request r;
    r.title = text("select_photo_from_gallery");
    r.mimeType = "image/*";
    r.maxSize = MediaSelector::kMaxSide;
    r.picturesLabel = text("picker_pictures");
    r.homeLabel = text("picker_home");
    r.upLabel = text("picker_up");
    r.chooseLabel = text("picker_choose");
    r.cancelLabel = text("cancel");
    r.emptyLabel = text("picker_empty");
    r.notPictureLabel = text("picker_not_picture");
    r.tooLargeLabel = text("picker_too_large");
    r.damagedLabel = text("picker_damaged");
    r.dropHint = text("picker_drop_hint");
    r.font = LocalizationManager::CurrentFont();
    const std::string language = engine::PlayerPrefs::GetString("language");
    // The || is evaluated before the conditional, so either language gives 6; any other, or none
    // stored, gives 0.
    r.sizeIncrease = language == "Hindi" || language == "Gujarati" ? 6 : 0;
    return r;
}

}  // namespace

void MediaSelector::Awake() {
    engine::MakeSingleton(this, engine::SecondCopy::DestroyComponent);
}

void MediaSelector::OnDestroy() {
    engine::ReleaseSingleton(this);
}

// Drops are heard only between enable and disable. The callback holds a Ref instead of the bare
// pointer, so a call after this component is gone does nothing.
void MediaSelector::OnEnable() {
    engine::Ref<MediaSelector> self(this);
    drop_ = engine::GalleryPicker::onFileDropped.Subscribe([self](const std::string& path) {
        if (self && self->dropTarget && self->dropTarget->activeInHierarchy())
            self->MediaPickCallback(path);
    });
}

void MediaSelector::OnDisable() {
    drop_.reset();
}

void MediaSelector::OnClickLoadImage() {
    StartCoroutine(AwaitPick(engine::GalleryPicker::Current().PickImage(PickerRequest())));
}

engine::Routine MediaSelector::AwaitPick(engine::Pending<std::string> answer) {
    engine::Result<std::string> path = co_await answer;
    // An answer that comes while the scene is going (the picker closes with it) is dropped.
    if (!gameObject()->destroyRequested())
        MediaPickCallback(path.valueOr(""));
}

void MediaSelector::MediaPickCallback(const std::string& path) {
    // A cancel changes nothing.
    if (path.empty())
        return;
    // A file that cannot be used is refused with its reason; the current picture stays.
    engine::Sprite picture;
    std::string error;
    if (!PhotoSprite(path, &picture, &error)) {
        engine::Toast::Show(LocalizationManager::LookupOrEnglish(RefusalKey(error)));
        engine::Debug::Log("Could Not Load Image Please Select Other Image " + error);
        return;
    }
    // Stored only after the decode has succeeded, so an unusable pick cannot replace a working
    // choice. The two values belong together: a "DP" above 3 sends ChosenPicture to this path.
    engine::PlayerPrefs::SetInt("DP", UserDP::kCustomPhoto);
    engine::PlayerPrefs::SetString(kPathKey, path);
    if (UserProfileManager* profile = UserProfileManager::instance.get())
        profile->ShowPicture(picture);
    // The chooser gains (or keeps) its custom-photo button and tints the choice.
    if (UserDP::instance)
        UserDP::instance->BuildChooser();
}

void MediaSelector::SetUserProfilePic(engine::Image* image) {
    const std::string path = engine::PlayerPrefs::GetString(kPathKey);
    if (path.empty())
        return;
    // A failed load still yields a sprite, picture 0 from Fallback, so there is something to show
    // either way.
    engine::Sprite picture = LoadPicture(path);
    if (image) {
        image->sprite = picture;
        // White leaves the photo untinted, and since a photo need not be square its proportions
        // are kept.
        image->color = engine::Color::White();
        image->preserveAspect = true;
    } else if (UserProfileManager::instance) {
        UserProfileManager::instance->ShowPicture(picture);
    }
}

engine::Sprite MediaSelector::LoadPicture(const std::string& path) {
    engine::Sprite sprite;
    std::string error;
    if (!PhotoSprite(path, &sprite, &error))
        return Fallback(error);
    engine::PlayerPrefs::SetInt("DP", UserDP::kCustomPhoto);
    return sprite;
}

// Writes *out only on success. A picture of 2048 by 1024 is scaled to 512 by 256 before it is
// handed back.
bool MediaSelector::LoadPNG(const std::string& path, engine::Picture* out, std::string* error) {
    std::error_code ec;
    // Passing ec makes a file system error count as a missing file instead of throwing.
    if (path.empty() || !std::filesystem::exists(path, ec)) {
        engine::Debug::Log("No File Found");
        if (error)
            *error = path.empty() ? "no file was chosen" : "no file at " + path;
        return false;
    }
    engine::Picture picture;
    if (!engine::PictureLoader::Load(path, &picture, error))
        return false;
    *out = engine::PictureLoader::ScaleToFit(picture, kMaxSide);
    return true;
}

bool MediaSelector::PhotoSprite(const std::string& path, engine::Sprite* out, std::string* error) {
    std::error_code ec;
    auto written = std::filesystem::last_write_time(path, ec);
    // Asked only when the time could be read: a successful file_size would clear ec and hide the
    // earlier failure.
    uintmax_t size = ec ? 0 : std::filesystem::file_size(path, ec);
    // A photo overwritten under the same path has a new time or size and is decoded again. The
    // Find call covers a cached sprite that is no longer loaded.
    bool known = !ec && !path.empty() && cache.path == path && cache.written == written &&
                 cache.size == size && engine::LoadedSprites::Find(cache.sprite);
    if (known) {
        *out = cache.sprite;
        return true;
    }
    engine::Picture picture;
    // Returning before the cache is touched keeps the earlier photo reusable after a failed one.
    if (!LoadPNG(path, &picture, error))
        return false;
    // Only one photo is held, so loading A, then B, then A again decodes A twice.
    cache = PhotoCache{path, written, size, engine::LoadedSprites::Add(picture, "photo")};
    *out = cache.sprite;
    return true;
}

const char* MediaSelector::RefusalKey(const std::string& error) {
    switch (engine::PictureLoader::RefusalOf(error)) {
        case engine::PictureLoader::Refusal::TooLarge:
            return "picker_too_large";
        case engine::PictureLoader::Refusal::Damaged:
            return "picker_damaged";
        // Refusals other than the two above share this text.
        default:
            return "picker_not_picture";
    }
}

engine::Sprite MediaSelector::Fallback(const std::string& error) {
    engine::Toast::Show(LocalizationManager::LookupOrEnglish("custom_photo_failed"));
    engine::Debug::Log("Could Not Load Image Please Select Other Image " + error);
    // With the choice at 0, ChosenPicture takes a built-in picture next time, so the broken photo
    // is not tried and the toast not repeated.
    engine::PlayerPrefs::SetInt("DP", 0);
    return UserDP::instance ? UserDP::instance->getSprite(0) : engine::Sprite{"avatar", 0, 96, 96};
}

engine::Sprite MediaSelector::ChosenPicture() {
    int dp = engine::PlayerPrefs::GetInt("DP");
    if (dp > 3) {
        // With no photo stored the empty path fails like any other, and the choice falls back.
        const std::string path = engine::PlayerPrefs::GetString(kPathKey);
        // LoadPicture needs an instance. Without one, as in a scene that has no MediaSelector, the
        // same steps follow here through the static methods.
        if (instance)
            return instance->LoadPicture(path);
        engine::Sprite sprite;
        std::string error;
        if (PhotoSprite(path, &sprite, &error)) {
            engine::PlayerPrefs::SetInt("DP", UserDP::kCustomPhoto);
            return sprite;
        }
        return Fallback(error);
    }
    // Without a UserDP the sprite is named directly, and a negative stored number is raised to 0:
    // -1 gives index 0, 2 stays 2.
    return UserDP::instance ? UserDP::instance->getSprite(dp)
                            : engine::Sprite{"avatar", dp < 0 ? 0 : dp, 96, 96};
}
