#include "game/bots/Bot.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "game/bots/BotCardGroup.h"
#include "game/bots/BotHelper.h"
#include "game/looks/LocalizationManager.h"
#include "game/settings/SoundManager.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/MoveObject.h"
#include "game/table/SeatIdentity.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"

using engine::GameObject;

namespace {
std::string CardText(const CardValue& v) {
    return std::to_string(v.Rank) + " of " + std::to_string(v.Suit);
}

void EraseCard(std::vector<Bot::CardRef>& list, const GameObject* card) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Bot::CardRef& r) { return r.get() == card; });
    if (it != list.end())
        list.erase(it);
}
}  // namespace

// ---- Lifecycle and set-up ----

void Bot::Awake() {
    if (pointsText)
        pointsText->SetEnabled(true);
}

void Bot::Start() {
    if (turnStatus)
        turnStatus->SetActive(false);
}

void Bot::OnEnable() {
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
    if (std::none_of(selectedCards.begin(), selectedCards.end(),
                     [&](const CardRef& r) { return r.get() == card; }))
        selectedCards.push_back(card);
}

void Bot::clearSelectedCards() {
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

void Bot::Reset() {
    clearSelectedCards();
    groupedCards.clear();
    cardsObj.clear();
    canDrawCard = false;
    canDiscardCard = false;
}

bool Bot::InHand(const GameObject* card) const {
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

// ---- The turn ----

bool Bot::ShouldKnock() const {
    return BoardManager::mode == Enums::GameMode::Knock && points <= knockThresh && cardsObj.size() <= 2;
}

engine::Routine Bot::TurnHandler() {
    co_await PlayTurn();
    // End of the turn, however it ended.
    canDrawCard = false;
    canDiscardCard = false;
    if (turnStatus)
        turnStatus->SetActive(false);
}

engine::Routine Bot::PlayTurn() {
    engine::Debug::Log("Payer " + std::to_string(playerID) + "'s turn");
    if (turnStatus)
        turnStatus->SetActive(true);
    canDrawCard = true;
    canDiscardCard = false;
    co_await engine::WaitUntil{[this] { return isUpdatedCards; }};

    isUpdatedCards = false;
    if (ShouldKnock()) {
        OnKnock();
        if (knocked)
            co_return;
    }

    drewCard_ = false;
    co_await DrawACard();
    if (!drewCard_) {
        // Neither pile gave a card: the hand is unchanged and its organisation still stands.
        engine::Debug::LogWarning("Bot " + std::to_string(playerID) + " could not draw; the turn ends");
        isUpdatedCards = true;
        co_return;
    }
    co_await engine::WaitUntil{[this] { return isUpdatedCards; }};

    isUpdatedCards = false;
    CalculatePoints();
    clearBotGroups();
    co_await TryHit();

    CalculatePoints();
    if (points == 0 && cardsObj.empty()) {
        OnTonk();
        co_return;
    }
    if (ShouldKnock()) {
        OnKnock();
        if (knocked)
            co_return;
    }

    co_await DiscardACard();
    co_await engine::WaitUntil{[this] { return isUpdatedCards; }};

    isUpdatedCards = false;
    co_await TryHit();

    UpdateRequiredCards();
    CalculatePoints();
    if (points == 0 && cardsObj.empty())
        OnTonk();
}

engine::Routine Bot::DrawACard() {
    co_await engine::WaitForSeconds{0.7};
    std::optional<CardValue> top;
    if (Waste::instance)
        top = Waste::instance->getCardValue();
    if (!top) {
        OnDrawFromStockPile();
    } else if (BotHelper::isRequired(*top, groupedCards)) {
        OnDrawFromWastePile();
    } else if (BotHelper::isMakingSeq(*top, cardsObj)) {
        engine::Debug::Log("<color=green>This Card Can Make Seq: " + CardText(*top) + "</color>");
        OnDrawFromWastePile();
    } else if (BotHelper::isMakingSet(*top, cardsObj)) {
        engine::Debug::Log("<color=green>This Card Can Make Set: " + CardText(*top) + "</color>");
        OnDrawFromWastePile();
    } else if (canBeHit(*top)) {
        engine::Debug::Log("<color=green>This Card Can Be Hit: " + CardText(*top) + "</color>");
        OnDrawFromWastePile();
    } else {
        OnDrawFromStockPile();
    }
}

void Bot::OnDrawFromWastePile() {
    if (!canDrawCard || !Waste::instance)
        return;
    std::optional<CardValue> cv = Waste::instance->drawCard();
    if (!cv) {
        canDiscardCard = false;
        return;
    }
    drewCard_ = true;
    StartCoroutine(DrawCard(*cv, Waste::instance->wastePileTransform));
    canDrawCard = false;
    canDiscardCard = true;
}

void Bot::OnDrawFromStockPile() {
    if (!canDrawCard || !Stock::instance)
        return;
    std::optional<CardValue> cv = Stock::instance->drawCard();
    if (!cv) {
        canDiscardCard = false;
        return;
    }
    drewCard_ = true;
    StartCoroutine(DrawCard(*cv, Stock::instance->stock));
    canDrawCard = false;
    canDiscardCard = true;
}

engine::Routine Bot::DrawCard(CardValue cv, CardRef from) {
    clearSelectedCards();
    if (BoardManager::instance)
        BoardManager::instance->firstTurn = false;
    GameObject* parent = from ? from.get() : gameObject();
    CardRef card = Dealer::instance && Dealer::instance->cardPrefab
                       ? engine::Instantiate(Dealer::instance->cardPrefab, parent)
                       : nullptr;
    if (!card) {
        engine::Debug::LogError("Bot seat has no card template");
        isUpdatedCards = true;
        co_return;
    }
    if (Card* c = BotHelper::CardOf(card.get()))
        c->CV = cv;
    if (auto* button = card->GetComponent<engine::Button>())
        button->SetEnabled(true);
    SoundManager::PlaySound(Enums::Sound::CardPull);
    co_await showAnimation(card, handCard, 0.3f);

    if (!card) {
        isUpdatedCards = true;
        co_return;
    }
    addCard(card.get());
    PutInToGroup(card.get());
    clearSelectedCards();
    co_await engine::WaitForSeconds{1};
}

engine::Routine Bot::DiscardACard() {
    co_await engine::WaitForSeconds{0.7};
    GameObject* chosen = nullptr;
    if (!discardCards.empty()) {
        chosen = GetDiscadableCard();
    } else {
        engine::Debug::Log("<color=red>No More Discardable Cards</color>");
        chosen = GetDiscadableCard();
    }
    if (!chosen) {
        engine::Debug::Log("Either game has ended or cant find any discardable cards");
        isUpdatedCards = true;
        co_return;
    }
    addSelectedCards(chosen);
    discardStarted_ = false;
    OnDiscardCard();
    if (!discardStarted_) {
        // The discard was refused: the turn must not wait for a re-organisation that never comes.
        clearSelectedCards();
        isUpdatedCards = true;
    }
}

void Bot::OnDiscardCard() {
    if (!canDiscardCard)
        return;
    if (selectedCards.size() != 1 || !selectedCards[0]) {
        engine::Debug::LogError("Cannot Discard this card(s)");
        return;
    }
    canDiscardCard = false;
    discardStarted_ = true;
    StartCoroutine(discardCard(selectedCards[0]));
}

engine::Routine Bot::discardCard(CardRef card) {
    SoundManager::PlaySound(Enums::Sound::CardPut);
    CardRef pile = Waste::instance ? Waste::instance->wastePileTransform : CardRef();
    co_await showAnimation(card, pile, 0.3f);

    clearSelectedCards();
    if (card) {
        if (const Card* c = BotHelper::CardOf(card.get()); c && Waste::instance)
            Waste::instance->addCard(c->CV);
        removeCard(card.get());
    }
    RebuildHandLayout();
    UpdateRequiredCards();
    CalculatePoints();
}

engine::Routine Bot::showAnimation(CardRef card, CardRef end, float time) {
    if (!card || !end)
        co_return;
    const engine::Vec3 target = end->transform().position();
    card->transform().localPosition = engine::Vec3::zero();
    const bool toPile = Waste::instance && end == Waste::instance->wastePileTransform.get();
    if (toPile) {
        card->SetParent(gameObject(), false);
        card->transform().localPosition = engine::Vec3::zero();
        card->SetParent(end.get(), true);
    }
    co_await MoveObject::TranslateTo2(card, target, time, MoveObject::MoveType::Time);
    if (card && end == handCard.get()) {
        card->SetParent(end.get());
        card->transform().localScale = engine::Vec3::one();
    }
}

void Bot::ShowDeclareAnimation(const std::string& msg) {
    BoardManager* board = BoardManager::instance.get();
    if (!board || !board->declarePrefab)
        return;
    GameObject* banner = engine::Instantiate(board->declarePrefab, gameObject());
    if (!banner)
        return;
    if (auto* text = banner->GetComponentInChildren<engine::Text>(true))
        text->text = LocalizationManager::LookupOrEnglish(msg);
    if (board->mainCanvas)
        StartCoroutine(MoveObject::TranslateTo2(banner, board->mainCanvas->transform().position(), 0.8f,
                                                MoveObject::MoveType::Time));
    engine::Destroy(banner, 1.0);
}

void Bot::DeclaredGame() {
    if (knocked)
        return;
    knocked = true;
    ShowDeclareAnimation("Done");
    if (handCard)
        handCard->SetAsLastSibling();
    View(true);
}

// ---- Hand organisation ----

std::vector<BotCardGroup*> Bot::GroupsInHand() const {
    std::vector<BotCardGroup*> out;
    if (!handCard)
        return out;
    for (BotCardGroup* g : handCard->GetComponentsInChildren<BotCardGroup>(true))
        if (!g->gameObject()->destroyRequested())
            out.push_back(g);
    return out;
}

void Bot::EveryGroupRuns(void (BotCardGroup::*op)()) {
    std::vector<engine::Ref<BotCardGroup>> groups;
    for (BotCardGroup* g : GroupsInHand())
        groups.emplace_back(g);
    for (const auto& g : groups)
        if (g && !g->gameObject()->destroyRequested())
            (g.get()->*op)();
}

BotCardGroup* Bot::createGroup(const std::vector<CardRef>& cards) {
    if (cards.empty() || !handCard)
        return nullptr;
    GameObject* obj = nullptr;
    if (groupPrefab) {
        obj = engine::Instantiate(groupPrefab, handCard.get());
    } else {
        obj = GameObject::Create("BotGroup", handCard.get());
        obj->AddComponent<BotCardGroup>();
    }
    obj->SetAsLastSibling();
    BotCardGroup* group = obj->GetComponent<BotCardGroup>();
    if (!group) {
        engine::Debug::LogError("Bot group template has no BotCardGroup");
        engine::Destroy(obj);
        return nullptr;
    }
    group->bot = this;
    RebuildHandLayout();
    group->addCards(cards);
    // Laid on the table while being filled (or given nothing): not kept.
    if (group->group.empty() || obj->destroyRequested())
        return nullptr;
    groupedCards.emplace_back(group);
    return group;
}

BotCardGroup* Bot::createGroup() {
    if (selectedCards.empty())
        return nullptr;
    const std::vector<CardRef> cards = selectedCards;
    BotCardGroup* group = createGroup(cards);
    if (group)
        group->gameObject()->SetAsFirstSibling();
    RebuildHandLayout();
    clearSelectedCards();
    return group;
}

void Bot::ForgetGroup(BotCardGroup* group) {
    std::erase_if(groupedCards, [group](const engine::Ref<BotCardGroup>& g) { return g == group; });
}

void Bot::clearBotGroups() {
    std::erase_if(groupedCards, [](const engine::Ref<BotCardGroup>& g) { return !g || g->group.empty(); });
}

void Bot::OnCardDealt() {
    CalculatePoints();
    for (int suit = 1; suit <= 4; ++suit) {
        clearSelectedCards();
        for (const CardRef& r : std::vector<CardRef>(cardsObj)) {
            if (!r)
                continue;
            ShowInHand(r.get());
            if (const Card* c = BotHelper::CardOf(r.get()); c && c->CV.Suit == suit)
                addSelectedCards(r.get());
        }
        createGroup();
    }
    EveryGroupRuns(&BotCardGroup::CreatePureSequence);
    UpdateRequiredCards();
}

void Bot::CreateSeqFindMissing() {
    EveryGroupRuns(&BotCardGroup::CreateSequences);
    EveryGroupRuns(&BotCardGroup::CreatePureSequence);
    EveryGroupRuns(&BotCardGroup::FindMissingCards);
}

void Bot::UpdateRequiredCards() {
    CreateSeqFindMissing();
    CheckWithInGrpForRequiredCards(6);
    regroupSuitCards();
    CreateSeqFindMissing();
    regroupSuitCards();
    CreatTrio();
    FindDiscardableCards();
    clearBotGroups();
    isUpdatedCards = true;
}

void Bot::CheckWithInGrpForRequiredCards(int maxItr) {
    if (maxItr > 10) {
        engine::Debug::Log("<color=red>Force Stoping Recursive Call</color>");
        return;
    }
    engine::Debug::Log("<color=orange>Checking With in Group</color>");
    std::vector<CardRef> taken;
    bool changed = false;
    const std::vector<engine::Ref<BotCardGroup>> groups = groupedCards;
    const std::vector<CardRef> hand = cardsObj;
    for (const auto& g : groups) {
        for (const CardRef& r : hand) {
            if (!g)
                break;
            const Card* c = BotHelper::CardOf(r.get());
            if (!c || !c->groupParent)
                continue;
            if (BotCardGroup::IsMeld(g->meld) || !g->isRequired(c->CV))
                continue;
            if (std::any_of(taken.begin(), taken.end(), [&](const CardRef& t) { return t == r; }))
                continue;
            if (BotHelper::isPartOfMeld(r.get()) && !BotHelper::GroupOf(r.get())->canSplit(r.get()))
                continue;
            g->addCardWithIn(r.get());
            g->removeMissingCard(c->CV);
            taken.push_back(r);
            changed = true;
            engine::Debug::Log("This Group: " + g->gameObject()->name +
                               " Required This Card: " + CardText(c->CV));
        }
    }
    EveryGroupRuns(&BotCardGroup::AddCardsInGroup);
    EveryGroupRuns(&BotCardGroup::FindMissingCards);
    if (changed)
        CheckWithInGrpForRequiredCards(maxItr + 1);
}

void Bot::regroupSuitCards() {
    engine::Debug::Log("Creating Group of Discard cards");
    std::vector<CardRef> bySuit[4];
    for (const CardRef& r : cardsObj) {
        const Card* c = BotHelper::CardOf(r.get());
        if (!c || c->CV.Rank == 0 || c->CV.Suit < 1 || c->CV.Suit > 4)
            continue;
        if (BotHelper::isPartOfMeld(r.get()) || BotHelper::canMakeSequence(r.get()))
            continue;
        bySuit[c->CV.Suit - 1].push_back(r);
    }
    for (const auto& list : bySuit)
        if (list.size() >= 2)
            createGroup(list);
}

void Bot::CreatTrio() {
    TryToMakeSet();
    EveryGroupRuns(&BotCardGroup::FindMissingCards);
}

bool Bot::TryToMakeSet() {
    std::vector<CardRef> byRank[13];
    for (const CardRef& r : cardsObj) {
        const Card* c = BotHelper::CardOf(r.get());
        if (!c || c->CV.Rank < 1 || c->CV.Rank > 13 || BotHelper::isPartOfMeld(r.get()))
            continue;
        if (BotCardGroup::hasThisCard(c->CV, byRank[c->CV.Rank - 1]))
            continue;
        byRank[c->CV.Rank - 1].push_back(r);
    }
    for (const auto& list : byRank) {
        if (list.size() >= 2) {
            createGroup(list);
            return true;
        }
    }
    return false;
}

void Bot::PutInToGroup(GameObject* card) {
    engine::Debug::Log("Try To Fit Card In Groups");
    const Card* c = BotHelper::CardOf(card);
    if (!c)
        return;
    const CardValue cv = c->CV;
    if (BotHelper::isRequired(cv, groupedCards)) {
        clearSelectedCards();
        const std::vector<engine::Ref<BotCardGroup>> groups = groupedCards;
        for (const auto& g : groups) {
            if (g && g->isRequired(cv)) {
                g->addCard(card);
                if (g)
                    g->CreatePureSequence();
                break;
            }
        }
    } else if (BotHelper::hasDuplicateCards(cv, cardsObj)) {
        engine::Debug::Log("You can Discard this Card");
        createGroup();
    } else if (TryToMakeSeq(card)) {
        engine::Debug::Log("Pure Sequence Created");
    } else if (TryToMakeInitSeq(card)) {
        engine::Debug::Log("Initial Sequence Created");
    } else if (TryToMakeSet()) {
        engine::Debug::Log("Set Created");
    }
    FindDiscardableCards();
    UpdateRequiredCards();
}

namespace {
GameObject* FirstOfValue(const CardValue& v, const std::vector<Bot::CardRef>& hand) {
    for (const auto& r : hand)
        if (const Card* c = BotHelper::CardOf(r.get()); c && c->CV.equals(v))
            return r.get();
    return nullptr;
}
}  // namespace

bool Bot::TryToMakeSeq(GameObject* card) {
    const Card* c = BotHelper::CardOf(card);
    if (!c)
        return false;
    const std::vector<CardValue> values = BotHelper::getMakingSeq(c->CV, cardsObj);
    if (values.empty())
        return false;
    std::vector<CardRef> list{card};
    for (const CardValue& v : values) {
        GameObject* partner = FirstOfValue(v, cardsObj);
        if (!partner)
            return false;
        list.emplace_back(partner);
    }
    engine::Debug::Log("<color=orange>Making Seq From Waste pile</color>");
    createGroup(list);
    return true;
}

bool Bot::TryToMakeInitSeq(GameObject* card) {
    const Card* c = BotHelper::CardOf(card);
    if (!c)
        return false;
    if (BotHelper::hasDuplicateCards(c->CV, cardsObj))
        return false;
    const CardValue below(c->CV.Suit, c->CV.Rank - 1);
    const CardValue above(c->CV.Suit, c->CV.Rank + 1);
    GameObject* neighbour = nullptr;
    for (const CardRef& r : cardsObj) {
        const Card* h = BotHelper::CardOf(r.get());
        if (!h)
            continue;
        if ((below.Rank >= 1 && h->CV.equals(below)) || (above.Rank <= 13 && h->CV.equals(above))) {
            neighbour = r.get();
            break;
        }
    }
    if (!neighbour)
        return false;
    engine::Debug::Log("Found Nearest Card");
    if (BotHelper::isPartOfMeld(neighbour))
        return false;
    engine::Debug::Log("Creating group with nearest cards");
    createGroup({CardRef(neighbour), CardRef(card)});
    return true;
}

// ---- Decisions ----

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

void Bot::FindDiscardableCards() {
    discardCards.clear();
    for (const auto& g : groupedCards) {
        if (!g)
            continue;
        for (const CardRef& r : g->discardCard) {
            // Only cards still in the hand, each once: a group's list may still name a card that
            // has since moved on.
            if (!InHand(r.get()))
                continue;
            if (std::any_of(discardCards.begin(), discardCards.end(),
                            [&](const CardRef& d) { return d == r; }))
                continue;
            discardCards.push_back(r);
        }
    }
    BotHelper::SortCards(discardCards);
}

bool Bot::IsFree(const GameObject* card) {
    return !BotHelper::isPartOfMeld(card) && !BotHelper::canMakeSet(card) &&
           !BotHelper::canMakeSequence(card);
}

GameObject* Bot::GetDiscadableCard() {
    if (selectedCards.size() == 1) {
        engine::Debug::Log("Throw card from selected cards");
        GameObject* card = selectedCards[0].get();
        clearSelectedCards();
        if (card && IsFree(card))
            return card;
    }
    BotHelper::SortCards(discardCards);
    for (const CardRef& r : cardsObj) {
        const Card* c = BotHelper::CardOf(r.get());
        if (c && BotHelper::hasDuplicateCards(c->CV, cardsObj) && IsFree(r.get())) {
            engine::Debug::Log("throwing duplicate cards");
            return r.get();
        }
    }
    for (auto it = discardCards.rbegin(); it != discardCards.rend(); ++it) {
        const Card* c = BotHelper::CardOf(it->get());
        if (c && c->CV.Rank >= 10 && IsFree(it->get())) {
            engine::Debug::Log("throwing highest cardcards");
            return it->get();
        }
    }
    for (auto it = discardCards.rbegin(); it != discardCards.rend(); ++it) {
        if (*it && IsFree(it->get())) {
            engine::Debug::Log("THrowing any cards");
            return it->get();
        }
    }
    engine::Debug::Log("<color=red>Discarding Un Melded Card From Object</coloe>");
    for (const CardRef& r : cardsObj)
        if (r && IsFree(r.get()))
            return r.get();
    engine::Debug::Log("<color=red>Discarding Card From Possible Set </coloe>");
    for (const CardRef& r : cardsObj)
        if (r && !BotHelper::isPartOfMeld(r.get()) && !BotHelper::canMakeSequence(r.get()))
            return r.get();
    engine::Debug::Log("<color=red>Discarding Card From Possible Sequence</coloe>");
    for (const CardRef& r : cardsObj)
        if (r && !BotHelper::isPartOfMeld(r.get()))
            return r.get();
    engine::Debug::Log("<color=red>Discarding Random Card From Object</coloe>");
    if (cardsObj.empty())
        return nullptr;
    return cardsObj[engine::Random::Range(0, static_cast<int>(cardsObj.size()))].get();
}

void Bot::OnSpread(BotCardGroup* group) {
    if (!group)
        return;
    if (!spreadCardManager) {
        engine::Debug::LogError("Bot seat has no spread holder");
        return;
    }
    group->clearCardsWithInHand();
    group->clearDiscardCards();
    group->clearMissingCards();
    const std::vector<CardRef> cards = group->group;
    spreadCardManager->addGroup(cards);
    std::erase_if(groupedCards, [&](const engine::Ref<BotCardGroup>& g) { return g == group; });
    for (const CardRef& r : cards)
        RemoveCard(r.get());
    group->group.clear();
    group->UpdateGroup();
    clearBotGroups();
    FindDiscardableCards();
    if (!cardsObj.empty())
        ShowDeclareAnimation("Spread");
}

SpreadCardManager* Bot::SpreadsOfSeat(int k) const {
    BoardManager* board = BoardManager::instance.get();
    if (!board || k < 0 || k >= board->playerCount())
        return nullptr;
    Seat* human = board->HumanSeat();
    if (human && k + 1 == human->playerID)
        return human->spreadCardManager.get();
    const engine::Ref<GameObject>& seatObj = board->Players[static_cast<size_t>(k)];
    Seat* seat = seatObj ? seatObj->GetComponent<Seat>() : nullptr;
    return seat ? seat->spreadCardManager.get() : nullptr;
}

engine::Routine Bot::TryHit() {
    size_t pos = 0;
    while (pos < cardsObj.size()) {
        CardRef card = cardsObj[pos];
        if (!card) {
            cardsObj.erase(cardsObj.begin() + static_cast<std::ptrdiff_t>(pos));
            continue;
        }
        engine::Ref<SpreadCardsGroup> target;
        const int seats = BoardManager::instance ? BoardManager::instance->playerCount() : 0;
        for (int k = 0; k < seats && !target; ++k)
            if (SpreadCardManager* holder = SpreadsOfSeat(k))
                target = holder->isRequired(card.get());
        if (!target) {
            ++pos;
            continue;
        }
        if (Card* c = BotHelper::CardOf(card.get())) {
            c->isFaceUp = true;
            c->ViewCard();
        }
        ShowDeclareAnimation("Hit");
        co_await showAnimation(card, target->gameObject(), 0.5f);
        if (!card)
            continue;
        RemoveCard(card.get());
        clearSelectedCards();
        if (target)
            target->addCard(card.get());
        else
            cardsObj.insert(cardsObj.begin() + static_cast<std::ptrdiff_t>(pos),
                            card);  // nowhere to go: keep it
    }
}

bool Bot::canBeHit(const CardValue& cv) const {
    const int seats = BoardManager::instance ? BoardManager::instance->playerCount() : 0;
    for (int k = 0; k < seats; ++k)
        if (SpreadCardManager* holder = SpreadsOfSeat(k); holder && holder->isRequired(cv))
            return true;
    return false;
}

void Bot::Declare(Enums::GameState state, const std::string& banner) {
    BoardManager* board = BoardManager::instance.get();
    if (!board || board->gameState != Enums::GameState::Running)
        return;
    board->gameState = state;
    board->knockPlayerId = playerID;
    knocked = true;
    findUnmeldedCards();
    ShowDeclareAnimation(banner);
    if (handCard)
        handCard->SetAsLastSibling();
    View(true);
}

void Bot::OnKnock() {
    Declare(Enums::GameState::Knock, "Knock");
}

void Bot::OnTonk() {
    Declare(Enums::GameState::Tonk, "Tonk");
}

void Bot::findUnmeldedCards() {
    clearSelectedCards();
    GameObject* best = nullptr;
    int bestRank = 0;
    for (const CardRef& r : cardsObj) {
        const Card* c = BotHelper::CardOf(r.get());
        if (!c || BotHelper::isPartOfMeld(r.get()))
            continue;
        if (!best || c->CV.Rank > bestRank) {
            best = r.get();
            bestRank = c->CV.Rank;
        }
    }
    if (!best)
        return;
    addSelectedCards(best);
    OnDiscardCard();
}
