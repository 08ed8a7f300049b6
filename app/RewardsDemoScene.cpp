#include "app/RewardsDemoScene.h"

#include "app/WheelDemoSpinner.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/rewards/AchievementCounter.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/rewards/RewardData.h"
#include "game/scenes/MainMenuScene.h"

namespace {

void Counter(const std::string& id, int progress, bool claimed) {
    engine::PlayerPrefs::SetString(id, AchievementCounter{progress, claimed}.ToText());
}

void Build() {
    engine::PlayerPrefs::SetInt(FortuneWheelManager::Isspinavailable, 1);
    const auto& achievements = RewardData::DefaultAchievements();
    for (size_t i = 0; i < achievements.size(); ++i) {
        const auto& a = achievements[i];
        // The first ready to claim, the second claimed, the rest part way.
        Counter(a.nameId, i < 2 ? a.condition : static_cast<int>(a.condition * (i + 1) / 12), i == 1);
    }
    for (const auto& q : RewardData::DefaultQuests())
        Counter(q.nameId, q.condition > 1 ? 1 : 0, false);
    // The menu itself, by its own name: it behaves differently in a scene of another name.
    engine::SceneManager::LoadScene(MainMenuScene::kName);
}

void BuildWheel() {
    engine::GameObject* spinner = engine::GameObject::Create("WheelDemoSpinner");
    spinner->AddComponent<WheelDemoSpinner>();
    engine::DontDestroyOnLoad(spinner);
    engine::SceneManager::LoadScene(MainMenuScene::kName);
}

}  // namespace

void RewardsDemoScene::Register() {
    engine::SceneManager::Register(kName, &Build);
    engine::SceneManager::Register(kWheel, &BuildWheel);
}
