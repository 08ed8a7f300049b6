#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/store/StoreNotice.h"

// Tells the player, in a toast in their language, what the settings store had to do: a damaged
// store restored from its copy or started afresh, a store that can only be read or not opened at
// all, a change that could not be saved. The store keeps its notices until they are taken; this
// component takes them every frame, so those of the start-up are shown on the first screen. It
// lives on the scene controller's object and so across scenes. The English lines for standard
// error are the app's; these are the player's.
class StoreNoticeToast : public engine::Component {
  public:
    // The string-table key of the toast for a notice of this kind.
    static std::string KeyOf(engine::StoreNotice::Kind kind);

  protected:
    void Update() override;
};
