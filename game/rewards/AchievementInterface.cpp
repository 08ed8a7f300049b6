/*
 * Edits stored achievement counters by id and rebuilds the rows that show them. An edit reads the
 * counter's text from PlayerPrefs, parses it, writes the new text and then rebuilds the boards,
 * whose rows read the store again, so the write has to come before the rebuild. BuildRows takes
 * its list as a parameter, which lets DailyQuest show the day's quests with the same code.
 */
#include "game/rewards/AchievementInterface.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rewards/AchievementCounter.h"
#include "game/rewards/AchievemetItem.h"
#include "game/rewards/DailyQuest.h"

using engine::Debug;
using engine::PlayerPrefs;

namespace {
const bool kStaticsReset = engine::Statics::Register([] { AchievementInterface::instance = nullptr; });
}  // namespace

void AchievementInterface::Awake() {
    engine::MakeSingleton(this, engine::SecondCopy::DestroyComponent);
}

void AchievementInterface::Start() {
    SetUpAchivement();
}

void AchievementInterface::OnDestroy() {
    engine::ReleaseSingleton(this);
}

void AchievementInterface::SetUpAchivement() {
    BuildRows(achivement);
}

void AchievementInterface::BuildRows(std::vector<AchievementSystem::Achievement>& records) {
    if (!Content || !AchivementPrefab)
        return;
    for (engine::GameObject* row : Content->children())
        engine::Destroy(row);
    for (AchievementSystem::Achievement& record : records) {
        engine::GameObject* row = engine::Instantiate(AchivementPrefab, Content.get());
        auto* item = row ? row->GetComponentInChildren<AchievemetItem>(true) : nullptr;
        if (!item)
            continue;
        // The row works on its own copy of the record, so a target found reached has to be carried
        // back below. That mark stays in the record across rebuilds, but claiming also needs the
        // row's own isDone, which starts false.
        item->achivemet = record;
        engine::Ref<AchievementInterface> board(this);
        item->onClaimed = [board] {
            if (board && board->coinExplosion)
                board->coinExplosion();
        };
        item->setUpAchivement();
        if (item->achivemet.isDone)
            record.isDone = true;
    }
}

void AchievementInterface::OnClose() {
    if (AchievementBoard)
        AchievementBoard->SetActive(!AchievementBoard->activeSelf());
}

void AchievementInterface::Increment(const std::string& id) {
    const std::string text = PlayerPrefs::GetString(id);
    Debug::Log("Achievement " + id + " " + text);
    if (text.empty())
        return;
    const AchievementCounter::Reading r = AchievementCounter::Read(text);
    if (!r.progress) {
        Debug::Log("Exception While Increment Achievement Id " + id + ": " + r.error);
        return;
    }
    // A flag that cannot be read counts as claimed, as every reader takes it.
    const std::string next =
        AchievementCounter{AchievementCounter::Next(*r.progress), r.isClaimed.value_or(true)}.ToText();
    Debug::Log("Saving Data " + next);
    // The count can pass the target here: with a target of 5, a stored 5 becomes 6, and a row
    // rebuilt for it writes 5 back.
    PlayerPrefs::SetString(id, next);
    RebuildBoards();
}

void AchievementInterface::Decrement(const std::string& id) {
    Lower(id, 10);
}

void AchievementInterface::Lower(const std::string& id, int by) {
    const std::string text = PlayerPrefs::GetString(id);
    Debug::Log("Achievement " + id + " string " + text);
    if (text.empty())
        return;
    const AchievementCounter::Reading r = AchievementCounter::Read(text);
    if (!r.progress) {
        Debug::Log("Exception While Decrement Achievement Id " + id + ": " + r.error);
        return;
    }
    // With by at 10, a count of 14 becomes 4 and 7 becomes 0. The old flag is not consulted, so a
    // damaged one does not stop the edit.
    const std::string next = AchievementCounter{std::max(*r.progress - by, 0), false}.ToText();
    Debug::Log(next);
    PlayerPrefs::SetString(id, next);
    RebuildBoards();
}

void AchievementInterface::increment(int id) {
    Increment(std::to_string(id));
}

void AchievementInterface::decrement(int id) {
    Lower(std::to_string(id), 1);
}

void AchievementInterface::RebuildBoards() {
    // This names the achievement board even when a DailyQuest makes the call, since that class
    // declares a separate instance.
    if (instance)
        instance->SetUpAchivement();
    if (DailyQuest::instance)
        DailyQuest::instance->SetUpQuest();
}
