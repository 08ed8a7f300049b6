#include "game/rewards/DailyQuest.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "engine/services/DateClock.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rewards/AchievementInterface.h"

using engine::Debug;
using engine::PlayerPrefs;

namespace {

const bool kStaticsReset = engine::Statics::Register([] { DailyQuest::instance = nullptr; });

// The decimal parts of a comma list; false when a part is not a whole number.
bool ParseIndexes(const std::string& text, std::vector<int>* out) {
    size_t begin = 0;
    // The <= lets an empty last part be seen and refused: "3," has size 2, and after the 3 begin
    // is 2, where first equals last. An empty text fails the same way.
    while (begin <= text.size()) {
        size_t end = text.find(',', begin);
        if (end == std::string::npos)
            end = text.size();
        int value = 0;
        const char* first = text.data() + begin;
        const char* last = text.data() + end;
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (first == last || ec != std::errc() || ptr != last)
            return false;
        out->push_back(value);
        begin = end + 1;
    }
    return true;
}

}  // namespace

void DailyQuest::Awake() {
    engine::MakeSingleton(this, engine::SecondCopy::DestroyComponent);
}

void DailyQuest::OnDestroy() {
    engine::ReleaseSingleton(this);
}

void DailyQuest::Start() {
    // The day's mark, its draw, the lowered counters (which open the claims again) and the chest's
    // first stage are kept together: a new day whose start the store refused is begun again at the
    // next start, never half begun (a mark without the rest, or claims opened twice in one day).
    const bool kept = PlayerPrefs::WriteTogether([this] {
        CheckDate();
        if (isNewDay) {
            FetchQuest();
            ResetDailyQuest();
            PlayerPrefs::SetInt(ChestStage, 0);
        } else {
            GetQuestList();
        }
    });
    if (!kept) {
        Debug::LogError(
            "<color=red>Daily quests: the start of the day was not stored; it is begun again at the "
            "next start</color>");
        // The boards were built inside the dropped transaction: show what is stored.
        if (AchievementInterface::instance)
            AchievementInterface::instance->SetUpAchivement();
    }
    SetUpQuest();
}

void DailyQuest::SetUpQuest() {
    // TodayQuest holds copies, so the done marks BuildRows sets land on today's quests and not on
    // the pool.
    BuildRows(TodayQuest);
}

int DailyQuest::QuestsADay() const {
    // A pool smaller than the daily number is used whole, which keeps the draw from running out of
    // candidates.
    return std::min<int>(kQuestsADay, static_cast<int>(achivement.size()));
}

void DailyQuest::CheckDate() {
    const int stored = PlayerPrefs::GetInt(LastDayQuest);
    const engine::LocalDateTime now = engine::DateClock::LocalNow();
    Debug::Log("Date: " + now.ToString());
    isNewDay = stored == 0 || stored != now.day;
    if (isNewDay)
        Debug::Log("Date.day: " + std::to_string(now.day) + " added");
    PlayerPrefs::SetInt(LastDayQuest, now.day);
}

void DailyQuest::FetchQuest() {
    TodayQuest.clear();
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(achivement.size()); ++i)
        candidates.push_back(i);
    std::string stored;
    for (int n = 0; n < QuestsADay(); ++n) {
        const int k = engine::Random::Range(0, static_cast<int>(candidates.size()));
        const int pick = candidates[k];
        // Removing the pick prevents repeats: from 0,1,2,3 with k = 1 the pick is 1, and k = 1
        // again then gives 2.
        candidates.erase(candidates.begin() + k);
        TodayQuest.push_back(achivement[pick]);
        if (n)
            stored += ',';
        stored += std::to_string(pick);
    }
    PlayerPrefs::SetString(QuestList, stored);
}

void DailyQuest::GetQuestList() {
    const std::string stored = PlayerPrefs::GetString(QuestList);
    Debug::Log("Quest List :" + stored);
    std::vector<int> picks;
    // A longer list passes and is cut to today's number. The loop below refuses repeats: in 2,5,2
    // the last 2 is found at position 0, before its own.
    bool good = ParseIndexes(stored, &picks) && static_cast<int>(picks.size()) >= QuestsADay();
    picks.resize(good ? QuestsADay() : 0);
    // Three distinct quests of the pool, as the draw stores them.
    for (size_t i = 0; i < picks.size(); ++i)
        good = good && picks[i] >= 0 && picks[i] < static_cast<int>(achivement.size()) &&
               std::find(picks.begin(), picks.begin() + i, picks[i]) == picks.begin() + i;
    if (!good) {
        Debug::LogWarning("<color=orange>Quest List \"" + stored +
                          "\" does not name today's quests; drawing them anew</color>");
        // Only the draw is replaced here; the counters and the chest stage keep their values.
        FetchQuest();
        return;
    }
    TodayQuest.clear();
    for (int pick : picks)
        TodayQuest.push_back(achivement[pick]);
}

void DailyQuest::ResetDailyQuest() {
    // Runs over a copy, since each Decrement rebuilds the boards while the loop is under way. The
    // whole pool is lowered by 10, not just today's quests: a count of 10 or less returns to 0.
    for (const AchievementSystem::Achievement& quest : std::vector(achivement))
        Decrement(quest.nameId);
}
