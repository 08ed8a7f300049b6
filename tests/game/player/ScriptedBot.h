#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/table/CardValue.h"
#include "game/table/Seat.h"

// A computer seat for the human player's tests: it keeps its hand as plain values and plays each
// turn from a script, so a test decides what the other player does and when.
class ScriptedBot : public Seat {
  public:
    enum class Play { DrawDiscard, Knock, Hold };

    std::vector<CardValue> hand;
    // One entry per turn; after the script runs out every turn is DrawDiscard.
    std::vector<Play> script;
    // Game seconds the bot thinks before it acts.
    double thinkSeconds = 0.5;
    // A Hold turn waits until the test sets release, then draws and discards.
    bool release = false;
    int turns = 0;
    bool inTurn = false;

    engine::Routine TurnHandler() override;
    void addCard(const CardValue& cv) override { hand.push_back(cv); }
    void ShowDeclareAnimation(const std::string&) override {}
    void DeclaredGame() override { knocked = true; }
    // Lays these values of the hand as a spread in the bot's row, as card objects.
    void LaySpread(const std::vector<CardValue>& values);
};

// The seat template: the table's seat frame with a ScriptedBot.
engine::GameObject* BuildScriptedBotSeat(engine::GameObject* parent);
