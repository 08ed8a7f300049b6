#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

// The computer opponents' identities: a name and a picture index per opponent seat, drawn once per
// run of the app, before the first round, so that every game of the run has the same opponents.
class RandomPlayerManager : public engine::Component {
  public:
    // The opponents' names, in the order of their pictures (4 and up), in the resource folder.
    static constexpr const char* kNamesFile = "opponents.json";
    // Four "-" entries (the player's own pictures 0 to 3), then the names of kNamesFile (80 as
    // shipped), comma-separated; read once per run, on first use.
    static const std::string& playerNamesString();
    // playerNamesString split at commas: entry k goes with picture k.
    static inline std::vector<std::string> playerNames;
    // One picture index (4 and up) per opponent seat, in seat order; all different.
    static inline std::vector<int> dp;

    // Draws the identities (what Start does): nothing once a round has started. dp gets an entry
    // for every opponent of the larger table, so both table sizes can be seated from one draw.
    static void Draw(int pictureCount);
    // The same from another list than playerNamesString(); a picture with an empty name is skipped.
    static void Draw(int pictureCount, const std::string& names);
    // The name for picture k, or empty when k is outside the list.
    static std::string NameOf(int k);
    // The names in a text (kNamesFile's content): a JSON array of single words (no spaces or
    // commas) of 1 to UserProfileManager::kNameLimit letters. An entry that is not one is left
    // empty, and its picture is never an opponent's; a text that is not such an array gives no
    // names (the seats keep their own). Each problem is one line; source names the text in it.
    static std::vector<std::string> ParseNames(const std::string& text, const std::string& source);

  protected:
    void Start() override;
};
