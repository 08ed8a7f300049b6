/*
 * Drives a table seat by script, so a test can run rounds without input. The deal event sets its
 * points, each turn passes one card from the stock to the waste, and the counters and turnLog
 * record the calls for later checks.
 */
#include "tests/support/TestSeat.h"

#include "engine/core/Statics.h"
#include "game/scenes/SeatTemplates.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "game/table/MeldRules.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/Stock.h"
#include "game/table/Waste.h"

namespace testsupport {
namespace {
const bool kStaticsReset = engine::Statics::Register([] { TestSeat::turnLog.clear(); });
}  // namespace

void TestSeat::OnEnable() {
    // forcedPoints is read when the event fires, so a test can set it after enabling, up to the
    // end of the deal.
    dealtSub_ =
        Dealer::OnCardDealt.Subscribe([this] { points = forcedPoints.value_or(MeldRules::Points(hand)); });
}

void TestSeat::OnDisable() {
    dealtSub_.reset();
}

void TestSeat::addCard(const CardValue& cv) {
    hand.push_back(cv);
}

engine::Routine TestSeat::TurnHandler() {
    turnLog.push_back(playerID);
    ++turns;
    std::optional<CardValue> drawn = Stock::instance ? Stock::instance->drawCard() : std::nullopt;
    if (BoardManager::instance)
        BoardManager::instance->firstTurn = false;
    // The drawn card is in neither hand nor the waste while this runs.
    if (onTurn)
        onTurn(*this);
    if (drawn && Waste::instance)
        Waste::instance->addCard(*drawn);
    // Makes this a coroutine; with no co_await before it, the body runs through without pausing.
    co_return;
}

void TestSeat::BotHasKnocked() {
    ++botHasKnockedCalls;
    if (autoDone)
        knocked = true;
}

void TestSeat::DeclaredGame() {
    ++declaredCalls;
    knocked = true;
}

engine::GameObject* BuildTestSeat(engine::GameObject* parent, bool human) {
    engine::GameObject* root = BuildSeatFrame(parent, human);
    root->name = human ? "TestUserSeat" : "TestBotSeat";
    auto* seat = root->AddComponent<TestSeat>();
    seat->human = human;
    seat->handCard = root->FindChild("Hand");
    if (engine::GameObject* spread = root->FindChild("Spread"))
        seat->spreadCardManager = spread->GetComponent<SpreadCardManager>();
    return root;
}

}  // namespace testsupport
