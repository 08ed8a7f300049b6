// Every data file the game ships, read as the game reads it: each loads without a single complaint,
// and every number in it lies in the range its reader accepts.
#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/services/ServiceSettings.h"
#include "engine/store/ResourceFolder.h"
#include "game/looks/StringTable.h"
#include "game/looks/ThemeCatalog.h"
#include "game/profile/RandomPlayerManager.h"
#include "game/profile/UserDP.h"
#include "game/rewards/RewardData.h"
#include "game/settings/DataFile.h"
#include "game/settings/EconomyData.h"
#include "tests/support/HeadlessFixture.h"

namespace {

// Feeds the shipped data files through the game's own parsers and checks the values that come out.
// Text reads a file by its name in the resource folder, and note records that name in a set as it
// is read. The string table comes first because achievements and quests are checked against its
// keys. Two checks must stay last: the log has to be empty after all the parsing, and a walk of
// the folder compares what is there with the recorded names.
class ShippedDataTest : public testsupport::HeadlessFixture {
  protected:
    static std::filesystem::path Path(const std::string& name) { return engine::ResourceFolder::File(name); }
    static std::string Text(const std::string& name) {
        // A missing file fails here but still yields an empty text, so the parsing goes on. ASSERT
        // cannot be used in a function that returns a value.
        std::optional<std::string> text = DataFile::Read(Path(name));
        EXPECT_TRUE(text) << name;
        return text.value_or("");
    }
};

TEST_F(ShippedDataTest, EveryFileLoadsCleanAndInRange) {
    std::set<std::string> read;
    // Hands the name back so that it can wrap the argument of Text or Path; a file read without it
    // is reported by the walk at the end.
    auto note = [&](const std::string& name) {
        read.insert(name);
        return name;
    };

    const auto strings = StringTable::Parse(Text(note(StringTable::kFileName)), "strings");
    std::set<std::string> keys;
    for (const LocalizationData& row : strings)
        keys.insert(row.Key);
    EXPECT_GT(keys.size(), 20u);

    const ThemeCatalog themes = ThemeCatalog::Parse(Text(note(ThemeCatalog::kFileName)), "themes");
    for (const auto* list : {&themes.cardFaces, &themes.cardBacks, &themes.backgrounds, &themes.tables}) {
        ASSERT_FALSE(list->empty());
        // The first look of a list must be free. The emptiness check has to come before front().
        EXPECT_FALSE(list->front().isBuyable);
        for (const Themes& entry : *list)
            if (entry.isBuyable) {
                // Only looks for sale have their price checked, and it must be at least 1; a price
                // of 0 would be a sale for nothing.
                EXPECT_TRUE(entry.price >= 1 && entry.price <= DataFile::kMaxCoins) << entry.price;
            }
    }

    const auto prizes = RewardData::ParsePrizes(Text(note(RewardData::kWheelFile)), "wheel");
    ASSERT_EQ(prizes.size(), static_cast<size_t>(RewardData::kWheelSectors));
    // Unlike a price, a prize may be 0.
    for (int prize : prizes)
        EXPECT_TRUE(prize >= 0 && prize <= DataFile::kMaxCoins) << prize;

    const auto achievements =
        RewardData::ParseRecords(Text(note(RewardData::kAchievementsFile)), "achievements");
    const auto quests = RewardData::QuestPool(
        RewardData::ParseRecords(Text(note(RewardData::kQuestsFile)), "quests"), achievements, "quests");
    EXPECT_FALSE(achievements.empty());
    EXPECT_GE(quests.size(), 3u);  // three are drawn each day
    for (const auto* list : {&achievements, &quests})
        for (const auto& record : *list) {
            SCOPED_TRACE(record.nameId);
            EXPECT_TRUE(record.reward >= 0 && record.reward <= DataFile::kMaxCoins) << record.reward;
            EXPECT_GE(record.condition, 1);
            // name and description are keys into the string table, not texts for display, so a
            // misspelt one is caught here.
            EXPECT_TRUE(keys.count(record.name));
            EXPECT_TRUE(keys.count(record.description));
        }

    // The economy's file holds exactly the built-in numbers, so a damaged entry falls back to what
    // was shipped.
    const EconomyData economy = EconomyData::Parse(Text(note(EconomyData::kFileName)), "economy");
    EXPECT_EQ(economy, EconomyData());
    // The comparison above would still hold if the file and the built-in numbers were changed
    // together; these two fix the amounts themselves.
    EXPECT_EQ(economy.startingCoins, 10000);
    EXPECT_EQ(economy.videoReward, 500);

    const auto names = RandomPlayerManager::ParseNames(Text(note(RandomPlayerManager::kNamesFile)), "names");
    // One for each opponent picture (the first four are the player's own).
    EXPECT_EQ(static_cast<int>(names.size()), UserDP::kAvatarCount - 4);
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string()), 0);
    // A set drops repeats, so a name listed twice makes it smaller than the list.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());

    std::vector<std::string> problems;
    engine::ServiceSettings::Parse(Text(note(engine::ServiceSettings::kFileName)), "services", &problems);
    // The message after << is evaluated only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    // The bundled more-games lists name pictures of their own folder.
    for (const char* list : {"moregames/android.json", "moregames/ios.json"}) {
        SCOPED_TRACE(list);
        // With exceptions switched off, broken JSON gives a discarded value, which is not an
        // object and fails the next check instead of throwing.
        const nlohmann::json doc = nlohmann::json::parse(Text(note(list)), nullptr, false);
        ASSERT_TRUE(doc.is_object() && doc.contains("Sheet1") && doc["Sheet1"].is_array());
        for (const nlohmann::json& entry : doc["Sheet1"]) {
            // is_object has to be tested first, since value() throws on anything else. A missing
            // field reads as empty and fails like a blank one.
            ASSERT_TRUE(entry.is_object() && entry.value("App_Name", "") != "" &&
                        entry.value("Package_Name", "") != "");
            // An entry without an Image gives just "moregames/", a folder and not a regular file,
            // so it fails as well.
            const std::string icon = std::string("moregames/").append(entry.value("Image", ""));
            EXPECT_TRUE(std::filesystem::is_regular_file(Path(icon))) << icon;
            read.insert(icon);
        }
    }
    for (const char* plain : {"online.txt", "store/details.html", "store/search.html"})
        EXPECT_TRUE(DataFile::Read(Path(note(plain)))) << plain;

    // Covers the parsers that complain through the log; the service settings, which list their
    // problems, were checked above.
    EXPECT_TRUE(logLines.empty()) << logLines.front();

    // Nothing is shipped that this test does not read: a new data file gets its checks here.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::ResourceFolder::Path())) {
        if (!entry.is_regular_file())
            continue;
        // Relative and with forward slashes on any platform, as in "store/details.html", to match
        // the names that were recorded.
        const std::string name =
            entry.path().lexically_relative(engine::ResourceFolder::Path()).generic_string();
        EXPECT_TRUE(read.count(name)) << "not checked: " << name;
    }
}

}  // namespace
