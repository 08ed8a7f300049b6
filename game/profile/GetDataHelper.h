#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// Fetches the player's records from the server: a POST of {"FBID":...} to GETPLAYER. The server
// answers a JSON array of records, or "Error"; either only goes to the debug log. An entry point
// for a scene control.
class GetDataHelper : public engine::Component {
  public:
    static inline engine::Ref<GetDataHelper> instance;

    void GetPlayerAllData(const std::string& fb_id);

  protected:
    void Awake() override;

  private:
    engine::Routine Send(std::string body);
};
