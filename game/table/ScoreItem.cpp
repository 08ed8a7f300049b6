/*
 * Fills one row of the score board from a seat. SetUp takes over the seat's own hand object,
 * moving it into the row instead of copying it, and has the seat recount its points before they
 * are shown. Human and bot hands take different paths because their layout and scale differ. The
 * coin result and the final ring state are set later through SetCoins and showAnimation.
 */
#include "game/table/ScoreItem.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "game/table/BoardManager.h"
#include "game/table/Seat.h"

namespace {

// Our bot seats hold full-size cards in a container shrunk at the seat, so the bot's row holds its
// hand at half size: with the hand's own scale of 1.3 the bot's cards come out as large as the
// human's (0.65).
constexpr float kBotRowCardsScale = 0.5f;

constexpr engine::Color kLossColor{1, 0, 0, 1};
constexpr engine::Color kGainColor{0, 1, 0, 1};

}  // namespace

void ScoreItem::SetUp(int pid) {
    // Set before the seat is looked up, so even a row without a seat can be found by its id.
    playerId = pid;
    BoardManager* board = BoardManager::instance.get();
    Seat* seat = board ? board->GetSeat(pid) : nullptr;
    if (!seat) {
        engine::Debug::Log("<color=red>Score row without a seat: " + std::to_string(pid) + "</color>");
        return;
    }
    if (seat->isHuman())
        TakeHumanHand(*seat);
    else
        TakeBotHand(*seat);

    if (pointsText)
        pointsText->text = std::to_string(seat->points);
    if (tonkText)
        tonkText->SetActive(seat->points == 0);
    // The ring first marks the seat that declared; the score board may move it to the winner
    // afterwards.
    showAnimation(pid == board->knockPlayerId);
}

void ScoreItem::TakeHumanHand(Seat& seat) {
    seat.ShowIdentityOn(userPic.get(), userName.get());
    engine::GameObject* hand = seat.handCard.get();
    if (hand)
        MoveHand(hand, kHumanHandScale);
    // Counted before the early return, so the points are fresh even when there is no hand object.
    seat.CalculatePoints();
    if (!hand)
        return;

    auto* handRow = hand->GetComponent<engine::LayoutGroup>();
    if (handRow)
        handRow->spacing = 0;
    seat.LayOutHandForScoreBoard();
    // The seat lays the cards out at spacing 0; the rebuild below then applies 10 at once.
    if (handRow)
        handRow->spacing = 10;
    engine::LayoutGroup::ForceRebuildLayoutImmediate(hand);
}

void ScoreItem::TakeBotHand(Seat& seat) {
    seat.ShowIdentityOn(userPic.get(), userName.get());
    engine::GameObject* hand = seat.handCard.get();
    if (hand) {
        if (auto* row = hand->GetComponent<engine::LayoutGroup>()) {
            row->SetEnabled(true);
            row->spacing = 5;
        }
        seat.LayOutHandForScoreBoard();
        MoveHand(hand, kBotHandScale);
        if (cards)
            cards->transform().localScale = {kBotRowCardsScale, kBotRowCardsScale, 1};
        if (auto* group = hand->GetComponent<engine::CanvasGroup>())
            group->alpha = 1;
        engine::LayoutGroup::ForceRebuildLayoutImmediate(hand);
    }
    // Outside the hand check, so a bot without a hand object is still recounted before SetUp reads
    // its points.
    seat.CalculatePoints();
}

// The position is zeroed after the change of parent, so it is relative to the new one. Without a
// cards container the hand keeps its parent but is still scaled and centred there.
void ScoreItem::MoveHand(engine::GameObject* hand, float scale) {
    hand->transform().localScale = {scale, scale, 1};
    if (cards)
        hand->SetParent(cards.get(), false);
    hand->transform().localPosition = {0, 0, 0};
}

void ScoreItem::SetCoins(int64_t coins) {
    if (!coinText)
        return;
    coinText->text = std::to_string(coins);
    // Zero counts as a gain and is shown in green.
    coinText->color = coins < 0 ? kLossColor : kGainColor;
}

void ScoreItem::showAnimation(bool state) {
    if (outerRing)
        outerRing->SetActive(state);
}
