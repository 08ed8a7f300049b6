/*
 * Deals a rigged two-seat round and drives the human seat the way a player would, for tests that
 * share this fixture. Start fixes the order of the pack and loads the scene; after it the waiting
 * helpers step frames until a turn begins, a turn ends or the cards come to rest. Lookups go from
 * a card's value to its object, its group or the selection, and the input helpers press buttons
 * directly or drag with the pointer. CardsInOnePlace then checks that the table's separate lists
 * still agree and account for the whole pack. The helpers read live singletons, so Start has to
 * run before them.
 */
#include "tests/game/player/SeatFixture.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/player/Draggable.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SeatTemplates.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/Deck.h"
#include "game/table/SpreadCardsGroup.h"
#include "game/table/Waste.h"

// Lets test assertions compare single cards and whole vectors of them.
bool operator==(const CardValue& a, const CardValue& b) {
    return a.equals(b);
}

// Failed assertions print cards in the notation the tests use: suit 4, rank 1 comes out as S1 and
// suit 2, rank 13 as D13. The range check keeps a bad suit from indexing outside the string; it
// prints as a question mark.
std::ostream& operator<<(std::ostream& os, const CardValue& v) {
    static const char* suits = "?CDHS";
    return os << (v.Suit >= 1 && v.Suit <= 4 ? suits[v.Suit] : '?') << v.Rank;
}

namespace {

// The pointers are borrowed from the scene, so fetch them again after stepping frames rather than
// keeping them.
template <class T>
std::vector<T*> AllInScene() {
    std::vector<T*> out;
    for (engine::GameObject* root : engine::World::Get().rootObjects())
        for (T* t : root->GetComponentsInChildren<T>(true))
            out.push_back(t);
    return out;
}

}  // namespace

// The mode, turn and deck hook are static state and must be in place before the scene loads and
// deals. With wait false it returns one frame after loading, so a test can act during the deal.
void SeatFixture::Start(const Deal& deal, bool wait) {
    Dealer::noOfPlayer = 2;
    BoardManager::mode = deal.mode;
    // The dealer plays first; with the human (seat 2) dealing, each pass goes bot, human.
    BoardManager::currentTurn = deal.humanFirst ? 2 : 1;
    std::vector<CardValue> top;
    // Interleaves the hands in dealing order, so each hand needs at least five cards. With human
    // S1, S2 and bot C10, D10, the pack starts C10, S1, D10, S2 when the human is first, and S1,
    // C10, S2, D10 otherwise.
    for (size_t i = 0; i < 5; ++i) {
        if (deal.humanFirst) {
            top.push_back(deal.bot[i]);
            top.push_back(deal.human[i]);
        } else {
            top.push_back(deal.human[i]);
            top.push_back(deal.bot[i]);
        }
    }
    // Ten cards are dealt, so stockTop starts at the eleventh and its first card is the first one
    // drawn.
    top.insert(top.end(), deal.stockTop.begin(), deal.stockTop.end());
    // The list is captured by value because the hook stays set after this function has returned.
    Dealer::onDeckBuilt = [top](Deck& deck) { deck.PutOnTop(top); };
    // Built as a scene load builds it: every object wakes once the whole tree is there.
    if (deal.realBot)
        engine::SceneManager::Register(GameScene::kName,
                                       [] { GameScene::Build(BuildUserSeat, BuildBotSeat); });
    else
        engine::SceneManager::Register(GameScene::kName,
                                       [] { GameScene::Build(BuildUserSeat, BuildScriptedBotSeat); });
    engine::SceneManager::LoadScene(GameScene::kName);
    Step();
    if (!wait)
        return;
    // A failure here ends only Start; the calling test carries on.
    ASSERT_TRUE(StepUntil([] {
        return User::instance && User::instance->groupedCards.size() > 0 && BoardManager::instance &&
               BoardManager::instance->gameState == Enums::GameState::Running;
    }));
    Settle();
}

// Waiting also stops when the round leaves Running, so a round that ends early does not use up the
// whole wait. The last check turns that case into false.
bool SeatFixture::UntilHumanTurn() {
    return StepUntil([this] {
               return (User::instance && User::instance->canDrawCard) ||
                      (BoardManager::instance &&
                       BoardManager::instance->gameState != Enums::GameState::Running);
           }) &&
           user().canDrawCard;
}

// A turn counts as over only when the thrown card has landed as well.
bool SeatFixture::UntilTurnOver() {
    return StepUntil([this] { return user().isPlayed && user().cardsInFlight() == 0; });
}

// Two more frames run after the last card lands. A wait that runs out is not reported here.
void SeatFixture::Settle() {
    StepUntil([] { return !User::instance || User::instance->cardsInFlight() == 0; });
    Step(2);
}

// Seat 1 is the bot. Usable only when the deal did not ask for realBot, as the component is
// dereferenced directly.
ScriptedBot& SeatFixture::bot() const {
    return *BoardManager::instance->Players.front()->GetComponent<ScriptedBot>();
}

// Null means the card is not in the hand, which tests use to check that a card was taken or has
// left.
engine::GameObject* SeatFixture::Hand(CardValue v) const {
    for (const auto& r : user().cardsObj)
        if (r && r->GetComponent<Card>()->CV.equals(v))
            return r.get();
    return nullptr;
}

// Null both for a card outside the hand and for a loose one, so two such cards compare as being in
// the same group.
CardGroup* SeatFixture::GroupOf(CardValue v) const {
    engine::GameObject* card = Hand(v);
    Card* c = card ? card->GetComponent<Card>() : nullptr;
    return c && c->groupParent ? c->groupParent->GetComponent<CardGroup>() : nullptr;
}

std::vector<CardValue> SeatFixture::HandValues() const {
    std::vector<CardValue> out;
    for (const auto& r : user().cardsObj)
        if (r)
            out.push_back(r->GetComponent<Card>()->CV);
    return out;
}

std::vector<CardValue> SeatFixture::SelectedValues() const {
    std::vector<CardValue> out;
    for (const auto& r : user().selectedCards)
        if (r)
            out.push_back(r->GetComponent<Card>()->CV);
    return out;
}

// Presses the card's button without the pointer, so it works even where another card covers it.
// False if the card is not in the hand or the press is refused.
bool SeatFixture::Tap(CardValue v) {
    engine::GameObject* card = Hand(v);
    auto* button = card ? card->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
}

bool SeatFixture::Press(const engine::Ref<engine::Button>& button) {
    return button && button->Press();
}

bool SeatFixture::PressGroupButton(CardGroup* group, bool spread) {
    if (!group)
        return false;
    engine::GameObject* obj = spread ? group->spreadButton.get() : group->addHereButton.get();
    auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
    return button && button->Press();
}

// Local points are measured from the pivot. For a 100 by 40 object, pivot (0, 0) gives the local
// point (50, 20) and pivot (0.5, 0.5) gives (0, 0).
engine::Vec2 SeatFixture::CentreOf(engine::GameObject* obj) {
    const engine::Transform& t = obj->transform();
    engine::Vec2 s = t.size();
    return t.TransformPoint({(0.5f - t.pivot.x) * s.x, (0.5f - t.pivot.y) * s.y});
}

engine::Vec2 SeatFixture::DiscardPoint() const {
    return CentreOf(BoardManager::instance->discardTransform.get());
}

void SeatFixture::Drag(CardValue v, engine::Vec2 to) {
    engine::GameObject* card = Hand(v);
    ASSERT_NE(card, nullptr) << v;
    Card* c = card->GetComponent<Card>();
    // Grip the card by its visible left edge: in a group the next card covers the rest of it.
    engine::GameObject* image = c->cardImage->gameObject();
    engine::Vec2 centre = CentreOf(image);
    // Twelve units inside the left edge: an image 100 wide centred at x 300 is gripped at 262.
    engine::Vec2 grip{centre.x - image->transform().size().x / 2 + 12, centre.y};
    // Checked before pressing, so a covered card fails here by name instead of another object
    // being dragged.
    engine::GameObject* hit = engine::EventSystem::Raycast(grip);
    ASSERT_EQ(hit, image) << "card " << v << " cannot be gripped at " << grip.x << "," << grip.y << ": hit "
                          << (hit ? hit->name + " of " + (hit->parent() ? hit->parent()->name : "")
                                  : "nothing");
    engine::EventSystem::PointerDown(grip);
    engine::Vec2 mid = grip + (to - grip) * 0.5f;
    // The moves are spread over frames so the table updates while the card is held; the final move
    // and the release share one frame.
    engine::EventSystem::PointerMove(grip + engine::Vec2{0, 30});
    Step();
    engine::EventSystem::PointerMove(mid);
    Step();
    engine::EventSystem::PointerMove(to);
    engine::EventSystem::PointerUp(to);
    Step();
}

std::set<std::string> SeatFixture::ShownButtons() const {
    std::set<std::string> out;
    auto add = [&out](const engine::Ref<engine::Button>& b, const char* name) {
        // A button under a hidden parent counts as hidden too.
        if (b && b->gameObject()->activeInHierarchy())
            out.insert(name);
    };
    add(user().newCardButton, "Draw");
    add(user().faceupCardButton, "TakeDiscard");
    add(user().GroupCardButton, "Group");
    add(user().discardCardButton, "Discard");
    add(user().SpreadCardsButton, "Spread");
    add(user().KnockButton, "Knock");
    add(user().doneButton, "Done");
    add(user().throwHighestButton, "ThrowHighest");
    return out;
}

// Returns an empty string when all is well. Broken links between lists return at once with the
// first problem; miscounted cards are gathered into one message at the end. Call it with no card
// in flight.
std::string SeatFixture::CardsInOnePlace() const {
    std::map<std::pair<int, int>, std::vector<std::string>> places;
    auto put = [&places](const CardValue& v, const std::string& where) {
        places[{v.Suit, v.Rank}].push_back(where);
    };

    if (Dealer::instance && Dealer::instance->deck)
        for (const CardValue& v : Dealer::instance->deck->cardValuesList)
            put(v, "stock");
    if (Waste::instance) {
        for (const CardValue& v : Waste::instance->wastePile)
            put(v, "discard");
        if (Waste::instance->wastePile.size() != Waste::instance->wastePileObjects.size())
            return "discard pile lists differ";
    }
    for (SpreadCardsGroup* s : AllInScene<SpreadCardsGroup>())
        for (const CardValue& v : s->Values())
            put(v, "spread");
    for (ScriptedBot* b : AllInScene<ScriptedBot>())
        for (const CardValue& v : b->hand)
            put(v, "bot");
    // Scripted bots were counted from their plain values above, and the human's cards are counted
    // below; including either here would count them twice.
    for (Seat* s : AllInScene<Seat>())
        if (!s->isHuman() && !dynamic_cast<ScriptedBot*>(s))
            for (const auto& r : s->cardsObj)
                if (r)
                    put(r->GetComponent<Card>()->CV, "bot");

    // The human's hand: every card in cardsObj is in exactly one live group that lists it (or in
    // none, loose), and every group's card is in the hand.
    std::map<const engine::GameObject*, int> groupsHolding;
    for (CardGroup* g : AllInScene<CardGroup>()) {
        // A group awaiting destruction can still be found in the scene, but must have given up its
        // cards already.
        if (g->gameObject()->destroyRequested()) {
            if (g->GetCardsCount() != 0)
                return "a destroyed group still holds cards";
            continue;
        }
        if (g->GetCardsCount() == 0)
            return "an empty group is alive";
        bool listed = std::any_of(user().groupedCards.begin(), user().groupedCards.end(),
                                  [g](const auto& r) { return r.get() == g; });
        if (!listed)
            return "a live group is missing from groupedCards";
        for (const auto& r : g->group) {
            if (!r)
                return "a group holds a destroyed card";
            ++groupsHolding[r.get()];
            if (r->GetComponent<Card>()->groupParent.get() != g->gameObject())
                return "a card's groupParent disagrees with its group";
            if (!user().inHand(r.get()))
                return "a group holds a card that is not in the hand";
        }
    }
    for (const auto& r : user().cardsObj) {
        if (!r)
            return "the hand holds a destroyed card";
        // A card listed by two group objects has already failed the groupParent check, so a count
        // of 2 here means one group lists it twice.
        if (groupsHolding[r.get()] > 1)
            return "a card is in two groups";
        put(r->GetComponent<Card>()->CV, "hand");
    }
    // Compares objects, not values, so the same object listed twice is told apart from two objects
    // showing the same card.
    std::set<const engine::GameObject*> unique;
    for (const auto& r : user().cardsObj)
        unique.insert(r.get());
    if (unique.size() != user().cardsObj.size())
        return "a card is twice in the hand";

    std::string problems;
    for (int suit = 1; suit <= 4; ++suit)
        for (int rank = 1; rank <= 13; ++rank) {
            // Indexing adds an empty entry for a card found nowhere, which is then reported as
            // being in 0 places.
            const auto& where = places[{suit, rank}];
            if (where.size() == 1)
                continue;
            std::ostringstream os;
            os << CardValue(suit, rank) << " is in " << where.size() << " places:";
            for (const auto& w : where)
                os << ' ' << w;
            problems += os.str() + "; ";
        }
    // The loop above has made an entry for each of the 52 real cards, so a larger size means some
    // card has a suit or rank out of range.
    if (places.size() != 52)
        problems += "cards outside the pack; ";
    return problems;
}
