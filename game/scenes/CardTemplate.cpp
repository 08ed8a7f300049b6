#include "game/scenes/CardTemplate.h"
#include "game/scenes/SceneParts.h"

#include "art/ChipPainter.h"
#include "art/EffectPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/player/Draggable.h"
#include "game/player/SpreadCardDropZone.h"
#include "game/player/User.h"
#include "game/table/Card.h"
#include "game/table/SpreadCardsGroup.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kCardW = SpreadCardsGroup::kCardWidth, kCardH = SpreadCardsGroup::kCardHeight;
// Cards on a spread overlap so that a run of four fits in little more than two cards' width.
constexpr float kSpreadOverlap = -56;

}  // namespace

GameObject* BuildCard(GameObject* parent) {
    GameObject* root = SceneParts::Place("Card", parent, {0, 0, 0}, {kCardW, kCardH});
    GameObject* imageObj = SceneParts::Place("Image", root, {0, 0, 0}, {kCardW, kCardH});
    imageObj->transform().Stretch();
    auto* image = imageObj->AddComponent<engine::Image>();
    auto* card = root->AddComponent<Card>();
    card->cardImage = image;
    auto* button = root->AddComponent<engine::Button>();
    engine::Ref<Card> ref(card);
    button->onClick.AddListener([ref] {
        if (ref)
            ref->OnClick();
    });
    auto* layout = root->AddComponent<engine::LayoutElement>();
    auto* drag = root->AddComponent<Draggable>();
    drag->layoutElement = layout;
    // Under the mouse, a hand card that can be thrown or laid now glows; the glow rides on the
    // image, so it rises with a selected card.
    engine::Ref<GameObject> self(root);
    SceneParts::CardGlow(imageObj, root, {kCardW, kCardH}, [self] {
        return self && User::instance && User::instance->MayChooseCard(self.get());
    });
    return root;
}

GameObject* BuildDeclareBanner(GameObject* parent) {
    GameObject* root = SceneParts::Place("DeclareBanner", parent, {0, 0, 0}, {380, 96});
    auto* plate = root->AddComponent<engine::Image>();
    plate->sprite = engine::Sprite{"banner", art::EffectPainter::kBannerRed, 380, 96};
    plate->raycastTarget = false;
    // The text keeps to the ribbon's middle, clear of its tails.
    GameObject* textObj = SceneParts::Place("Text", root, {0, 5, 0}, {264, 60});
    auto* text = textObj->AddComponent<engine::Text>();
    text->fontSize = 40;
    text->bold = true;
    SceneParts::Localize(text, "");  // the seat sets the message; the font follows the language
    return root;
}

GameObject* BuildChipStack(GameObject* parent) {
    GameObject* root = SceneParts::Place("Chips", parent, {0, 0, 0}, {64, 64});
    auto* chips = root->AddComponent<engine::Image>();
    chips->sprite = engine::Sprite{"chip", art::ChipPainter::kCount - 3, 64, 64};
    chips->raycastTarget = false;
    auto* text = SceneParts::Place("Amount", root, {0, -44, 0}, {120, 26})->AddComponent<engine::Text>();
    text->fontSize = 20;
    text->bold = true;
    return root;
}

GameObject* BuildSpreadGroup(GameObject* parent) {
    // The spread sizes itself to its cards.
    GameObject* root = SceneParts::Place("SpreadGroup", parent, {0, 0, 0}, {kCardW, kCardH});
    // An invisible hit area: a hand card dropped anywhere on the spread tries to hit it.
    root->AddComponent<engine::Image>()->color = engine::Color::Clear();
    auto* spread = root->AddComponent<SpreadCardsGroup>();
    spread->cardStep = kCardW + kSpreadOverlap;
    root->AddComponent<SpreadCardDropZone>();

    // The stripe lies under the cards, along the bottom edge, out of the row's layout.
    GameObject* stripeObj = SceneParts::Place("Stripe", root, {0, -kCardH / 2 - 4, 0}, {0, 10});
    stripeObj->transform().anchorMin = {0, 0.5f};
    stripeObj->transform().anchorMax = {1, 0.5f};
    auto* stripe = stripeObj->AddComponent<engine::Image>();
    stripe->sprite = engine::Sprite{"stripe", art::UiPainter::kStripeBar, kCardW, 10};
    stripe->raycastTarget = false;
    spread->stripe = stripe;

    GameObject* cards = SceneParts::Place("Cards", root, {0, 0, 0}, {0, 0});
    cards->transform().Stretch();
    auto* row = cards->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kSpreadOverlap;
    spread->cardsParent = cards;

    // Set up with the template; the hit itself is a drop on the spread.
    GameObject* addHere = SceneParts::Place("AddHere", root, {0, kCardH / 2 + 16, 0}, {80, 26});
    addHere->AddComponent<engine::Image>()->sprite =
        engine::Sprite{"button", art::UiPainter::kButtonBlue, 80, 26};
    addHere->SetActive(false);
    spread->addHereButton = addHere;
    return root;
}
