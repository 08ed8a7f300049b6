#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Pending.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/Picture.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Image.h"

// Loads the player's custom photo: asks the gallery picker for a picture, decodes the file it
// answers with (PNG or JPEG, through the engine's codec and its size checks), scales it to at most
// 512 pixels on its longer side and shows it in the profile pictures. A cancelled picker changes
// nothing; a chosen or dropped file that cannot be used (missing, empty, damaged, too large, not a
// picture) is refused with a toast saying why, and the current picture stays. A stored photo that
// can no longer be loaded gives the toast "Could Not Load Custom Profile Please Select Other One"
// and falls back to picture 0, with "DP" 0; the stored path stays. A picture file dropped on the
// window while the picture chooser is shown is taken as a pick.
class MediaSelector : public engine::Component {
  public:
    static inline engine::Ref<MediaSelector> instance;
    static constexpr int kMaxSide = 512;
    static constexpr const char* kPathKey = "userCustomAvatar";

    // While this object is shown, a file dropped on the window is taken as a pick (the chooser).
    engine::Ref<engine::GameObject> dropTarget;

    // Opens the gallery picker; its answer goes to MediaPickCallback (an error, which a picker gives
    // only when it drops the request, counts as a cancel).
    void OnClickLoadImage();
    // The picker's answer: a usable photo is shown and its path stored; anything else changes nothing.
    void MediaPickCallback(const std::string& path);
    // Shows the stored photo in image, or in both profile pictures when image is null; does nothing
    // while no photo path is stored.
    void SetUserProfilePic(engine::Image* image = nullptr);
    // The photo at path as a sprite, storing "DP" 4; on failure the toast, a log line, "DP" 0 and
    // picture 0.
    engine::Sprite LoadPicture(const std::string& path);
    // Reads and decodes the file, scaled to fit kMaxSide; false with *error when it cannot.
    static bool LoadPNG(const std::string& path, engine::Picture* out, std::string* error);

    // The player's picture as the stored choice says: a built-in one, or the custom photo (loaded,
    // or picture 0 when it cannot be). For the profile and the human's seat.
    static engine::Sprite ChosenPicture();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Waits for the picker's answer; ends unanswered with this component.
    engine::Routine AwaitPick(engine::Pending<std::string> answer);
    // The photo's sprite, decoded once per file version and reused while the file is unchanged.
    static bool PhotoSprite(const std::string& path, engine::Sprite* out, std::string* error);
    static engine::Sprite Fallback(const std::string& error);
    // The string table key that says why a file was refused (too large, damaged, not a picture).
    static const char* RefusalKey(const std::string& error);

    engine::Event<const std::string&>::Subscription drop_;
};
