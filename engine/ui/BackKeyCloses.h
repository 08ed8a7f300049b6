#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/KeyCapture.h"

namespace engine {

// Makes a dialog close with the back key (Escape, a phone's back button), as every desktop dialog
// does: while the dialog is up it holds the keys (KeyCapture), so the one shown last hears the back
// key and nothing under it hears any key. Put it on the dialog's root. A dialog hidden by
// deactivating its object needs no `shown`; one hidden some other way (a canvas group's alpha, a
// slide off screen) says when it is up.
class BackKeyCloses : public Component {
  public:
    // What the back key does: usually a press of the dialog's close control.
    std::function<void()> close;
    // Whether the dialog is up; empty: while this object is active.
    std::function<bool()> shown;
    // The other keys while it is up (a list's arrows); empty: they go nowhere.
    std::function<void(char)> onKey;

    // Takes or gives back the keys as the dialog is up or not; done every frame, and at once by
    // code that has just shown the dialog.
    void Sync();
    bool holding() const { return hold_.held(); }

  protected:
    void OnEnable() override { Sync(); }
    void OnDisable() override { hold_.reset(); }
    void Update() override { Sync(); }

  private:
    KeyCapture hold_;
};

}  // namespace engine
