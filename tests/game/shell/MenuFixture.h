#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/settings/CoinBalance.h"
#include "game/settings/UserPrefs.h"
#include "game/shell/MenuBehavior.h"
#include "game/shell/SceneController.h"
#include "game/table/BoardManager.h"
#include "game/table/Dealer.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TestSeat.h"

// The main menu and the table (with test seats) on the headless engine, a language stored, the
// scene controller made with the first scene as in the program.
class MenuFixture : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // The fixture's captured log stays on through the controller's run settings.
        SceneController::keepDebugLog = true;
        // A player who has played before: the balance a test sets is not replaced by the first grant.
        UserProfileManager::WriteFirstLaunchValues();
        UserPrefs::Language("English");
        CoinBalance::Set(10000);
        MainMenuScene::Register();
        engine::SceneManager::Register(GameScene::kName, [] {
            GameScene::Build(testsupport::BuildTestUserSeat, testsupport::BuildTestBotSeat);
        });
    }

    // Opens a scene as the program opens its first one, and lets its objects start.
    void Open(const std::string& scene) {
        engine::SceneManager::LoadScene(scene);
        Step(2);
    }

    // The real table, with the real bots, three seats at a boot of 100, once its round is running.
    void OpenRunningTable() {
        GameScene::Register();
        Dealer::noOfPlayer = 3;
        BoardManager::betCoins = 100;
        Open(GameScene::kName);
        ASSERT_TRUE(StepUntil([] {
            return BoardManager::instance && BoardManager::instance->gameState == Enums::GameState::Running;
        }));
    }

    // The object at a path below the scene's "Canvas" (of the menu, or of the table's root).
    engine::GameObject* Find(const std::string& path) {
        for (engine::GameObject* root : engine::World::Get().rootObjects())
            if (engine::GameObject* canvas = root->FindChild("Canvas"))
                if (engine::GameObject* found = canvas->FindChild(path))
                    return found;
        return nullptr;
    }
    // Presses the button at the path; false when there is none or it did not react.
    bool Press(const std::string& path) {
        engine::GameObject* object = Find(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->Press();
    }
    MenuBehavior& menu() { return *MenuBehavior::instance; }
    bool Shown(const std::string& path) {
        engine::GameObject* object = Find(path);
        return object && object->activeInHierarchy();
    }
    const std::string& scene() { return engine::SceneManager::activeSceneName(); }
};
