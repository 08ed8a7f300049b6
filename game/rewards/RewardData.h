#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/rewards/Achievement.h"

// The rewards' lists in the game's data files: the achievement list (achievements.json), the daily
// quest pool (quests.json) and the wheel's twelve prizes (wheel.json). Reading never throws: a file
// that cannot be read or parsed gives an empty list (the wheel its fallback prizes), and a record
// that is not whole is left out, each with one line (DataFile::Complain). Every id the game advances belongs
// to one of the two boards only, since both boards keep their counters in the same store keys.
class RewardData {
  public:
    static constexpr const char* kAchievementsFile = "achievements.json";
    static constexpr const char* kQuestsFile = "quests.json";
    static constexpr const char* kWheelFile = "wheel.json";
    static constexpr int kWheelSectors = 12;

    // Records from a JSON array of objects {"id","nameId","name","description","reward","condition"};
    // a record without a non-empty nameId, with a nameId listed before it, with a reward outside 0 to
    // DataFile::kMaxCoins or a target below 1 is left out.
    static std::vector<AchievementSystem::Achievement> ParseRecords(const std::string& text,
                                                                    const std::string& source);
    // The quest pool without the quests on an id of the achievement list (each with a log line): the
    // two boards share their counters, so a quest's daily lowering would undo the achievement's
    // progress and a quest's claim would mark the achievement claimed.
    static std::vector<AchievementSystem::Achievement> QuestPool(
        std::vector<AchievementSystem::Achievement> pool,
        const std::vector<AchievementSystem::Achievement>& achievements, const std::string& source);
    // The wheel's prizes from a JSON array of twelve whole numbers of coins, each 0 to
    // DataFile::kMaxCoins; any other content gives the fallback prizes (with a line).
    static std::vector<int> ParsePrizes(const std::string& text, const std::string& source);
    // What the wheel pays when its file is missing or damaged.
    static std::vector<int> FallbackPrizes();

    // The lists of the resource folder, read once per run.
    static const std::vector<AchievementSystem::Achievement>& DefaultAchievements();
    static const std::vector<AchievementSystem::Achievement>& DefaultQuests();
    static const std::vector<int>& DefaultWheelPrizes();
};
