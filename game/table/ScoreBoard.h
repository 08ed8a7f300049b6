#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/table/Settlement.h"

// The end of a round on the table: one row per seat with its revealed hand and points, the winner
// by the way the round ended, each row's coin result, the human's winnings paid into the stored
// balance, the win count, the win celebration (or the losing sound) and the next-round button.
// Built once per round; the round controller's end sequence opens it.
class ScoreBoard : public engine::Component {
  public:
    static inline engine::Ref<ScoreBoard> instance;

    // The panel; hidden until the settlement.
    engine::Ref<engine::GameObject> scoreBoard;
    // The template of one row: an object with a ScoreItem.
    engine::Template scorePrefab;
    // The rows' parent; lays them out in display order.
    engine::Ref<engine::GameObject> content;
    // The next-round button; hidden until the settlement.
    engine::Ref<engine::GameObject> nextRound;
    engine::Ref<engine::GameObject> userWinnerAnimation;
    // The human's coin balance on the board; it follows CoinBalance::OnChanged.
    engine::Ref<engine::Text> userCoins;
    // One line on how the round ended (RoundEndLine).
    engine::Ref<engine::Text> resultText;
    // Table objects the open board would only half cover (the coin display at its corner): hidden
    // while it shows. The board shows the balance itself.
    std::vector<engine::Ref<engine::GameObject>> hiddenWhileShown;
    // The rows in player id order: index i is player id i + 1.
    std::vector<engine::Ref<engine::GameObject>> playerScores;

    // Builds the rows and settles the round by the round controller's state.
    void ShowScoreBoard();
    // The settlement of a Knock.
    void CalculateScore();
    // The seat with the fewest points by the tie rules of 2 and 3 seats.
    int GetWinnerId() const;
    // The winner's row shows wcoins, every other row -lcoins.
    void setCoins(int winner, int64_t wcoins, int64_t lcoins);
    // Advances the eight "won..." achievements by one (the human won).
    void updateAchivement();
    // The win celebration; pcoins is the human's balance before the payout.
    engine::Routine ShowWinnerAnimation(int pcoins);
    // Counts userCoins up from pcoins to tcoins over half a second, after 1.5 s.
    engine::Routine UpdateCoinsAmount(int pcoins, int tcoins);

    // The outcome of the last settlement (for the simulator and the tests).
    const Settlement::Result& lastResult() const { return lastResult_; }
    bool settled() const { return settled_; }

    static constexpr double kCelebrationDelay = 5.0;
    static constexpr double kCountUpDelay = 1.5;
    static constexpr double kCountUpSeconds = 0.5;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The seats' points in player id order, as the rows recounted them.
    std::vector<int> SeatPoints() const;
    // The line on how the round ended, and the round counted in the player's statistics.
    void TellTheEnd(Enums::GameState state, int knockPlayerId);
    void ShowRing(int playerId, bool on);
    // Pays the settled result into the store and starts the celebration or the losing sound.
    void Payout(const Settlement::Result& result);
    void ShowBalance(int coins);

    Settlement::Result lastResult_;
    bool settled_ = false;
    // A win's count-up is to come: the balance shown stays the one from before the payout.
    bool countingUp_ = false;
    engine::Event<>::Subscription showSub_;
    engine::Event<int>::Subscription coinsSub_;
};
