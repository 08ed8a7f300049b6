#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Updates the player's record on the server: a POST of a fresh PlayerData to UPDATEPLAYER, the
// reply only written to the debug log. An entry point for a scene control.
class UpdateDataHelper : public engine::Component {
  public:
    static inline engine::Ref<UpdateDataHelper> instance;

    void UpdatePlayer();

  protected:
    void Awake() override;

  private:
    engine::Routine Send(std::string body);
};
