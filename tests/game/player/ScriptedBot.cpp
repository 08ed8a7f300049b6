/*
 * Plays a seat from a list of moves instead of from any judgement of its cards. The turn coroutine
 * looks up its move, waits, then either ends the round with a knock or passes a stock card
 * straight to the discard pile, leaving its own hand as it was. Laying a spread is separate from
 * turns: a test calls it directly, and it turns plain hand values into card objects.
 */
#include "tests/game/player/ScriptedBot.h"

#include <algorithm>

#include "game/scenes/SeatTemplates.h"
#include "game/table/BoardManager.h"
#include "game/table/Card.h"
#include "game/table/Dealer.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"

engine::Routine ScriptedBot::TurnHandler() {
    ++turns;
    inTurn = true;
    // The counter is raised first, so turn 1 reads script[0]; with two entries, turn 3 falls back
    // to DrawDiscard.
    Play play = static_cast<size_t>(turns) <= script.size() ? script[turns - 1] : Play::DrawDiscard;
    co_await engine::WaitForSeconds{thinkSeconds};
    // Nothing here resets release, so once it is true a later Hold goes straight on.
    if (play == Play::Hold)
        co_await engine::WaitUntil{[this] { return release; }};
    BoardManager* board = BoardManager::instance.get();
    if (play == Play::Knock && board) {
        board->gameState = Enums::GameState::Knock;
        board->knockPlayerId = playerID;
        knocked = true;
        inTurn = false;
        co_return;
    }
    if (Stock::instance && Waste::instance) {
        if (std::optional<CardValue> cv = Stock::instance->drawCard()) {
            if (board)
                board->firstTurn = false;
            Waste::instance->addCard(*cv);
        }
    }
    inTurn = false;
}

void ScriptedBot::LaySpread(const std::vector<CardValue>& values) {
    if (!spreadCardManager || !Dealer::instance)
        return;
    std::vector<engine::Ref<engine::GameObject>> cards;
    for (const CardValue& v : values) {
        auto it = std::find_if(hand.begin(), hand.end(), [&](const CardValue& h) { return h.equals(v); });
        if (it == hand.end())
            continue;
        // Taken out of the hand before the object exists, so CardsInOnePlace counts the card under
        // the spread alone.
        hand.erase(it);
        engine::GameObject* obj =
            engine::Instantiate(Dealer::instance->cardPrefab, spreadCardManager->gameObject());
        obj->GetComponent<Card>()->CV = v;
        cards.emplace_back(obj);
    }
    spreadCardManager->addGroup(cards);
}

engine::GameObject* BuildScriptedBotSeat(engine::GameObject* parent) {
    engine::GameObject* seat = BuildSeatFrame(parent, false);
    seat->name = "ScriptedBot";
    auto* bot = seat->AddComponent<ScriptedBot>();
    bot->handCard = seat->FindChild("Hand");
    if (engine::GameObject* spread = seat->FindChild("Spread"))
        bot->spreadCardManager = spread->GetComponent<SpreadCardManager>();
    return seat;
}
