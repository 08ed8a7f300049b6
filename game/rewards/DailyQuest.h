#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/rewards/AchievementInterface.h"

// The daily quest board: a second board over the achievement rows and counters, whose list
// (achivement) is the pool of all quests. On the first menu start of a calendar day it draws three
// distinct quests for the day, stores them, lowers every quest counter and sends the magic chest
// back to its first stage; on other starts it shows the stored three. Only the day of the month is
// compared, as read from the date clock. A scene singleton of its own, apart from the achievement
// board's instance.
class DailyQuest : public AchievementInterface {
  public:
    static inline engine::Ref<DailyQuest> instance;
    static constexpr const char* QuestList = "QuestList";
    static constexpr const char* LastDayQuest = "LastDayQuest";
    // The magic chest's stored stage, set back to the first on a new day.
    static constexpr const char* ChestStage = "lastTimerCollect";
    static constexpr int kQuestsADay = 3;

    // Today's quests, in display order.
    std::vector<AchievementSystem::Achievement> TodayQuest;
    bool isNewDay = false;

    // Rebuilds the rows of today's quests.
    void SetUpQuest();
    void UpdateQuest() { SetUpQuest(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Compares the stored day of the month with today's and stores today's.
    void CheckDate();
    // Draws the day's quests from the pool and stores their indexes.
    void FetchQuest();
    // Takes the stored quests; a stored list that does not name them draws anew.
    void GetQuestList();
    // Lowers the counter of every quest of the pool.
    void ResetDailyQuest();
    // The number of quests a day: three, or the whole pool when it is smaller.
    int QuestsADay() const;
};
