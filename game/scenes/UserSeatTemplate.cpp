#include "art/EffectPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/player/CardGroup.h"
#include "game/player/DropZone.h"
#include "game/player/User.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/SeatTemplates.h"
#include "game/table/SpreadCardManager.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Card size in the hand and the overlap of cards inside one group.
constexpr float kCardW = 88, kCardH = 132;
constexpr float kCardOverlap = -44;
// A play button just shown takes no pointer click for this long.
constexpr float kButtonSettleSeconds = SceneParts::kReplacedControlSettleSeconds;

// Out of its parent's row layout.
void IgnoreLayout(GameObject* o) {
    o->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
}

// A labelled button with a coloured plate; the label is a string table key.
engine::Button* MakeButton(const char* name, GameObject* parent, Vec3 pos, Vec2 size, const char* labelKey,
                           int colour, float fontSize = 22) {
    GameObject* o = SceneParts::Place(name, parent, pos, size);
    auto* plate = o->AddComponent<engine::Image>();
    plate->sprite = engine::Sprite{"button", colour, size.x, size.y};
    auto* button = o->AddComponent<engine::Button>();
    // The label keeps to the button's face (its picture has a lip and a shadow below the face) and
    // clear of its rounded ends.
    GameObject* textObj =
        SceneParts::Place("Text", o, {0, 0.04f * size.y, 0}, {size.x - 0.2f * size.y, 0.82f * size.y});
    auto* text = textObj->AddComponent<engine::Text>();
    text->fontSize = fontSize;
    text->bold = true;
    text->raycastTarget = false;
    SceneParts::Localize(text, labelKey);
    return button;
}

// One hand group: a row of overlapping cards with a drop area, the meld stripe under the cards, the
// spread button on the stripe and the add-here button above.
GameObject* BuildCardGroup(GameObject* parent) {
    GameObject* root = SceneParts::Place("CardGroup", parent, {0, 0, 0}, {kCardW, kCardH});
    // An invisible hit area, so a card dropped between the group's cards lands on the group.
    auto* area = root->AddComponent<engine::Image>();
    area->color = engine::Color::Clear();
    auto* row = root->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kCardOverlap;
    auto* group = root->AddComponent<CardGroup>();
    root->AddComponent<DropZone>();
    engine::Ref<CardGroup> ref(group);

    GameObject* stripeObj = SceneParts::Place("Stripe", root, {0, -6, 0}, {0, 10});
    stripeObj->transform().anchorMin = {0, 0};
    stripeObj->transform().anchorMax = {1, 0};
    IgnoreLayout(stripeObj);
    auto* stripe = stripeObj->AddComponent<engine::Image>();
    stripe->sprite = engine::Sprite{"stripe", art::UiPainter::kStripePill, kCardW, 10};
    stripe->raycastTarget = false;
    group->stripe = stripe;

    // The spread button hangs from the stripe below the cards, clear of their faces; add-here floats
    // above the height a selected card is raised to.
    engine::Button* spread = MakeButton("SpreadButton", root, {0, -kCardH / 2 - 20, 0}, {96, 34}, "Spread",
                                        art::UiPainter::kButtonGreen, 16);
    IgnoreLayout(spread->gameObject());
    spread->onClick.AddListener([ref] {
        if (ref)
            ref->OnSpread();
    });
    spread->gameObject()->SetActive(false);
    group->spreadButton = spread->gameObject();

    engine::Button* addHere = MakeButton("AddHereButton", root, {0, kCardH / 2 + 60, 0}, {108, 40},
                                         "add_here", art::UiPainter::kButtonBlue, 16);
    IgnoreLayout(addHere->gameObject());
    addHere->onClick.AddListener([ref] {
        if (ref)
            ref->OnAddHereClick();
    });
    addHere->gameObject()->SetActive(false);
    group->addHereButton = addHere->gameObject();
    return root;
}

}  // namespace

// The human's seat at the bottom of the table: the hand of groups along the bottom, the spread row
// on the table at the left, picture, name and points at the left, and the play buttons in a
// column at the right.
engine::GameObject* BuildUserSeat(engine::GameObject* parent) {
    GameObject* seat = BuildSeatFrame(parent, true);
    seat->name = "UserSeat";
    auto* user = seat->AddComponent<User>();

    GameObject* hand = seat->FindChild("Hand");
    if (auto* row = hand ? hand->GetComponent<engine::HorizontalLayoutGroup>() : nullptr)
        row->spacing = 18;
    // A little above the bottom edge, so a group's spread button fits under its cards. A card let go
    // on the hand's empty space gets a group of its own.
    if (hand) {
        hand->transform().localPosition.y = 16;
        hand->AddComponent<engine::Image>()->color = engine::Color::Clear();
        hand->AddComponent<DropZone>();
    }
    user->handCard = hand;
    user->groupPrefab = BuildCardGroup;
    // The spread row lies on the table at the left of the stock, above the picture, at a smaller
    // scale, laid from its left end, so it never covers the piles or the hand's buttons.
    if (GameObject* spread = seat->FindChild("Spread")) {
        user->spreadCardManager = spread->GetComponent<SpreadCardManager>();
        spread->transform().localPosition = {-318, 205, 0};
        spread->transform().SetSize({540, 140});
        spread->transform().localScale = {0.6f, 0.6f, 1};
        if (auto* row = spread->GetComponent<engine::HorizontalLayoutGroup>())
            row->childAlignment = engine::Text::Alignment::MiddleLeft;
    }
    if (GameObject* o = seat->FindChild("Picture"))
        user->playerImage = o->GetComponent<engine::Image>();
    if (GameObject* o = seat->FindChild("Name"))
        user->userName = o->GetComponent<engine::Text>();
    if (GameObject* o = seat->FindChild("Points"))
        user->pointsText = o->GetComponent<engine::Text>();

    // The turn marker: a gold ring around the picture and a label over it.
    Vec3 picturePos =
        seat->FindChild("Picture") ? seat->FindChild("Picture")->transform().localPosition : Vec3{};
    GameObject* marker = SceneParts::Place("TurnStatus", seat, picturePos, {124, 124});
    auto* ring = marker->AddComponent<engine::Image>();
    ring->sprite = engine::Sprite{"ring", art::EffectPainter::kRingGold, 124, 124};
    ring->raycastTarget = false;
    auto* turnText = SceneParts::Place("Text", marker, {0, 100, 0}, {160, 40})->AddComponent<engine::Text>();
    SceneParts::Localize(turnText, "your_turn");
    turnText->fontSize = 20;
    turnText->bold = true;
    turnText->color = engine::Color::Rgba8(255, 215, 64);
    user->turnStatus = marker;

    // The play buttons: a column at the right edge, above the hand. Every button has a place of its
    // own, so none moves when another shows or hides; buttons that are never shown together share
    // a place (the discard's buttons take the draw's once the drawn card has landed, Done takes
    // Knock's), and a button just shown takes no click for a moment, so the second click of a
    // quick double click never lands on a button it was not aimed at. The seat's centre is the
    // canvas's horizontal centre.
    GameObject* column = SceneParts::Place("Buttons", seat, {555, 250, 0}, {160, 420});
    const Vec2 b{160, 50};
    constexpr float kStep = 56, kBottom = -210 + 25;
    engine::Ref<User> ref(user);
    auto bind = [ref, column, b](const char* name, int slot, const char* labelKey, int colour,
                                 void (User::*op)(), float fontSize = 22) {
        engine::Button* button = MakeButton(name, column, {0, kBottom + kStep * static_cast<float>(slot), 0},
                                            b, labelKey, colour, fontSize);
        button->settleSeconds = kButtonSettleSeconds;
        button->onClick.AddListener([ref, op] {
            if (ref)
                (ref.get()->*op)();
        });
        return engine::Ref<engine::Button>(button);
    };
    // Listed bottom first.
    user->newCardButton =
        bind("DrawStock", 0, "button_draw", art::UiPainter::kButtonGreen, &User::OnDrawFromStockPile);
    user->discardCardButton =
        bind("Discard", 0, "button_discard", art::UiPainter::kButtonRed, &User::OnDiscardCard);
    user->faceupCardButton = bind("DrawDiscard", 1, "button_take_discard", art::UiPainter::kButtonPurple,
                                  &User::OnDrawFromWastePile, 18);
    user->throwHighestButton = bind("ThrowHighest", 1, "button_throw_highest", art::UiPainter::kButtonOrange,
                                    &User::findUnmeldedCards, 18);
    user->KnockButton = bind("Knock", 2, "Knock", art::UiPainter::kButtonGold, &User::OnKnock);
    user->doneButton = bind("Done", 2, "Done", art::UiPainter::kButtonGold, &User::OnDone);
    user->GroupCardButton =
        bind("Group", 3, "button_group", art::UiPainter::kButtonBlue, &User::OnGroupCards);
    user->SpreadCardsButton = bind("SpreadCards", 4, "Spread", art::UiPainter::kButtonGreen, &User::OnSpread);
    user->SortButton = bind("Sort", 5, "button_sort", art::UiPainter::kButtonGrey, &User::OnSortHand);
    return seat;
}
