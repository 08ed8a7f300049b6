/*
 * Builds the profile's objects for the menu: the controllers, the badge that opens the profile,
 * and the panel with its name row, figures, picture chooser and statistics page.
 * BuildProfileControllers has to run first, because the other builders store the labels, images
 * and buttons they make in the fields of the manager it returns. Taps travel the other way:
 * listeners hold a Ref to that manager and call its methods. With a null manager the objects are
 * still built, but no fields are filled and the taps meant for it do nothing.
 */
#include "game/scenes/ProfilePanelTemplate.h"

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/looks/LocalizedText.h"
#include "game/profile/MediaSelector.h"
#include "game/profile/UserDP.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/AvatarChooserTemplate.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/StatisticsSheetTemplate.h"

using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

// Children are placed from the panel's centre, so x runs from -450 to 450 and y from -310 to 310.
// The offsets in BuildProfilePanel are fixed numbers chosen for this size and do not follow a
// change to it.
constexpr Vec2 kPanelSize{900, 620};
// The name label's box: kNameLimit wide letters at the name's size fit it.
constexpr Vec2 kNameBox{300, 50};

constexpr Color kPhotoBack{0.1f, 0.13f, 0.2f, 1};

// The gold rounded frame behind a profile picture, dark inside, so a photo that is not square
// shows dark bars rather than gold ones.
void Frame(GameObject* parent, Vec3 pos, float side, float inner) {
    // The visible border is half of side minus inner: 5 units for the badge (86 and 76), 8 for the
    // panel (184 and 168). Call this before adding the picture, which has to lie over both layers.
    SceneParts::Picture("Frame", parent, pos, {side, side},
                        Sprite{"stripe", art::UiPainter::kStripeBar, side, side})
        ->color = ScenePalette::kGold;
    SceneParts::Picture("PhotoBack", parent, pos, {inner, inner}, Sprite{"white", 0, inner, inner})->color =
        kPhotoBack;
}

engine::Text* Localized(engine::Text* text, const char* key) {
    // Meant for fixed captions only. Labels that show a name or a number are made without a key,
    // as their text comes from the player's data. The same text is returned so the call can wrap
    // the one that makes it.
    text->gameObject()->AddComponent<LocalizedText>()->key = key;
    text->bestFit = true;
    return text;
}

// A round icon button that calls action on the manager.
GameObject* IconButton(const char* name, GameObject* parent, Vec3 pos, float size, int icon, int back,
                       UserProfileManager* manager, void (UserProfileManager::*action)()) {
    GameObject* o = SceneParts::Place(name, parent, pos, {size, size});
    o->AddComponent<engine::Image>()->sprite = Sprite{"button", back, size, size};
    SceneParts::Picture("Icon", o, {0, 0, 0}, {size * 0.6f, size * 0.6f},
                        Sprite{"icon", icon, size * 0.6f, size * 0.6f});
    // The listener keeps the manager as a Ref and the action as a member pointer, so one helper
    // serves both the edit and the save button, and a tap after the manager is gone is ignored.
    engine::Ref<UserProfileManager> ref(manager);
    o->AddComponent<engine::Button>()->onClick.AddListener([ref, action] {
        if (ref)
            (ref.get()->*action)();
    });
    return o;
}

// A caption on the left and a value on the right, as the panel's figures are shown.
engine::Text* Figure(GameObject* parent, const char* name, float y, const char* key, int icon) {
    // The row spans -200 to 200: the icon ends at -154, the caption runs from -146 to 54 and the
    // value from 65 to 195. A longer caption has to fit its box, since only 11 units separate it
    // from the value.
    GameObject* row = SceneParts::Place(name, parent, {0, y, 0}, {400, 56});
    row->AddComponent<engine::Image>()->sprite = Sprite{"stripe", art::UiPainter::kStripeBar, 400, 56};
    row->GetComponent<engine::Image>()->color = {1, 1, 1, 0.08f};
    row->GetComponent<engine::Image>()->raycastTarget = false;
    SceneParts::Picture("Icon", row, {-172, 0, 0}, {36, 36}, Sprite{"icon", icon, 36, 36});
    engine::Text* caption = Localized(SceneParts::Label("Caption", row, {-46, 0, 0}, {200, 44}, 22), key);
    caption->alignment = engine::Text::Alignment::MiddleLeft;
    caption->color = ScenePalette::kSoft;
    // The value reads 0 until it is replaced; it is the part returned, so that the caller can hand
    // it to the manager.
    engine::Text* value = SceneParts::Label("Value", row, {130, 0, 0}, {130, 44}, 26, "0");
    value->alignment = engine::Text::Alignment::MiddleRight;
    value->bold = true;
    value->bestFit = true;
    return value;
}

// Shared by the badge, which passes true, and the panel's close button, which passes false.
void OpenProfile(const engine::Ref<UserProfileManager>& manager, bool show) {
    if (manager)
        manager->ShowProfile(show);
}

}  // namespace

UserProfileManager* BuildProfileControllers(GameObject* parent) {
    // The three components must share one object: BuildProfilePanel finds UserDP and MediaSelector
    // by asking the manager for its sibling components.
    GameObject* o = GameObject::Create("Profile", parent);
    o->AddComponent<MediaSelector>();
    o->AddComponent<UserDP>()->avatars = UserDP::DefaultAvatars();
    return o->AddComponent<UserProfileManager>();
}

GameObject* BuildProfileBadge(GameObject* parent, UserProfileManager* manager) {
    GameObject* root = SceneParts::Place("ProfileBadge", parent, {0, 0, 0}, {340, 100});
    auto* back = root->AddComponent<engine::Image>();
    back->sprite = Sprite{"stripe", art::UiPainter::kStripePill, 340, 100};
    back->color = {0.05f, 0.08f, 0.14f, 0.7f};
    // Frame and picture share the centre at -120; the frame's right edge is at -77, clear of the
    // name, which starts at -64.
    Frame(root, {-120, 0, 0}, 86, 76);
    engine::Image* picture =
        SceneParts::Picture("Picture", root, {-120, 0, 0}, {76, 76}, Sprite{"avatar", 0, 76, 76});
    engine::Text* name = SceneParts::Label("Name", root, {46, 18, 0}, {220, 40}, 26);
    name->alignment = engine::Text::Alignment::MiddleLeft;
    name->bold = true;
    name->bestFit = true;
    SceneParts::Picture("CoinIcon", root, {-46, -22, 0}, {30, 30},
                        Sprite{"icon", art::IconPainter::kCoin, 30, 30});
    // The coin label runs from -24 to 156, ending at the same right edge as the name above it.
    engine::Text* coins = SceneParts::Label("Coins", root, {66, -22, 0}, {180, 34}, 24);
    coins->alignment = engine::Text::Alignment::MiddleLeft;
    coins->color = ScenePalette::kGold;
    coins->bestFit = true;
    engine::Ref<UserProfileManager> ref(manager);
    root->AddComponent<engine::Button>()->onClick.AddListener([ref] { OpenProfile(ref, true); });
    // The fields are plain pointers into this badge, so a rebuilt badge has to be stored here
    // again.
    if (manager) {
        manager->mainCanvas_myProfile_image = picture;
        manager->mainCanvas_userName_text = name;
        manager->mainCanvas_totalCoins_text = coins;
    }
    return root;
}

GameObject* BuildNameEditor(GameObject* parent, UserProfileManager* manager) {
    GameObject* root = SceneParts::Place("NameEditor", parent, {0, 0, 0}, {420, 60});
    // The label and the entry field below use the same position and box, so the name stays in
    // place when one replaces the other.
    engine::Text* name = SceneParts::Label("Name", root, {-30, 0, 0}, kNameBox, 30);
    name->bold = true;
    name->bestFit = true;

    GameObject* field = SceneParts::Place("NameInput", root, {-30, 0, 0}, kNameBox);
    auto* fieldBack = field->AddComponent<engine::Image>();
    fieldBack->sprite = Sprite{"stripe", art::UiPainter::kStripeBar, kNameBox.x, kNameBox.y};
    fieldBack->color = {1, 1, 1, 0.95f};
    auto* input = field->AddComponent<engine::InputField>();
    // The limit is the manager's own constant; raising it means checking that kNameBox still fits
    // the longest name.
    input->characterLimit = UserProfileManager::kNameLimit;
    engine::Text* typed = SceneParts::Label("Text", field, {0, 0, 0}, {kNameBox.x - 20, kNameBox.y - 6}, 28);
    typed->color = {0.1f, 0.12f, 0.18f, 1};
    typed->bestFit = true;
    typed->richText = false;  // a name is shown as typed, tags and all
    engine::Text* placeholder =
        Localized(SceneParts::Label("Placeholder", field, {0, 0, 0}, {kNameBox.x - 20, kNameBox.y - 6}, 24),
                  "profile_your_name");
    placeholder->color = {0.45f, 0.48f, 0.55f, 1};
    input->textComponent = typed;
    input->placeholder = placeholder;
    engine::Ref<UserProfileManager> ref(manager);
    // The typed string is ignored because EditName takes no argument; the manager reaches the
    // field through nameInput. The check button calls the same method, so an edit can arrive there
    // by either way.
    input->onEndEdit.AddListener([ref](const std::string&) {
        if (ref)
            ref->EditName();
    });
    // The row starts in its display state, with label and pencil shown; the field here and the
    // check button below start hidden to match.
    field->SetActive(false);

    GameObject* edit = IconButton("Edit", root, {180, 0, 0}, 52, art::IconPainter::kEdit,
                                  art::UiPainter::kButtonBlue, manager, &UserProfileManager::OnClickNameEdit);
    // Same place and size as the pencil, so only one of the two should be active at a time.
    GameObject* save = IconButton("Save", root, {180, 0, 0}, 52, art::IconPainter::kCheck,
                                  art::UiPainter::kButtonGreen, manager, &UserProfileManager::EditName);
    save->SetActive(false);
    // The pencil and the check take each other's place under the pointer.
    for (GameObject* o : {edit, save})
        o->GetComponent<engine::Button>()->settleSeconds = SceneParts::kReplacedControlSettleSeconds;
    if (manager) {
        manager->nameText = name;
        manager->nameInput = input;
        manager->nameEditButton = edit;
        manager->nameSaveButton = save;
    }
    return root;
}

GameObject* BuildProfilePanel(GameObject* canvas, UserProfileManager* manager) {
    // The zero size is replaced by the stretch, which makes the root cover the canvas whatever its
    // size.
    GameObject* root = SceneParts::Place("ProfilePanel", canvas, {0, 0, 0}, {0, 0});
    root->transform().Stretch();
    // The shade takes every tap, so the menu cannot be used under the panel.
    root->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    GameObject* panel = SceneParts::Place("Panel", root, {0, 0, 0}, kPanelSize);
    panel->AddComponent<engine::Image>()->sprite =
        Sprite{"panel", art::UiPainter::kPanelNavy, kPanelSize.x, kPanelSize.y};

    engine::Text* title =
        Localized(SceneParts::Label("Title", panel, {0, 262, 0}, {500, 56}, 36), "menu_profile");
    title->bold = true;
    title->color = ScenePalette::kGold;
    engine::Ref<UserProfileManager> ref(manager);
    GameObject* close = SceneParts::Place("Close", panel, {400, 262, 0}, {60, 60});
    close->AddComponent<engine::Image>()->sprite = Sprite{"button", art::UiPainter::kButtonRed, 60, 60};
    SceneParts::Picture("Icon", close, {0, 0, 0}, {34, 34}, Sprite{"icon", art::IconPainter::kClose, 34, 34});
    auto* closeButton = close->AddComponent<engine::Button>();
    closeButton->onClick.AddListener([ref] { OpenProfile(ref, false); });
    // The back key is tied to the close button itself, so both ways of leaving run the same
    // listener.
    SceneParts::BackKeyPresses(root, closeButton);

    // The picture and the name on the left, the figures on the right.
    const Vec3 picturePos{-210, 110, 0};
    Frame(panel, picturePos, 184, 168);
    engine::Image* picture =
        SceneParts::Picture("Picture", panel, picturePos, {168, 168}, Sprite{"avatar", 0, 168, 168});
    // BuildNameEditor centres its row on its parent, so this extra object carries the position
    // under the picture.
    BuildNameEditor(SceneParts::Place("NameRow", panel, {-186, -28, 0}, {420, 60}), manager);

    GameObject* figures = SceneParts::Place("Figures", panel, {220, 98, 0}, {400, 220});
    // Rows 56 high stand 70 apart, leaving gaps of 14. The lowest one ends at 98 - 70 - 28 = 0 in
    // the panel, above the statistics button at -40.
    engine::Text* coins = Figure(figures, "Coins", 70, "profile_coins", art::IconPainter::kCoin);
    coins->color = ScenePalette::kGold;
    engine::Text* played = Figure(figures, "Played", 0, "profile_games_played", art::IconPainter::kCards);
    engine::Text* won = Figure(figures, "Won", -70, "profile_games_won", art::IconPainter::kTrophy);

    // Without a manager there is no picture table, and the chooser is given null.
    UserDP* userDP = manager ? manager->GetComponent<UserDP>() : nullptr;
    BuildAvatarChooser(SceneParts::Place("Chooser", panel, {0, -190, 0}, {860, 190}), userDP);
    // The statistics page opens over the panel from its button under the figures.
    BuildStatisticsSheet(panel, {220, -40, 0});

    // The name row has already stored its own fields; these are the rest. The whole root is the
    // drop target, so a picture can be dropped on the shade as well as on the panel.
    if (manager) {
        manager->userProfile = root;
        manager->myProfileImage = picture;
        manager->totalCoins = coins;
        manager->gamesPlayed = played;
        manager->gamesWon = won;
        if (auto* media = manager->GetComponent<MediaSelector>())
            media->dropTarget = root;
    }
    // Hidden only after everything is built and wired; from then on the panel is opened through
    // the manager's ShowProfile.
    root->SetActive(false);
    return root;
}
