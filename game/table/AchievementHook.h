#pragma once
#include <functional>
#include <string>

// How the table advances an achievement counter by its id ("welcome" at the end of a round, the
// "won..." ids when the human wins) without knowing the achievement board, which sits above the
// table: the scene that builds the table hands the board's Increment down. Unset, nothing advances.
class AchievementHook {
  public:
    static inline std::function<void(const std::string& id)> Increment;

    // Increment(id) when it is set.
    static void Advance(const std::string& id);
};
