#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

// A plain quit confirmation that leads back to the main menu: the back key shows it and stops game
// time, No hides it, Yes loads the main menu. It listens while its object is active; the table's
// score board holds one, and while it is there it owns the back key (the in-game menu leaves the
// key to it), so one press never opens two confirmations.
class WindowManager : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> QuitCanvas;

    // Stops game time and shows the confirmation.
    void DoQuit();
    // Game time runs again and the main menu loads.
    void DoConfirmQuitYes();
    // Game time runs again and the confirmation hides.
    void DoConfirmQuitNo();
    bool shown() const;
    // Whether a window manager is active in the scene.
    static bool AnyActive();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show(bool shown);
    engine::Event<>::Subscription backSub_;
};
