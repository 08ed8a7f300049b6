#include "art/EffectPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/bots/Bot.h"
#include "game/bots/BotCardGroup.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/SeatTemplates.h"
#include "game/table/SpreadCardManager.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Cards inside one bot group overlap so that a fan of backs shows a strip of each card; groups sit
// a little apart in the hand.
constexpr float kCardOverlap = -62;
constexpr float kGroupSpacing = -24;

// One bot group: a row of overlapping cards with the meld stripe under them.
GameObject* BuildBotGroup(GameObject* parent) {
    GameObject* root = SceneParts::Place("BotGroup", parent, {0, 0, 0}, {Bot::kCardWidth, Bot::kCardHeight});
    auto* row = root->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = kCardOverlap;
    auto* group = root->AddComponent<BotCardGroup>();

    GameObject* stripeObj = SceneParts::Place("Stripe", root, {0, -Bot::kCardHeight / 2 - 6, 0}, {0, 8});
    stripeObj->transform().anchorMin = {0, 0.5f};
    stripeObj->transform().anchorMax = {1, 0.5f};
    stripeObj->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    auto* stripe = stripeObj->AddComponent<engine::Image>();
    stripe->sprite = engine::Sprite{"stripe", art::UiPainter::kStripeBar, Bot::kCardWidth, 8};
    stripe->raycastTarget = false;
    group->stripe = stripe;
    return root;
}

}  // namespace

// A computer player's seat at the top of the table: picture, name and points at the left, the hand
// of face-down groups beside them, the spread row below towards the middle, and a ring around the
// picture while it is the bot's turn.
engine::GameObject* BuildBotSeat(engine::GameObject* parent) {
    GameObject* seat = BuildSeatFrame(parent, false);
    seat->name = "BotSeat";
    auto* bot = seat->AddComponent<Bot>();
    bot->playerName = "Player";
    bot->groupPrefab = BuildBotGroup;

    GameObject* hand = seat->FindChild("Hand");
    if (auto* row = hand ? hand->GetComponent<engine::HorizontalLayoutGroup>() : nullptr)
        row->spacing = kGroupSpacing;
    bot->handCard = hand;
    if (GameObject* spread = seat->FindChild("Spread"))
        bot->spreadCardManager = spread->GetComponent<SpreadCardManager>();
    GameObject* picture = seat->FindChild("Picture");
    if (picture)
        bot->playerImage = picture->GetComponent<engine::Image>();
    if (GameObject* o = seat->FindChild("Name"))
        bot->playerNameText = o->GetComponent<engine::Text>();
    if (GameObject* o = seat->FindChild("Points"))
        bot->pointsText = o->GetComponent<engine::Text>();

    // The turn marker: a gold ring drawn behind the picture.
    Vec3 picturePos = picture ? picture->transform().localPosition : Vec3{};
    GameObject* marker = SceneParts::Place("TurnStatus", seat, picturePos, {120, 120});
    auto* ring = marker->AddComponent<engine::Image>();
    ring->sprite = engine::Sprite{"ring", art::EffectPainter::kRingGold, 120, 120};
    ring->raycastTarget = false;
    if (picture)
        marker->SetSiblingIndex(picture->siblingIndex());
    bot->turnStatus = marker;
    return seat;
}
