#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/table/Seat.h"

namespace testsupport {

// A seat for scene tests and benchmarks. It keeps its hand as values (no card objects); on its turn
// it draws from the stock and discards the drawn card at once, so its hand stays as dealt. Its
// points are the hand's sum once the deal is complete, or forcedPoints when set. As the human's seat
// it presses Done at once when the round is over (autoDone).
class TestSeat : public Seat {
  public:
    // Player ids in the order their turns began; reset with the engine's statics.
    static inline std::vector<int> turnLog;

    bool human = false;
    bool autoDone = true;
    std::optional<int> forcedPoints;
    // Runs in each turn between the draw and the discard: tests declare Knock or Tonk here.
    std::function<void(TestSeat&)> onTurn;

    std::vector<CardValue> hand;
    std::vector<std::string> banners;
    int turns = 0;
    int declaredCalls = 0;
    int botHasKnockedCalls = 0;
    int resetCalls = 0;
    int identity = 0;

    bool isHuman() const override { return human; }
    engine::Routine TurnHandler() override;
    void ShowDeclareAnimation(const std::string& message) override { banners.push_back(message); }
    void addCard(const CardValue& cv) override;
    void BotHasKnocked() override;
    void DeclaredGame() override;
    void updatePlayer(int dp) override { identity = dp; }
    void Reset() override { ++resetCalls; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Event<>::Subscription dealtSub_;
};

// Seat objects for the table scene: the shared seat frame with a TestSeat wired to its hand
// container and spread row.
engine::GameObject* BuildTestSeat(engine::GameObject* parent, bool human);
inline engine::GameObject* BuildTestUserSeat(engine::GameObject* parent) {
    return BuildTestSeat(parent, true);
}
inline engine::GameObject* BuildTestBotSeat(engine::GameObject* parent) {
    return BuildTestSeat(parent, false);
}

}  // namespace testsupport
