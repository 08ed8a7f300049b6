/*
 * Builds a small menu scene holding the wheel, chest, quest board and achievement board, and gives
 * tests the means to enter it, leave it and inspect it. SetUp only registers the scenes; LoadMenu
 * then builds the menu afresh each time, while PlayerPrefs carries the stored progress from one
 * visit to the next. Counters are written and read as stored text, so tests can prepare them
 * before a menu exists.
 */
#include "tests/game/rewards/RewardsFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "game/looks/LocalizationManager.h"
#include "game/looks/StringTable.h"
#include "game/rewards/AchievementCounter.h"
#include "game/scenes/AchievementBoardTemplate.h"
#include "game/scenes/ChestPanelTemplate.h"
#include "game/scenes/WheelPanelTemplate.h"
#include "game/settings/SoundManager.h"
#include "game/settings/UserPrefs.h"

namespace rewardstest {

namespace {
constexpr const char* kMenu = "RewardsMenu";
constexpr const char* kElsewhere = "Elsewhere";
}  // namespace

void RewardsFixture::SetUp() {
    HeadlessFixture::SetUp();
    // A fixed date makes the day checks repeatable; tests move it through date to bring on a new
    // day.
    date = engine::FakeDateClock::InstallAt(2024, 3, 5);
    UserPrefs::Language("English");
    // Runs at each load of the menu, not here. It captures this to count coin bursts, so the
    // fixture must outlive the scene.
    engine::SceneManager::Register(kMenu, [this] {
        engine::GameObject* root = engine::Canvas::CreateRoot("MenuRoot");
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", root);
        canvas->transform().Stretch();
        engine::GameObject* controllers = engine::GameObject::Create("Controllers", canvas);
        controllers->AddComponent<LocalizationManager>()->dataDictionary = StringTable::Default();
        controllers->AddComponent<SoundManager>();
        auto burst = [this] { ++coinBursts; };
        engine::GameObject* chestSlot = engine::GameObject::Create("ChestSlot", canvas);
        BuildWheelPanel(controllers, canvas);
        BuildMagicChest(controllers, chestSlot, canvas);
        BuildQuestBoard(controllers, canvas, burst);
        BuildAchievementBoard(controllers, canvas, burst);
    });
    engine::SceneManager::Register(kElsewhere, [] { engine::Canvas::CreateRoot("Elsewhere"); });
}

void RewardsFixture::LoadMenu() {
    engine::SceneManager::LoadScene(kMenu);
    // Runs two frames so that the scene change and the new components' start-up are done before a
    // test looks at them.
    Step(2);
}

void RewardsFixture::LeaveMenu() {
    engine::SceneManager::LoadScene(kElsewhere);
    Step(2);
}

void RewardsFixture::Open(engine::GameObject* board) {
    if (board)
        board->SetActive(true);
}

std::vector<AchievemetItem*> RewardsFixture::Rows(engine::GameObject* content) {
    std::vector<AchievemetItem*> rows;
    if (!content)
        return rows;
    for (engine::GameObject* child : content->children())
        if (!child->destroyRequested())
            if (auto* item = child->GetComponent<AchievemetItem>())
                rows.push_back(item);
    return rows;
}

void RewardsFixture::StoreCounter(const std::string& id, int progress, bool claimed) {
    // Goes through the game's own ToText, so the stored form is the one the game writes, such as
    // {"progress":"13","isClaimed":"True"}.
    engine::PlayerPrefs::SetString(id, AchievementCounter{progress, claimed}.ToText());
}

std::string RewardsFixture::Counter(const std::string& id) {
    // Returns the raw text, unparsed, so tests can compare the exact stored form.
    return engine::PlayerPrefs::GetString(id);
}

}  // namespace rewardstest
