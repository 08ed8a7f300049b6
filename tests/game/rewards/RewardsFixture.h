#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/rewards/AchievemetItem.h"
#include "tests/support/FakeDateClock.h"
#include "tests/support/HeadlessFixture.h"

namespace rewardstest {

// A main menu holding the rewards' pieces as the menu scene places them (the wheel, the chest and
// the two boards), on a fake date clock, with the string table in English.
class RewardsFixture : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override;
    // Loads the menu afresh (a scene load) and runs its first frames.
    void LoadMenu();
    // Loads another scene (as a round of the table would), leaving the menu.
    void LeaveMenu();

    // Shows a board's panel, as its menu button does (its rows can only be pressed while shown).
    static void Open(engine::GameObject* board);
    // The live rows under a board's content, in order (rows about to go are left out).
    static std::vector<AchievemetItem*> Rows(engine::GameObject* content);
    // Stores a counter text as the rows write it.
    static void StoreCounter(const std::string& id, int progress, bool claimed);
    static std::string Counter(const std::string& id);

    engine::FakeDateClock* date = nullptr;
    int coinBursts = 0;
};

}  // namespace rewardstest
