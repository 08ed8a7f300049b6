/*
 * Runs a quit prompt that pauses the game. The back key stops game time and shows the prompt; No
 * resumes play, and Yes loads the main menu. While the prompt is up, further back presses do
 * nothing.
 */
#include "game/shell/WindowManager.h"

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/SceneController.h"

void WindowManager::Awake() {
    Show(false);
}

void WindowManager::OnEnable() {
    backSub_ = engine::EventSystem::backKeyPressed.Subscribe([this] {
        if (!shown())
            DoQuit();
    });
}

void WindowManager::OnDisable() {
    backSub_.reset();
}

bool WindowManager::AnyActive() {
    for (WindowManager* w : engine::FindObjectsOfType<WindowManager>())
        if (w->isActiveAndEnabled())
            return true;
    return false;
}

void WindowManager::Show(bool on) {
    if (!QuitCanvas)
        return;
    QuitCanvas->alpha = on ? 1.0f : 0.0f;
    QuitCanvas->interactable = on;
    QuitCanvas->blocksRaycasts = on;
}

bool WindowManager::shown() const {
    // Visibility is read from the alpha that Show writes, so there is no separate flag to keep in
    // step.
    return QuitCanvas && QuitCanvas->alpha > 0;
}

void WindowManager::DoQuit() {
    engine::Time::SetTimeScale(0);
    Show(true);
}

void WindowManager::DoConfirmQuitNo() {
    engine::Time::SetTimeScale(1);
    Show(false);
}

void WindowManager::DoConfirmQuitYes() {
    // Time must run again before the load, because the loading cover waits in game seconds and
    // would not finish at scale 0.
    engine::Time::SetTimeScale(1);
    SceneController::Load(SceneController::MAINMENU);
}
