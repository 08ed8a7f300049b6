/*
 * Looks after the human seat's hand from the deal to the score board. addCard makes a face-down
 * object for a dealt card, and OnCardDealt counts the hand and starts RevealCards, which turns the
 * cards up and groups them by suit. The card list, the groups and the selection are shared with
 * the class's turn, selection and button code, so a change to one must keep the others in step.
 * Card taps are heard from Awake to OnDestroy, the deal and the keys only while the seat is
 * enabled.
 */
#include "game/player/User.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "game/player/CardGroup.h"
#include "game/player/Draggable.h"
#include "game/player/DropZone.h"
#include "game/settings/SoundManager.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/SeatIdentity.h"

namespace {
// Registered during static initialisation. The instance and the selection event are static and
// belong to no scene object, so they have to be cleared explicitly.
const bool kStaticsReset = engine::Statics::Register([] {
    User::instance = nullptr;
    User::OnUserSelctCard.Clear();
});
}  // namespace

using CardRef = engine::Ref<engine::GameObject>;

Card* User::CardOf(engine::GameObject* obj) {
    return obj ? obj->GetComponent<Card>() : nullptr;
}

CardGroup* User::GroupOf(engine::GameObject* card) {
    Card* c = CardOf(card);
    // Null means a loose card; CalculatePoints relies on this to tell loose cards from grouped
    // ones.
    return c && c->groupParent ? c->groupParent->GetComponent<CardGroup>() : nullptr;
}

void User::SetCardInput(engine::GameObject* card, bool tap, bool drag) {
    if (!card)
        return;
    if (auto* b = card->GetComponent<engine::Button>()) {
        b->interactable = tap;
        b->SetEnabled(tap);
    }
    if (auto* d = card->GetComponent<Draggable>())
        d->SetEnabled(drag);
}

void User::Awake() {
    // A second copy leaves here, before it subscribes, so a tap is not handled twice.
    if (!engine::MakeSingleton(this, engine::SecondCopy::DestroyObject))
        return;
    (void)kStaticsReset;
    selectSub_ = Card::onSelectCard.Subscribe([this](Card& card) { OnSelectCard(card); });
    if (turnStatus)
        turnStatus->SetActive(false);
    for (const auto* b : PlayButtons())
        Show(*b, false);
}

void User::Start() {
    if (userName)
        userName->text = UserPrefs::UserName();
    std::optional<engine::Sprite> picture = SeatIdentity::PlayerPicture();
    if (!picture) {
        // Without the profile's answer, a custom photo (a choice above 3) shows picture 0.
        int dp = engine::PlayerPrefs::GetInt("DP");
        // A negative choice falls back as well: -1 and 5 both give picture 0, while 2 gives
        // picture 2.
        picture = SeatIdentity::PictureOf(dp > 3 || dp < 0 ? 0 : dp);
    }
    // The lookup may still find nothing; the images then keep the sprites they have.
    if (picture) {
        if (playerImage)
            playerImage->sprite = *picture;
        if (winnerPlayerImage)
            winnerPlayerImage->sprite = *picture;
    }
    CalculatePoints();
}

void User::OnEnable() {
    dealtSub_ = Dealer::OnCardDealt.Subscribe([this] { OnCardDealt(); });
    // H throws the highest loose card, as the "Throw highest" button does while it is shown.
    keySub_ = engine::EventSystem::keyPressed.Subscribe([this](char key) {
        if (key == 'h' && throwHighestButton && throwHighestButton->gameObject()->activeInHierarchy())
            throwHighestButton->Press();
    });
}

void User::OnDisable() {
    dealtSub_.reset();
    keySub_.reset();
}

void User::OnDestroy() {
    selectSub_.reset();
    engine::ReleaseSingleton(this);
}

bool User::inHand(const engine::GameObject* card) const {
    // Compares object identity, not card value, and null is never in the hand.
    return card && std::any_of(cardsObj.begin(), cardsObj.end(),
                               [card](const CardRef& r) { return r.get() == card; });
}

bool User::isSelected(const engine::GameObject* card) const {
    return card && std::any_of(selectedCards.begin(), selectedCards.end(),
                               [card](const CardRef& r) { return r.get() == card; });
}

bool User::roundRunning() const {
    return BoardManager::instance && BoardManager::instance->gameState == Enums::GameState::Running;
}

bool User::dealing() const {
    // Before the round starts running its state is None; every end sets another.
    return BoardManager::instance && BoardManager::instance->gameState == Enums::GameState::None;
}

void User::addCard(const CardValue& cv) {
    if (!Dealer::instance || !Dealer::instance->cardPrefab || !handCard) {
        engine::Debug::LogError(
            "<color=red>User: no card template or hand container for a dealt card</color>");
        return;
    }
    engine::GameObject* obj = engine::Instantiate(Dealer::instance->cardPrefab, handCard.get());
    Card* card = CardOf(obj);
    if (!card) {
        engine::Debug::LogError("<color=red>User: the card template has no Card</color>");
        // Removes the useless object, which would otherwise stay under the hand container without
        // being in cardsObj.
        if (obj)
            engine::Destroy(obj);
        return;
    }
    card->CV = cv;
    card->isFaceUp = false;
    card->ViewCard();
    SetCardInput(obj, true, true);
    cardsObj.emplace_back(obj);
}

void User::OnCardDealt() {
    // No groups exist yet for the new hand, so this counts loose cards and the total shows before
    // the reveal ends.
    CalculatePoints();
    StartCoroutine(RevealCards());
}

engine::Routine User::RevealCards() {
    SoundManager::PlaySound(Enums::Sound::CardShuffleCut);
    // A copy, because the routine pauses between cards and cardsObj may change meanwhile, which
    // would break a loop over the list itself. At 0.03 seconds a card, five cards take 0.15
    // seconds.
    std::vector<CardRef> cards = cardsObj;
    for (const CardRef& r : cards) {
        if (Card* c = CardOf(r.get())) {
            c->isFaceUp = true;
            c->ViewCard();
        }
        co_await engine::WaitForSeconds{0.03};
    }
    // Set only after the last card is up, so a ShowHandCards call during the reveal does not turn
    // the rest early. UpdateButtons also needs it before it shows the Sort button.
    revealed_ = true;
    // One group per suit, clubs first.
    for (int suit = 1; suit <= 4; ++suit) {
        // The selection serves here to hand the cards to MakeGroup. Clearing it first keeps cards
        // of the previous suit, or cards tapped during the reveal, out of this group.
        removeAllSelectedCards();
        for (const CardRef& r : cardsObj) {
            Card* c = CardOf(r.get());
            if (c && c->CV.Suit == suit)
                selectedCards.push_back(r);
        }
        // A suit the hand lacks makes no group, so a hand of two suits ends with two groups.
        if (!selectedCards.empty())
            MakeGroup();
    }
    ShowHandCards(true);
    UpdateButtons();
}

void User::ShowHandCards(bool atRest) {
    for (const CardRef& r : cardsObj) {
        Card* c = CardOf(r.get());
        if (!c)
            continue;
        if (revealed_) {
            // The picture's position is read before ViewCard and put back after it unless atRest
            // is set, so a selected card stays raised through a refresh.
            engine::Vec3 lift = c->cardImage ? c->cardImage->transform().localPosition : engine::Vec3{};
            c->isFaceUp = true;
            c->ViewCard();
            if (!atRest && c->cardImage)
                c->cardImage->transform().localPosition = lift;
        } else if (atRest && c->cardImage) {
            c->cardImage->transform().localPosition = {};
        }
        SetCardInput(r.get(), true, true);
    }
}

void User::CalculatePoints() {
    int sum = 0;
    for (const engine::Ref<CardGroup>& g : groupedCards)
        if (g)
            sum += g->points;
    for (const CardRef& r : cardsObj) {
        Card* c = CardOf(r.get());
        // Grouped cards are skipped, since their group's points already include them. Groups worth
        // 10 and 5 with a loose card worth 3 give 18.
        if (c && !GroupOf(r.get()))
            sum += c->CV.GetPoints();
    }
    points = sum;
    if (pointsText)
        pointsText->text = std::to_string(points);
}

void User::ShowIdentityOn(engine::Image* picture, engine::Text* name) const {
    // Copies what the seat shows now, so the picture and name must have been filled in by Start
    // first.
    if (picture && playerImage)
        picture->sprite = playerImage->sprite;
    if (name && userName)
        name->text = userName->text;
}

void User::LayOutHandForScoreBoard() {
    if (!handCard)
        return;
    // Nor on the hand's empty space.
    for (DropZone* zone : handCard->GetComponents<DropZone>())
        zone->SetEnabled(false);
    for (CardGroup* group : handCard->GetComponentsInChildren<CardGroup>(true)) {
        engine::GameObject* g = group->gameObject();
        // The round is over: no more drops onto the hand's groups.
        for (DropZone* zone : g->GetComponents<DropZone>())
            zone->SetEnabled(false);
        // Only a horizontal row is respaced; with another layout, or none, the cast gives null and
        // the group keeps its size.
        if (auto* row =
                dynamic_cast<engine::HorizontalLayoutGroup*>(g->GetComponent<engine::LayoutGroup>())) {
            row->spacing = 10;
            // The group sizes its rect to its row of cards: refit it to the new spacing.
            if (group->GetCardsCount() > 0)
                group->updateGroup();
        }
        if (group->stripe)
            group->stripe->SetEnabled(false);
        // The group's buttons belong to the turn, not to the board.
        if (group->spreadButton)
            group->spreadButton->SetActive(false);
        if (group->addHereButton)
            group->addHereButton->SetActive(false);
    }
}

void User::adjustSpacing() {
    // Rebuilds at once instead of waiting for a later layout pass, so code that follows, such as
    // the end of a keyboard hit, sees the cards in their new places.
    if (handCard)
        engine::LayoutGroup::ForceRebuildLayoutImmediate(handCard.get());
}

void User::Reset() {
    // The selection is emptied through its own method while the hand is still listed; the lists
    // are cleared afterwards. The card objects are not destroyed here.
    removeAllSelectedCards();
    groupedCards.clear();
    cardsObj.clear();
    canDrawCard = canDiscardCard = false;
}
