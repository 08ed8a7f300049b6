/*
 * Keeps one computer seat's hand: which card objects it holds, how they are shown, what they
 * count, and how the seat's name, picture and banner appear. cardsObj is the hand itself;
 * selectedCards, discardCards and groupedCards refer to parts of it, so a card that leaves must
 * also be taken out of the lists that still name it. Cards come in through the two addCard
 * overloads and leave singly through RemoveCard or removeCard. Points are worked out from
 * groupedCards and cardsObj when CalculatePoints runs, and the hand-changing methods here do not
 * call it themselves.
 */
#include "game/bots/Bot.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/LayoutGroup.h"
#include "game/bots/BotCardGroup.h"
#include "game/bots/BotHelper.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/DeclareBanner.h"
#include "game/table/SeatIdentity.h"

using engine::GameObject;

namespace {
void EraseCard(std::vector<Bot::CardRef>& list, const GameObject* card) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Bot::CardRef& r) { return r.get() == card; });
    if (it != list.end())
        list.erase(it);
}
}  // namespace

void Bot::Awake() {
    // The bots' totals show at their seats unless the player chose to see them on the board only.
    if (pointsText)
        pointsText->SetEnabled(UserPrefs::ShowOpponentPoints() != 0);
    // Read once, so a later change of the preference does not reach a seat that is already awake.
    expert = UserPrefs::OpponentStrength() == 1;
}

void Bot::Start() {
    if (turnStatus)
        turnStatus->SetActive(false);
}

void Bot::OnEnable() {
    // The callback captures this, so the subscription is held as a member and let go in OnDisable.
    cardDealtSub_ = Dealer::OnCardDealt.Subscribe([this] { OnCardDealt(); });
}

void Bot::OnDisable() {
    cardDealtSub_.reset();
}

void Bot::updatePlayer(int dp) {
    if (dp == 0)
        return;
    playerName = SeatIdentity::NameOf(dp);
    if (playerNameText)
        playerNameText->text = playerName;
    // With no picture for dp the old sprite stays, although the name has already been replaced.
    if (playerImage)
        if (std::optional<engine::Sprite> picture = SeatIdentity::PictureOf(dp))
            playerImage->sprite = *picture;
}

void Bot::ShowIdentityOn(engine::Image* picture, engine::Text* name) const {
    if (picture && playerImage)
        picture->sprite = playerImage->sprite;
    if (name)
        name->text = playerName;
}

void Bot::LayOutHandForScoreBoard() {
    if (!handCard)
        return;
    for (BotCardGroup* group : handCard->GetComponentsInChildren<BotCardGroup>(true)) {
        if (auto* row = group->gameObject()->GetComponent<engine::LayoutGroup>()) {
            row->SetEnabled(true);
            // The spacing has to be set before UpdateGroup, which reads it when sizing the rect.
            // Empty groups are passed over because UpdateGroup would destroy them.
            row->spacing = 5;
            // The group sizes its rect to its row of cards: refit it to the new spacing.
            if (!group->group.empty())
                group->UpdateGroup();
        }
    }
}

void Bot::ShowInHand(GameObject* card) {
    card->transform().SetSize({kCardWidth, kCardHeight});
    if (Card* c = BotHelper::CardOf(card)) {
        c->SetTouchable(false);
        c->isFaceUp = debugShowCard;
        c->ViewCard();
    }
}

void Bot::addCard(const CardValue& cv) {
    if (!Dealer::instance || !Dealer::instance->cardPrefab || !handCard) {
        engine::Debug::LogError("Bot seat has no card template or hand container");
        return;
    }
    GameObject* card = engine::Instantiate(Dealer::instance->cardPrefab, handCard.get());
    // The value goes in before ShowInHand, which has the card draw itself.
    if (Card* c = BotHelper::CardOf(card))
        c->CV = cv;
    ShowInHand(card);
    cardsObj.push_back(card);
}

void Bot::addCard(GameObject* card) {
    if (!card)
        return;
    cardsObj.push_back(card);
    card->transform().SetSize({kCardWidth, kCardHeight});
    if (handCard)
        card->SetParent(handCard.get());
    ShowInHand(card);
    addSelectedCards(card);
}

void Bot::addSelectedCards(GameObject* card) {
    if (!card)
        return;
    // A card is listed at most once, however often it is selected.
    if (std::none_of(selectedCards.begin(), selectedCards.end(),
                     [&](const CardRef& r) { return r.get() == card; }))
        selectedCards.push_back(card);
}

void Bot::clearSelectedCards() {
    // Puts each card's image back at its resting place before the list that names it is emptied;
    // the cards stay in the hand.
    for (const CardRef& r : selectedCards)
        if (Card* c = BotHelper::CardOf(r.get()); c && c->cardImage)
            c->cardImage->transform().localPosition = engine::Vec3::zero();
    selectedCards.clear();
}

void Bot::View(bool state) {
    for (const CardRef& r : cardsObj)
        if (Card* c = BotHelper::CardOf(r.get())) {
            c->isFaceUp = state;
            c->ViewCard();
        }
}

// Drops the references only; no card or group object is destroyed here.
void Bot::Reset() {
    clearSelectedCards();
    groupedCards.clear();
    cardsObj.clear();
    canDrawCard = false;
    canDiscardCard = false;
}

bool Bot::InHand(const GameObject* card) const {
    // Null is refused first, as an entry that reads as null would otherwise match it.
    return card &&
           std::any_of(cardsObj.begin(), cardsObj.end(), [&](const CardRef& r) { return r.get() == card; });
}

void Bot::RemoveCard(GameObject* card) {
    if (!card)
        return;
    const bool wasCandidate = std::any_of(discardCards.begin(), discardCards.end(),
                                          [&](const CardRef& r) { return r.get() == card; });
    EraseCard(discardCards, card);
    BotCardGroup* group = BotHelper::GroupOf(card);
    // The candidate list is updated before group->removeCard, which destroys the group if this was
    // its last card.
    if (wasCandidate && group)
        group->removeDiscardCard(card);
    EraseCard(cardsObj, card);
    if (group)
        group->removeCard(card);
}

void Bot::removeCard(GameObject* card) {
    if (!card)
        return;
    EraseCard(cardsObj, card);
    if (BotCardGroup* group = BotHelper::GroupOf(card)) {
        group->removeCard(card);
        if (const Card* c = BotHelper::CardOf(card))
            group->removeMissingCard(c->CV);
        group->removeDiscardCard(card);
    }
    engine::Destroy(card);
}

void Bot::RebuildHandLayout() {
    // The container's own row: the groups inside keep their last placement until the frame's layout.
    if (auto* row = handCard ? handCard->GetComponent<engine::LayoutGroup>() : nullptr)
        row->Rebuild();
}

// Adds the totals of the listed groups, then the rank of each hand card that no listed group
// covers. A listed group of 4 and 5 with a loose 9 gives 9 + 9 = 18.
void Bot::CalculatePoints() {
    int sum = 0;
    for (const auto& g : groupedCards)
        if (g)
            sum += g->points;
    for (const CardRef& r : cardsObj) {
        const Card* c = BotHelper::CardOf(r.get());
        if (!c)
            continue;
        // A card counts by its rank unless a listed group counts it (a group being filled is not
        // listed yet).
        const BotCardGroup* g = BotHelper::GroupOf(r.get());
        const bool listed =
            g && std::any_of(groupedCards.begin(), groupedCards.end(), [&](const auto& x) { return x == g; });
        if (!listed)
            sum += c->CV.Rank;
    }
    points = sum;
    if (pointsText)
        pointsText->text = std::to_string(points);
}

void Bot::ShowDeclareAnimation(const std::string& msg) {
    BoardManager* board = BoardManager::instance.get();
    if (!board)
        return;
    // Stays empty without a main canvas, and the banner is then given no middle position.
    std::optional<engine::Vec3> middle;
    if (board->mainCanvas)
        middle = board->mainCanvas->transform().position();
    DeclareBanner::Show(*this, board->declarePrefab, gameObject(), msg, middle);
}

void Bot::DeclaredGame() {
    // A bot that ended the round had its hand shown when it declared, except for an Auto Tonk, which
    // the round declares for it: the hand that won is shown face up at every end.
    if (knocked) {
        View(true);
        return;
    }
    // Set before the reveal, so a second call takes the branch above and shows no second banner.
    knocked = true;
    ShowDeclareAnimation("Done");
    if (handCard)
        handCard->SetAsLastSibling();
    View(true);
}
