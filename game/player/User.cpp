#include "game/player/User.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "game/looks/LocalizationManager.h"
#include "game/player/CardGroup.h"
#include "game/player/Draggable.h"
#include "game/player/DropZone.h"
#include "game/settings/SoundManager.h"
#include "game/settings/UserPrefs.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/MeldRules.h"
#include "game/table/MoveObject.h"
#include "game/table/SeatIdentity.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"

namespace {

const bool kStaticsReset = engine::Statics::Register([] {
    User::instance = nullptr;
    User::OnUserSelctCard.Clear();
});

using CardRef = engine::Ref<engine::GameObject>;

Card* CardOf(engine::GameObject* obj) {
    return obj ? obj->GetComponent<Card>() : nullptr;
}

// Switches a card's tap button and drag handle.
void SetCardInput(engine::GameObject* card, bool tap, bool drag) {
    if (!card)
        return;
    if (auto* b = card->GetComponent<engine::Button>()) {
        b->interactable = tap;
        b->SetEnabled(tap);
    }
    if (auto* d = card->GetComponent<Draggable>())
        d->SetEnabled(drag);
}

// The world position of the centre of an object's rect (a canvas root's pivot is its corner).
engine::Vec3 CentreOf(engine::GameObject* obj) {
    const engine::Transform& t = obj->transform();
    engine::Vec2 s = t.size();
    return engine::Vec3(t.TransformPoint({(0.5f - t.pivot.x) * s.x, (0.5f - t.pivot.y) * s.y}));
}

CardGroup* GroupOf(engine::GameObject* card) {
    Card* c = CardOf(card);
    return c && c->groupParent ? c->groupParent->GetComponent<CardGroup>() : nullptr;
}

}  // namespace

void User::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    (void)kStaticsReset;
    selectSub_ = Card::onSelectCard.Subscribe([this](Card& card) { OnSelectCard(card); });
    if (turnStatus)
        turnStatus->SetActive(false);
    for (auto* b : {&newCardButton, &faceupCardButton, &GroupCardButton, &discardCardButton,
                    &SpreadCardsButton, &KnockButton, &doneButton, &throwHighestButton})
        Show(*b, false);
}

void User::Start() {
    if (userName)
        userName->text = UserPrefs::UserName();
    // A custom photo (a choice above 3) is not shown yet: picture 0 stands in for it.
    int dp = engine::PlayerPrefs::GetInt("DP");
    if (dp > 3 || dp < 0)
        dp = 0;
    if (std::optional<engine::Sprite> picture = SeatIdentity::PictureOf(dp)) {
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
    if (instance.get() == this)
        instance = nullptr;
}

void User::Show(const engine::Ref<engine::Button>& button, bool on) {
    if (button)
        button->gameObject()->SetActive(on);
}

bool User::inHand(const engine::GameObject* card) const {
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

// ---- Dealing and revealing ----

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
    CalculatePoints();
    StartCoroutine(RevealCards());
}

engine::Routine User::RevealCards() {
    SoundManager::PlaySound(Enums::Sound::CardShuffleCut);
    std::vector<CardRef> cards = cardsObj;
    for (const CardRef& r : cards) {
        if (Card* c = CardOf(r.get())) {
            c->isFaceUp = true;
            c->ViewCard();
        }
        co_await engine::WaitForSeconds{0.03};
    }
    revealed_ = true;
    // One group per suit, clubs first.
    for (int suit = 1; suit <= 4; ++suit) {
        removeAllSelectedCards();
        for (const CardRef& r : cardsObj) {
            Card* c = CardOf(r.get());
            if (c && c->CV.Suit == suit)
                selectedCards.push_back(r);
        }
        if (!selectedCards.empty())
            MakeGroup();
    }
    ShowHandCards(true);
}

void User::ShowHandCards(bool atRest) {
    for (const CardRef& r : cardsObj) {
        Card* c = CardOf(r.get());
        if (!c)
            continue;
        if (revealed_) {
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

// ---- Selection ----

void User::OnSelectCard(Card& card) {
    engine::GameObject* obj = card.gameObject();
    if (isSelected(obj)) {
        removeFromSelectedCards(obj);
        card.SetLifted(false);
    } else {
        addToSelectedCards(obj);
        card.SetLifted(true);
    }
}

void User::addToSelectedCards(engine::GameObject* card) {
    // Only cards of the hand can be selected (not one in flight to or from a pile).
    if (!inHand(card) || isSelected(card))
        return;
    selectedCards.emplace_back(card);
    SelectionChanged();
}

void User::removeFromSelectedCards(engine::GameObject* card) {
    auto it = std::find_if(selectedCards.begin(), selectedCards.end(),
                           [card](const CardRef& r) { return r.get() == card; });
    if (it == selectedCards.end())
        return;
    selectedCards.erase(it);
    SelectionChanged();
}

void User::SelectionChanged() {
    UpdateButtons();
    OnUserSelctCard.Invoke();
    if (selectedCards.size() > 2)
        DecideSpreadButton();
    else
        Show(SpreadCardsButton, false);
}

void User::removeAllSelectedCards() {
    selectedCards.clear();
    Show(GroupCardButton, false);
    Show(discardCardButton, false);
    ShowHandCards(true);
    UpdateButtons();
    OnUserSelctCard.Invoke();
    Show(SpreadCardsButton, false);
}

void User::UpdateButtons() {
    std::erase_if(selectedCards, [](const CardRef& r) { return !r; });
    size_t n = selectedCards.size();
    Show(discardCardButton, n == 1 && canDiscardCard);
    Show(GroupCardButton, n >= 2);
    RefreshThrowHighest();
}

void User::DecideSpreadButton() {
    CardGroup* first = selectedCards.empty() ? nullptr : GroupOf(selectedCards.front().get());
    bool same = first != nullptr;
    for (const CardRef& r : selectedCards)
        if (GroupOf(r.get()) != first)
            same = false;
    Show(SpreadCardsButton, same && first->isMeld());
}

void User::RefreshThrowHighest() {
    Show(throwHighestButton, inTurn_ && canDiscardCard && !roundEnded_);
}

// ---- The turn ----

engine::Routine User::TurnHandler() {
    SoundManager::PlaySound(Enums::Sound::Ding);
    CalculatePoints();
    if (turnStatus)
        turnStatus->SetActive(true);
    isPlayed = false;
    canDrawCard = true;
    canDiscardCard = false;
    inTurn_ = true;
    bool firstTurn = BoardManager::instance && BoardManager::instance->firstTurn;
    Show(newCardButton, true);
    Show(faceupCardButton, !firstTurn);
    Show(discardCardButton, false);
    Show(KnockButton, BoardManager::mode == Enums::GameMode::Knock && !firstTurn);
    RefreshThrowHighest();

    // A card still flying to or from a pile lands before the turn is judged.
    co_await engine::WaitUntil{[this] { return isPlayed && flying_ == 0; }};

    inTurn_ = false;
    canDrawCard = false;
    if (turnStatus)
        turnStatus->SetActive(false);
    Show(KnockButton, false);
    Show(newCardButton, false);
    Show(faceupCardButton, false);
    RefreshThrowHighest();
    CalculatePoints();
    std::erase_if(cardsObj, [](const CardRef& r) { return !r; });
    if (points == 0 && cardsObj.empty())
        OnTonk();
}

void User::OnDrawFromStockPile() {
    if (canDrawCard && Stock::instance)
        TakeDrawnCard(Stock::instance->drawCard(), Stock::instance->stock);
}

void User::OnDrawFromWastePile() {
    if (canDrawCard && Waste::instance)
        TakeDrawnCard(Waste::instance->drawCard(), Waste::instance->wastePileTransform);
}

void User::TakeDrawnCard(std::optional<CardValue> cv, engine::Ref<engine::GameObject> from) {
    if (!cv)
        return;  // an empty pile: the pile has said "No More Cards"
    canDrawCard = false;
    canDiscardCard = true;
    StartCoroutine(DrawCard(*cv, from));
}

engine::Routine User::DrawCard(CardValue cv, engine::Ref<engine::GameObject> from) {
    ++flying_;
    removeAllSelectedCards();
    if (BoardManager::instance)
        BoardManager::instance->firstTurn = false;
    // Made on the table's canvas (always active) at the pile, so it flies over everything.
    engine::GameObject* layer = BoardManager::instance && BoardManager::instance->mainCanvas
                                    ? BoardManager::instance->mainCanvas.get()
                                    : handCard.get();
    engine::GameObject* obj = Dealer::instance && Dealer::instance->cardPrefab
                                  ? engine::Instantiate(Dealer::instance->cardPrefab, layer)
                                  : nullptr;
    Card* card = CardOf(obj);
    if (!card || !handCard) {
        engine::Debug::LogError("<color=red>User: cannot make the drawn card</color>");
        --flying_;
        co_return;
    }
    CardRef ref(obj);
    if (from)
        obj->transform().SetPosition(from->transform().position());
    card->CV = cv;
    card->isFaceUp = false;
    card->ViewCard();
    SetCardInput(obj, true, false);
    SoundManager::PlaySound(Enums::Sound::CardPull);

    co_await MoveObject::TranslateTo2(ref, handCard->transform().position(), 0.3f,
                                      MoveObject::MoveType::Time);
    if (!ref || !handCard) {
        --flying_;
        co_return;
    }
    obj->SetParent(handCard.get(), false);
    obj->transform().localPosition = {};
    obj->transform().localScale = {1, 1, 1};
    adjustSpacing();

    cardsObj.push_back(ref);
    card->isFaceUp = true;
    card->ViewCard();
    SetCardInput(obj, true, true);
    --flying_;
    co_await engine::WaitForEndOfFrame{};
    if (!ref || !inHand(ref.get()))
        co_return;
    // A group of its own (nothing else the player selected meanwhile joins it), then selected and
    // raised, so the Discard button throws it unless the player chooses another card.
    removeAllSelectedCards();
    if (GroupOf(ref.get()) == nullptr) {
        selectedCards.push_back(ref);
        MakeGroup();
    }
    if (!isSelected(ref.get()))
        card->selectCard();

    ShowHandCards(false);
    CalculatePoints();
    Show(newCardButton, false);
    Show(faceupCardButton, false);
    Show(discardCardButton, canDiscardCard && selectedCards.size() == 1);
    RefreshThrowHighest();
    RemoveEmptyGroups();
    adjustSpacing();
}

void User::OnDiscardCard() {
    std::erase_if(selectedCards, [](const CardRef& r) { return !r; });
    if (!canDiscardCard || selectedCards.size() != 1)
        return;
    engine::GameObject* card = selectedCards.front().get();
    if (!inHand(card) || !Waste::instance)
        return;
    // One discard a turn: nothing else can be thrown while this card flies.
    canDiscardCard = false;
    StartCoroutine(DiscardCard(card));
}

engine::Routine User::DiscardCard(engine::Ref<engine::GameObject> ref) {
    ++flying_;
    Card* card = CardOf(ref.get());
    CardValue cv = card->CV;
    engine::GameObject* place = Waste::instance->wastePileTransform
                                    ? Waste::instance->wastePileTransform.get()
                                    : Waste::instance->gameObject();
    ref->SetParent(place, true);
    SetCardInput(ref.get(), false, false);
    SoundManager::PlaySound(Enums::Sound::CardPut);
    removeCard(ref.get());
    UpdateButtons();
    RefreshThrowHighest();

    co_await MoveObject::TranslateTo2(ref, place->transform().position(), 0.3f, MoveObject::MoveType::Time);
    if (ref)
        engine::Destroy(ref.get());
    adjustSpacing();

    removeAllSelectedCards();
    if (Waste::instance)
        Waste::instance->addCard(cv);
    CalculatePoints();
    RemoveEmptyGroups();
    canDrawCard = canDiscardCard = false;
    isPlayed = true;
    --flying_;
    RefreshThrowHighest();
    adjustSpacing();
}

void User::removeCard(engine::GameObject* card) {
    std::erase_if(cardsObj, [card](const CardRef& r) { return !r || r.get() == card; });
    std::erase_if(selectedCards, [card](const CardRef& r) { return !r || r.get() == card; });
    if (CardGroup* g = GroupOf(card))
        g->removeCard(card);
    CalculatePoints();
}

void User::OnCardLeftHand() {
    std::erase_if(cardsObj, [](const CardRef& r) { return !r; });
    if (cardsObj.empty() && inTurn_ && !isPlayed)
        isPlayed = true;
}

void User::findUnmeldedCards() {
    removeAllSelectedCards();
    engine::GameObject* best = nullptr;
    int bestRank = -1;
    for (const CardRef& r : cardsObj) {
        Card* c = CardOf(r.get());
        if (!c)
            continue;
        CardGroup* g = GroupOf(r.get());
        if (g && g->isMeld())
            continue;
        // Strictly higher: the earliest card wins a tie.
        if (c->CV.Rank > bestRank) {
            bestRank = c->CV.Rank;
            best = r.get();
        }
    }
    if (!best)
        return;
    CardOf(best)->selectCard();
    OnDiscardCard();
}

// ---- Groups ----

void User::MakeGroup() {
    std::vector<CardRef> cards;
    for (const CardRef& r : selectedCards)
        if (inHand(r.get()))
            cards.push_back(r);
    if (cards.empty())
        return;
    if (!groupPrefab || !handCard) {
        engine::Debug::LogError("<color=red>User: no group template or hand container</color>");
        return;
    }
    engine::GameObject* obj = engine::Instantiate(groupPrefab, handCard.get());
    CardGroup* g = obj ? obj->GetComponent<CardGroup>() : nullptr;
    if (!g) {
        engine::Debug::LogError("<color=red>User: the group template has no CardGroup</color>");
        if (obj)
            engine::Destroy(obj);
        return;
    }
    obj->SetAsLastSibling();
    groupedCards.emplace_back(g);
    g->addCards(cards);
    removeAllSelectedCards();
    CalculatePoints();
    adjustSpacing();
}

void User::OnGroupCards() {
    bool any = std::any_of(selectedCards.begin(), selectedCards.end(),
                           [this](const CardRef& r) { return inHand(r.get()); });
    if (!any)
        return;
    MakeGroup();
    SoundManager::PlaySound(Enums::Sound::CardGroup);
}

void User::OnAddHereClick(CardGroup* group) {
    if (!group || group->gameObject()->destroyRequested())
        return;
    std::vector<CardRef> cards;
    for (const CardRef& r : selectedCards)
        if (inHand(r.get()))
            cards.push_back(r);
    if (cards.empty())
        return;
    group->addCards(cards);
    removeAllSelectedCards();
    CalculatePoints();
    adjustSpacing();
    SoundManager::PlaySound(Enums::Sound::CardGroup);
}

void User::RemoveEmptyGroups() {
    std::erase_if(groupedCards,
                  [](const engine::Ref<CardGroup>& g) { return !g || g->GetCardsCount() == 0; });
}

// ---- Spreading ----

void User::OnSpread() {
    std::vector<CardRef> cards;
    std::vector<CardValue> values;
    for (const CardRef& r : selectedCards) {
        if (!inHand(r.get()))
            continue;
        cards.push_back(r);
        values.push_back(CardOf(r.get())->CV);
    }
    if (cards.empty())
        return;
    if (!spreadCardManager) {
        engine::Debug::LogError("<color=red>User: no spread row</color>");
        return;
    }
    // Only a run or a set goes on the table; anything else stays in the hand.
    if (MeldRules::Classify(values) == Enums::Meld::DeadWood) {
        engine::Debug::Log("<color=orange>Only a run or a set can be spread</color>");
        ShowDeclareAnimation("Not a meld");
        return;
    }
    for (const CardRef& r : cards)
        removeCard(r.get());
    spreadCardManager->addGroup(cards);
    for (const CardRef& r : cards) {
        if (Card* c = CardOf(r.get())) {
            c->isFaceUp = true;
            c->ViewCard();
        }
        SetCardInput(r.get(), false, false);
    }
    removeAllSelectedCards();
    adjustSpacing();
    if (!cardsObj.empty())
        ShowDeclareAnimation("Spread");
    else
        isPlayed = true;
}

// ---- Points and layout ----

void User::CalculatePoints() {
    int sum = 0;
    for (const engine::Ref<CardGroup>& g : groupedCards)
        if (g)
            sum += g->points;
    for (const CardRef& r : cardsObj) {
        Card* c = CardOf(r.get());
        if (c && !GroupOf(r.get()))
            sum += c->CV.GetPoints();
    }
    points = sum;
    if (pointsText)
        pointsText->text = std::to_string(points);
}

void User::ShowIdentityOn(engine::Image* picture, engine::Text* name) const {
    if (picture && playerImage)
        picture->sprite = playerImage->sprite;
    if (name && userName)
        name->text = userName->text;
}

void User::LayOutHandForScoreBoard() {
    if (!handCard)
        return;
    for (CardGroup* group : handCard->GetComponentsInChildren<CardGroup>(true)) {
        engine::GameObject* g = group->gameObject();
        // The round is over: no more drops onto the hand's groups.
        for (DropZone* zone : g->GetComponents<DropZone>())
            zone->SetEnabled(false);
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
    if (handCard)
        engine::LayoutGroup::ForceRebuildLayoutImmediate(handCard.get());
}

// ---- Declaring ----

void User::OnKnock() {
    if (!inTurn_ || isPlayed || !roundRunning())
        return;
    for (auto* b : {&newCardButton, &faceupCardButton, &GroupCardButton, &discardCardButton,
                    &SpreadCardsButton, &KnockButton, &doneButton, &throwHighestButton})
        Show(*b, false);
    for (const engine::Ref<CardGroup>& g : groupedCards)
        if (g && g->spreadButton)
            g->spreadButton->SetActive(false);
    knockState = Enums::GameState::Knock;
    knockMsg = "Knock";
    OnDeclared();
}

void User::OnTonk() {
    knockState = Enums::GameState::Tonk;
    knockMsg = "Tonk";
    OnDeclared();
}

void User::OnDeclared() {
    Show(KnockButton, false);
    // A declared hand is final: no draw or discard after it.
    canDrawCard = canDiscardCard = false;
    removeAllSelectedCards();
    if (BoardManager::instance) {
        BoardManager::instance->gameState = knockState;
        BoardManager::instance->knockPlayerId = playerID;
    }
    ShowDeclareAnimation(knockMsg);
    knocked = true;
    isPlayed = true;
    RefreshThrowHighest();
}

void User::Banner(const std::string& message, engine::GameObject* target) {
    if (!BoardManager::instance || !BoardManager::instance->declarePrefab)
        return;
    engine::GameObject* banner = engine::Instantiate(BoardManager::instance->declarePrefab, gameObject());
    if (!banner)
        return;
    if (auto* text = banner->GetComponentInChildren<engine::Text>(true))
        text->text = LocalizationManager::LookupOrEnglish(message);
    if (target)
        StartCoroutine(MoveObject::TranslateTo2(banner, CentreOf(target), 0.8f, MoveObject::MoveType::Time));
    engine::Destroy(banner, 1.0);
}

void User::ShowDeclareAnimation(const std::string& message) {
    Banner(message, BoardManager::instance ? BoardManager::instance->mainCanvas.get() : nullptr);
}

void User::BotHasKnocked() {
    roundEnded_ = true;
    Show(newCardButton, false);
    Show(faceupCardButton, false);
    Show(GroupCardButton, false);
    Show(discardCardButton, false);
    Show(KnockButton, false);
    Show(doneButton, true);
    RefreshThrowHighest();
}

void User::OnDone() {
    Show(doneButton, false);
    removeAllSelectedCards();
    engine::GameObject* canvas = nullptr;
    // The object named "Canvas": a root, or the table's canvas just below its root.
    for (engine::GameObject* root : engine::World::Get().rootObjects()) {
        if (!canvas && root->name == "Canvas")
            canvas = root;
        if (!canvas)
            canvas = root->FindChild("Canvas");
    }
    if (!canvas && BoardManager::instance)
        canvas = BoardManager::instance->mainCanvas.get();
    Banner("Done", canvas);
    SoundManager::PlaySound(Enums::Sound::GameDeclare);
    knocked = true;
    isPlayed = true;
}

void User::Reset() {
    removeAllSelectedCards();
    groupedCards.clear();
    cardsObj.clear();
    canDrawCard = canDiscardCard = false;
}
