/*
 * Serves pictures by number and, in the chooser scene, builds a row of buttons whose order under
 * content follows those numbers. Awake fills an empty picture table first, since BuildChooser
 * takes its sprites from it. The choice itself lives in the store under "DP": setDp writes it, and
 * Tint reads it back and uses it as a button position, so the built-in pictures must come first,
 * then the custom photo, then the button that adds one.
 */
#include "game/profile/UserDP.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/profile/AvatarItem.h"
#include "game/profile/MediaSelector.h"
#include "game/profile/UserProfileManager.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { UserDP::instance = nullptr; });

// The picture a button shows: its own Image, or for the custom-photo button the Image below it.
engine::Image* InnerImage(engine::GameObject* button) {
    // The result can be null when the object found has no Image, so callers test it before use.
    if (engine::GameObject* inner = button->FindChild("Image"))
        return inner->GetComponent<engine::Image>();
    return button->GetComponent<engine::Image>();
}

}  // namespace

void UserDP::Awake() {
    // A second copy stops here, before it fills a table or builds any buttons.
    if (!engine::MakeSingleton(this, engine::SecondCopy::DestroyObject))
        return;
    if (avatars.empty())
        avatars = DefaultAvatars();
    if (engine::SceneManager::activeSceneName() == chooserScene)
        BuildChooser();
}

void UserDP::OnDestroy() {
    engine::ReleaseSingleton(this);
}

engine::Sprite UserDP::getSprite(int i) const {
    if (avatars.empty())
        return {};
    return i >= 0 && i < static_cast<int>(avatars.size()) ? avatars[i] : avatars[0];
}

void UserDP::BuildChooser() {
    if (!content || !avatarPrefab)
        return;
    for (engine::GameObject* child : content->children()) {
        // Out of the layout at once; destroyed at the end of the frame.
        child->SetActive(false);
        child->SetParent(nullptr, false);
        engine::Destroy(child);
    }
    // A table with fewer pictures than avtarToDisplay gives fewer buttons: 3 pictures and a limit
    // of 4 build 3.
    int built = std::min(avtarToDisplay, static_cast<int>(avatars.size()));
    for (int i = 0; i < built; ++i) {
        engine::GameObject* button = engine::Instantiate(avatarPrefab, content.get());
        if (engine::Image* image = InnerImage(button))
            image->sprite = getSprite(i);
        if (auto* item = button->GetComponent<AvatarItem>())
            item->id = i;
    }
    // The photo is loaded first: when it cannot be, the choice falls back to picture 0 and the
    // chooser offers no button for it.
    engine::Sprite photo;
    if (addNewAvatarPrefab && engine::PlayerPrefs::GetInt("DP") > 3)
        photo = MediaSelector::ChosenPicture();
    // The choice is read again after the load, which can have set it back to 0; in that case no
    // custom button is built.
    if (addNewAvatarPrefab && engine::PlayerPrefs::GetInt("DP") > 3) {
        engine::GameObject* custom = engine::Instantiate(addNewAvatarPrefab, content.get());
        custom->name = "CustomPhoto";
        if (auto* item = custom->GetComponent<AvatarItem>())
            item->id = kCustomPhoto;
        if (engine::Image* image = InnerImage(custom)) {
            image->sprite = photo;
            image->color = engine::Color::White();
            image->preserveAspect = true;
        }
    }
    if (addNewAvatarPrefab) {
        engine::GameObject* add = engine::Instantiate(addNewAvatarPrefab, content.get());
        add->name = "AddPhoto";
        if (auto* item = add->GetComponent<AvatarItem>())
            item->opensGallery = true;
        if (engine::GameObject* plus = add->FindChild("Plus"))
            plus->SetActive(true);
    }
    // Comes last, as it finds the chosen button by counting those now under content.
    Tint();
}

void UserDP::Tint() {
    if (!content)
        return;
    std::vector<engine::GameObject*> buttons;
    // Buttons waiting for destruction are left out, since they would shift the positions: four old
    // ones ahead of the new would put a "DP" of 1 on an old button.
    for (engine::GameObject* child : content->children())
        if (!child->destroyRequested())
            buttons.push_back(child);
    for (engine::GameObject* button : buttons)
        if (auto* image = button->GetComponent<engine::Image>())
            image->color = engine::Color::White();
    int dp = engine::PlayerPrefs::GetInt("DP");
    // A stored value with no button at its position leaves the whole row white.
    if (dp >= 0 && dp < static_cast<int>(buttons.size()))
        if (auto* image = buttons[dp]->GetComponent<engine::Image>())
            image->color = selectedItemColor;
}

void UserDP::setDp(int i) {
    engine::Debug::Log("Setting DP:" + std::to_string(i));
    // Stored before the refreshes, because Tint takes the choice from the store and not from i.
    engine::PlayerPrefs::SetInt("DP", i);
    if (UserProfileManager::instance)
        UserProfileManager::instance->UpdateProfile();
    Tint();
}

std::vector<engine::Sprite> UserDP::DefaultAvatars() {
    std::vector<engine::Sprite> pictures;
    for (int i = 0; i < kAvatarCount; ++i)
        pictures.push_back(engine::Sprite{"avatar", i, 96, 96});
    return pictures;
}
