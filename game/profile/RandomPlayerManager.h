#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The computer opponents' identities: a name and a picture index per opponent seat, drawn once per
// run of the app, before the first round, so that every game of the run has the same opponents.
class RandomPlayerManager : public engine::Component {
  public:
    // Four "-" entries (the player's own pictures 0 to 3), then 80 given names.
    static const std::string playerNamesString;
    // playerNamesString split at commas: entry k goes with picture k.
    static inline std::vector<std::string> playerNames;
    // One picture index (4 and up) per opponent seat, in seat order; all different.
    static inline std::vector<int> dp;

    // Draws the identities (what Start does): nothing once a round has started. dp gets an entry
    // for every opponent of the larger table, so both table sizes can be seated from one draw.
    static void Draw(int pictureCount);
    // The name for picture k, or empty when k is outside the list.
    static std::string NameOf(int k);

  protected:
    void Start() override;
};
