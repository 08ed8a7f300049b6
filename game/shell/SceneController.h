#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/media/Sprite.h"

// The one object that lives through every scene change. It loads scenes behind a full-screen
// loading cover that stays up at least kLoadingSeconds, fixes the program's run settings once when
// it is made (frame rate, screen kept awake, one pointer, the debug log), puts the chosen
// background picture on every newly loaded scene (and the chosen table picture on the table), and
// re-lays its own texts after a change of language. A second copy destroys itself.
class SceneController : public engine::Component {
  public:
    static constexpr const char* BackTag = "Background";
    static constexpr const char* TableTag = "Table";
    static constexpr const char* GAME = "Game";
    static constexpr const char* MAINMENU = "MainMenu";
    // Game seconds the loading cover shows before the scene is replaced.
    static constexpr double kLoadingSeconds = 1.5;
    static constexpr int kTargetFrameRate = 15;

    static inline engine::Ref<SceneController> instance;
    // Whether the debug log stays on once the controller is made (the program's --log). Off: the
    // program's log lines go nowhere in a normal run.
    static inline bool keepDebugLog = false;

    engine::Ref<engine::GameObject> loadingScreen;
    // Background pictures by UserPrefs::Background, table pictures by UserPrefs::Tabel.
    std::vector<engine::Sprite> BackgroundSprite;
    std::vector<engine::Sprite> TableSprite;
    // A scene load is under way: the new scene has been asked for and has not arrived yet.
    bool isLoading = false;

    // Starts the loading routine for the named scene; ignored while another load runs, so a second
    // tap on a start button cannot load twice.
    void LoadScene(const std::string& name);
    // The loading routine: cover up, 1.5 s, the scene replaced, cover down once it has loaded.
    engine::Routine LoadSceneWithName(std::string name);
    // Whether the loading routine runs (from the first step to the cover going down).
    bool loadingRoutineRunning() const { return loading_.running(); }
    // After a change of language: every localized text below the controller is set again.
    void fontsChanged();
    // Puts BackgroundSprite[Background] on every object tagged "Background".
    void ChangeBackground();
    // Puts TableSprite[Tabel] on the object tagged "Table".
    void ChangeTable();

    // Loads through the controller when there is one, else straight through the scene manager.
    static void Load(const std::string& name);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void OnSceneLoaded(const std::string& name);
    void ShowLoadingScreen(bool shown);

    engine::Event<const std::string&>::Subscription loadedSub_;
    engine::Coroutine loading_;
};
