#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/ui/Button.h"
#include "game/player/CardGroup.h"
#include "game/player/User.h"
#include "game/table/CardValue.h"
#include "tests/game/player/ScriptedBot.h"
#include "tests/support/HeadlessFixture.h"

// The "Game" scene with the human's seat and one scripted bot, a fixture deal, and the hands of a
// person: taps on cards, button presses and drags through the event system.
class SeatFixture : public testsupport::HeadlessFixture {
  public:
    // Short names for cards: C(9) is the 9 of clubs, S(1) the ace of spades.
    static CardValue C(int rank) { return {1, rank}; }
    static CardValue D(int rank) { return {2, rank}; }
    static CardValue H(int rank) { return {3, rank}; }
    static CardValue S(int rank) { return {4, rank}; }

    struct Deal {
        std::vector<CardValue> human;     // 5 cards, in the order they are dealt
        std::vector<CardValue> bot;       // 5 cards
        std::vector<CardValue> stockTop;  // the next cards of the stock, top first
        bool humanFirst = true;           // the human deals and plays the first turn
        Enums::GameMode mode = Enums::GameMode::Knock;
        bool realBot = false;  // the game's own bot in place of the scripted one
    };

  protected:
    // Builds the scene and deals; returns once the hand is revealed and grouped, or at once when
    // wait is false.
    void Start(const Deal& deal, bool wait = true);
    // Steps until the human's turn has begun (true) or the round ended first.
    bool UntilHumanTurn();
    // Steps until the human's turn is over.
    bool UntilTurnOver();
    // Steps until no card of the human's is in flight and layouts are placed.
    void Settle();

    User& user() const { return *User::instance; }
    ScriptedBot& bot() const;
    // The hand card with this value, or null.
    engine::GameObject* Hand(CardValue v) const;
    CardGroup* GroupOf(CardValue v) const;
    std::vector<CardValue> HandValues() const;
    std::vector<CardValue> SelectedValues() const;

    // A finger tap on a hand card (its tap button).
    bool Tap(CardValue v);
    bool Press(const engine::Ref<engine::Button>& button);
    // Presses a hand group's own button (its spread or add-here button).
    bool PressGroupButton(CardGroup* group, bool spread);
    // Drags a hand card with the pointer and lets it go at a canvas point.
    void Drag(CardValue v, engine::Vec2 to);
    static engine::Vec2 CentreOf(engine::GameObject* obj);
    engine::Vec2 DiscardPoint() const;

    // The names of the seat's play buttons that are shown.
    std::set<std::string> ShownButtons() const;
    // Empty when each of the 52 cards is in exactly one place (stock, discard pile, one hand group
    // or loose in the hand, one spread, a bot's hand) and the hand's lists agree; else what is wrong.
    std::string CardsInOnePlace() const;
};

bool operator==(const CardValue& a, const CardValue& b);
std::ostream& operator<<(std::ostream& os, const CardValue& v);
