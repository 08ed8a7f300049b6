/*
 * Builds the picture buttons and the strip that holds them. Both button kinds start from Ring,
 * which supplies the frame, the click control and the AvatarItem, and then add their own contents.
 * The chooser creates no buttons itself: it passes the two builder functions and the empty row to
 * UserDP.
 */
#include "game/scenes/AvatarChooserTemplate.h"

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/looks/LocalizedText.h"
#include "game/profile/AvatarItem.h"
#include "game/profile/UserDP.h"
#include "game/scenes/SceneParts.h"

using engine::GameObject;
using engine::Sprite;
using engine::Vec2;

namespace {

// The frame shows as a border of (108 - 92) / 2 = 8 units around the picture.
constexpr Vec2 kButton{108, 108};
constexpr Vec2 kInner{92, 92};

GameObject* Ring(const char* name, GameObject* parent) {
    GameObject* root = SceneParts::Place(name, parent, {0, 0, 0}, kButton);
    // A white rounded frame, tinted when chosen.
    root->AddComponent<engine::Image>()->sprite =
        Sprite{"stripe", art::UiPainter::kStripeBar, kButton.x, kButton.y};
    root->AddComponent<engine::Button>();
    root->AddComponent<AvatarItem>();
    return root;
}

}  // namespace

GameObject* BuildAvatarButton(GameObject* parent) {
    GameObject* root = Ring("Avatar", parent);
    auto* picture = SceneParts::Place("Image", root, {0, 0, 0}, kInner)->AddComponent<engine::Image>();
    picture->sprite = Sprite{"avatar", 0, kInner.x, kInner.y};
    // The picture covers most of the button, so it must let pointer input through to the Button on
    // the ring.
    picture->raycastTarget = false;
    return root;
}

GameObject* BuildAddAvatarButton(GameObject* parent) {
    GameObject* root = Ring("Photo", parent);
    // Dark behind a photo that is not square.
    auto* back = SceneParts::Place("Back", root, {0, 0, 0}, kInner)->AddComponent<engine::Image>();
    back->sprite = Sprite{"stripe", art::UiPainter::kStripeBar, kInner.x, kInner.y};
    back->color = {0.2f, 0.26f, 0.36f, 1};
    back->raycastTarget = false;
    auto* picture = SceneParts::Place("Image", root, {0, 0, 0}, kInner)->AddComponent<engine::Image>();
    picture->sprite = Sprite{"stripe", art::UiPainter::kStripeBar, kInner.x, kInner.y};
    picture->color = {0.2f, 0.26f, 0.36f, 1};
    // A photo twice as wide as it is tall fills 92 x 46, leaving 23 units of the backing visible
    // above and below.
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    // Icon and label share this parent so that one SetActive call shows or hides both.
    GameObject* plus = SceneParts::Place("Plus", root, {0, 0, 0}, kInner);
    auto* icon = SceneParts::Place("Icon", plus, {0, 16, 0}, {36, 36})->AddComponent<engine::Image>();
    icon->sprite = Sprite{"icon", art::IconPainter::kPlus, 36, 36};
    icon->raycastTarget = false;
    // Tall enough for the vowel signs of Hindi and Gujarati above and below the line.
    engine::Text* label = SceneParts::Label("Label", plus, {0, -26, 0}, {88, 34}, 15);
    label->gameObject()->AddComponent<LocalizedText>()->key = "profile_add_photo";
    label->bestFit = true;
    label->bold = true;
    plus->SetActive(false);
    return root;
}

GameObject* BuildAvatarChooser(GameObject* parent, UserDP* userDP) {
    GameObject* root = SceneParts::Place("AvatarChooser", parent, {0, 0, 0}, {860, 190});
    engine::Text* caption = SceneParts::Label("Caption", root, {0, 68, 0}, {600, 40}, 24);
    caption->gameObject()->AddComponent<LocalizedText>()->key = "profile_choose_picture";
    caption->bestFit = true;
    caption->color = {0.82f, 0.86f, 0.92f, 1};
    GameObject* content = SceneParts::Place("Content", root, {0, -24, 0}, {860, 124});
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    // Six buttons take 6 * 108 + 5 * 24 = 768 of the 860 units; a seventh would need 900 and no
    // longer fit.
    row->spacing = 24;
    // Without a UserDP the caption and an empty row are still built.
    if (userDP) {
        userDP->avatarPrefab = BuildAvatarButton;
        userDP->addNewAvatarPrefab = BuildAddAvatarButton;
        userDP->content = content;
    }
    return root;
}
