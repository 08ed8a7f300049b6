/*
 * Changes scenes behind a loading cover and dresses each new scene with the player's chosen
 * pictures. A load runs as one coroutine that raises the cover, waits, asks the scene manager for
 * the scene and then sleeps on isLoading. The sceneLoaded handler sets the pictures and clears
 * that flag, which lets the coroutine wake and lower the cover. The handler is subscribed only
 * while the component is enabled, so a load needs it enabled to finish.
 */
#include "game/shell/SceneController.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/looks/LocalizedTextBase.h"
#include "game/outreach/AdManager.h"
#include "game/settings/UserPrefs.h"

namespace {

const bool kStaticsReset = engine::Statics::Register([] {
    SceneController::instance = nullptr;
    SceneController::keepDebugLog = false;
});

void CollectTagged(engine::GameObject* object, const std::string& tag,
                   std::vector<engine::GameObject*>& out) {
    // A match does not end the descent: tagged objects below a tagged one are collected too,
    // parents before their children. Objects already due for destruction are left out.
    if (object->tag == tag && !object->destroyRequested())
        out.push_back(object);
    for (engine::GameObject* child : object->children())
        CollectTagged(child, tag, out);
}

// Every live object with the tag, active or not, in tree order.
std::vector<engine::GameObject*> FindGameObjectsWithTag(const std::string& tag) {
    std::vector<engine::GameObject*> out;
    for (engine::GameObject* root : engine::World::Get().rootObjects())
        CollectTagged(root, tag, out);
    return out;
}

// Picks a picture by a stored index, which may not fit the list. Index 5 in a list of 4 throws
// "background picture 5 of 4"; the callers catch it, log it and leave the pictures as they were.
const engine::Sprite& Pick(const std::vector<engine::Sprite>& sprites, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(sprites.size()))
        throw std::out_of_range(std::string(what) + " picture " + std::to_string(index) + " of " +
                                std::to_string(sprites.size()));
    return sprites[index];
}

// The picture changes; the size it is drawn at stays the object's own.
void Show(engine::Image& image, const engine::Sprite& sprite) {
    image.sprite.kind = sprite.kind;
    image.sprite.index = sprite.index;
}

}  // namespace

void SceneController::Awake() {
    // A second copy must leave here, before it makes its tree persistent or applies the run
    // settings again.
    if (!engine::MakeSingleton(this, engine::SecondCopy::DestroyObject))
        return;
    // Kept through every scene load: the controller is the root of its own tree.
    engine::GameObject* root = gameObject();
    while (root->parent())
        root = root->parent();
    engine::DontDestroyOnLoad(root);

    // The program's run settings, fixed once.
    ShowLoadingScreen(false);
    engine::Application::screenNeverSleeps = true;
    engine::Application::targetFrameRate = kTargetFrameRate;
    engine::Application::multiTouchEnabled = false;
    // The flag is read only at this point, so it has to be set before the controller wakes.
    engine::Debug::SetEnabled(keepDebugLog);
}

void SceneController::OnEnable() {
    loadedSub_ =
        engine::SceneManager::sceneLoaded.Subscribe([this](const std::string& name) { OnSceneLoaded(name); });
}

void SceneController::OnDisable() {
    loadedSub_.reset();
}

void SceneController::OnDestroy() {
    engine::ReleaseSingleton(this);
}

void SceneController::ShowLoadingScreen(bool shown) {
    if (loadingScreen)
        loadingScreen->SetActive(shown);
}

void SceneController::OnSceneLoaded(const std::string& name) {
    // The pictures are set before isLoading is cleared, so the cover is still up while they
    // change. Both methods catch their own exceptions, so a bad picture index cannot keep the flag
    // set and the cover up.
    ChangeBackground();
    if (name == GAME)
        ChangeTable();
    isLoading = false;
    // The main menu shows no banner: the table's goes for good.
    if (name == MAINMENU && AdManager::instance) {
        AdManager::instance->HideBanner();
        AdManager::instance->DestroyBanner();
    }
}

void SceneController::LoadScene(const std::string& name) {
    // The coroutine is tested rather than isLoading, because isLoading is still false during the
    // opening wait of 1.5 s, when a second tap would otherwise get through.
    if (loading_.running()) {
        engine::Debug::Log("SceneController: already loading, " + name + " not loaded");
        return;
    }
    loading_ = StartCoroutine(LoadSceneWithName(name));
}

// The name is taken by value: the coroutine still needs it after the wait, when a caller's string
// may be gone.
engine::Routine SceneController::LoadSceneWithName(std::string name) {
    ShowLoadingScreen(true);
    co_await engine::WaitForSeconds{kLoadingSeconds};
    isLoading = true;
    engine::SceneManager::LoadScene(name);
    // With no load pending, no sceneLoaded event would come to clear the flag, and the wait below
    // would never end.
    if (!engine::SceneManager::loadPending())
        isLoading = false;  // no such scene: the log says so, and the current one stays
    co_await engine::WaitUntil{[this] { return !isLoading; }};
    ShowLoadingScreen(false);
}

void SceneController::Load(const std::string& name) {
    if (instance)
        instance->LoadScene(name);
    else
        engine::SceneManager::LoadScene(name);
}

void SceneController::fontsChanged() {
    ShowLoadingScreen(true);
    for (LocalizedTextBase* text : gameObject()->GetComponentsInChildren<LocalizedTextBase>(true))
        text->setFonts();
    ShowLoadingScreen(false);
}

void SceneController::ChangeBackground() {
    try {
        std::vector<engine::GameObject*> tagged = FindGameObjectsWithTag(BackTag);
        if (tagged.empty())
            throw std::runtime_error("no object tagged Background");
        // Picked before the loop, so a bad index changes none of the objects rather than some of
        // them.
        const engine::Sprite& sprite = Pick(BackgroundSprite, UserPrefs::Background(), "background");
        for (engine::GameObject* object : tagged)
            if (auto* image = object->GetComponent<engine::Image>())
                Show(*image, sprite);
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Exception :") + e.what());
    }
}

void SceneController::ChangeTable() {
    try {
        std::vector<engine::GameObject*> tagged = FindGameObjectsWithTag(TableTag);
        if (tagged.empty())
            throw std::runtime_error("no object tagged Table");
        const engine::Sprite& sprite = Pick(TableSprite, UserPrefs::Tabel(), "table");
        // Only the first tagged object in tree order gets the picture, unlike the background,
        // which goes on all of them.
        if (auto* image = tagged.front()->GetComponent<engine::Image>())
            Show(*image, sprite);
    } catch (const std::exception& e) {
        engine::Debug::Log(std::string("Exception :") + e.what());
    }
}
