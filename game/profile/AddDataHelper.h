#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Adds the player to the record server: a POST of a fresh PlayerData to ADDPLAYER. The reply only
// goes to the debug log: "Exist" means the server knew the player already. An entry point for a
// scene control; nothing in the game calls it.
class AddDataHelper : public engine::Component {
  public:
    static inline engine::Ref<AddDataHelper> instance;

    void AddNewPlayer();

  protected:
    void Awake() override;

  private:
    engine::Routine Send(std::string body);
};
