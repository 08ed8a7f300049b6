/*
 * Turns the reward data files into checked lists. Text read through DataFile goes to a parser that
 * reports and drops bad records, or replaces the whole prize list when one entry is bad. The quest
 * list is then filtered against the achievement list, so asking for quests loads the achievements
 * first. The Default functions keep their results in function-local statics, and later calls
 * return the same lists without touching the files.
 */
#include "game/rewards/RewardData.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "engine/store/ResourceFolder.h"
#include "game/settings/DataFile.h"

using AchievementSystem::Achievement;

namespace {

void Complain(const std::string& source, const std::string& what) {
    DataFile::Complain(source, what);
}

// Succeeds only for a JSON integer that fits an int; on failure the target keeps its value. A
// reward written as 5.0 is refused because the parser stores it as floating point.
bool IntField(const nlohmann::json& row, const char* name, int* out) {
    auto it = row.find(name);
    if (it == row.end() || !it->is_number_integer())
        return false;
    const auto value = it->get<int64_t>();
    // Checked before narrowing: 3000000000 is refused here instead of becoming some other int.
    if (value < INT_MIN || value > INT_MAX)
        return false;
    *out = static_cast<int>(value);
    return true;
}

bool TextField(const nlohmann::json& row, const char* name, std::string* out) {
    auto it = row.find(name);
    if (it == row.end() || !it->is_string())
        return false;
    *out = it->get<std::string>();
    return true;
}

std::vector<Achievement> LoadRecords(const char* name) {
    const std::filesystem::path path = engine::ResourceFolder::File(name);
    // A file that cannot be read has said so: an empty list.
    const std::optional<std::string> text = DataFile::Read(path);
    return text ? RewardData::ParseRecords(*text, path.string()) : std::vector<Achievement>();
}

}  // namespace

std::vector<Achievement> RewardData::ParseRecords(const std::string& text, const std::string& source) {
    std::vector<Achievement> records;
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        Complain(source, "is not a list of records");
        return records;
    }
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& row = doc[i];
        Achievement a;
        // The chain stops at the first bad field, so the record may be half filled; it is used
        // further only when whole is true.
        const bool whole = row.is_object() && IntField(row, "id", &a.id) &&
                           TextField(row, "nameId", &a.nameId) && TextField(row, "name", &a.name) &&
                           TextField(row, "description", &a.description) &&
                           IntField(row, "reward", &a.reward) && IntField(row, "condition", &a.condition);
        // Only records already kept are compared. If the first record with an id is dropped for a
        // condition of 0, a later good one with that id is still accepted. The number in the
        // message counts from zero.
        if (whole && std::any_of(records.begin(), records.end(),
                                 [&](const Achievement& r) { return r.nameId == a.nameId; })) {
            Complain(source, "record " + std::to_string(i) + " repeats the id " + a.nameId + "; left out");
            continue;
        }
        if (!whole || a.nameId.empty() || a.reward < 0 || a.reward > DataFile::kMaxCoins || a.condition < 1) {
            Complain(source,
                     "record " + std::to_string(i) + " needs id, nameId, name, description, reward (0 to " +
                         std::to_string(DataFile::kMaxCoins) + ") and condition (1 or more); left out");
            continue;
        }
        records.push_back(std::move(a));
    }
    return records;
}

std::vector<Achievement> RewardData::QuestPool(std::vector<Achievement> pool,
                                               const std::vector<Achievement>& achievements,
                                               const std::string& source) {
    // Matching is by nameId alone, not by the numeric id, and the remaining quests keep their
    // order.
    std::erase_if(pool, [&](const Achievement& quest) {
        const bool shared = std::any_of(achievements.begin(), achievements.end(),
                                        [&](const Achievement& a) { return a.nameId == quest.nameId; });
        if (shared)
            Complain(source, "the quest on " + quest.nameId + " is an achievement too; left out");
        return shared;
    });
    return pool;
}

std::vector<int> RewardData::FallbackPrizes() {
    // These skip the checks of ParsePrizes, so the list must be kept at kWheelSectors entries by
    // hand.
    return {100, 500, 200, 1000, 300, 2500, 150, 750, 250, 3000, 400, 600};
}

std::vector<int> RewardData::ParsePrizes(const std::string& text, const std::string& source) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // One fault rejects the whole list, since dropping a single prize would leave fewer than
    // twelve sectors: eleven entries, or a 50.5 among twelve, both lead to the fallback.
    bool good = !doc.is_discarded() && doc.is_array() && doc.size() == kWheelSectors;
    std::vector<int> prizes;
    for (size_t i = 0; good && i < doc.size(); ++i) {
        // The type test must come first, because get would throw on an entry such as a string.
        good = doc[i].is_number_integer() && doc[i].get<int64_t>() >= 0 &&
               doc[i].get<int64_t>() <= DataFile::kMaxCoins;
        if (good)
            prizes.push_back(static_cast<int>(doc[i].get<int64_t>()));
    }
    if (good)
        return prizes;
    Complain(source, "needs twelve prizes of 0 to " + std::to_string(DataFile::kMaxCoins) +
                         " coins; the wheel pays its own prizes");
    return FallbackPrizes();
}

const std::vector<Achievement>& RewardData::DefaultAchievements() {
    static const std::vector<Achievement> records = LoadRecords(kAchievementsFile);
    return records;
}

const std::vector<Achievement>& RewardData::DefaultQuests() {
    // If the achievement file cannot be read, its list is empty and no quest is filtered out.
    static const std::vector<Achievement> records =
        QuestPool(LoadRecords(kQuestsFile), DefaultAchievements(), kQuestsFile);
    return records;
}

const std::vector<int>& RewardData::DefaultWheelPrizes() {
    static const std::vector<int> prizes = [] {
        const std::filesystem::path path = engine::ResourceFolder::File(kWheelFile);
        const std::optional<std::string> text = DataFile::Read(path);
        return text ? ParsePrizes(*text, path.string()) : FallbackPrizes();
    }();
    return prizes;
}
