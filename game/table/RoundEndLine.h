#pragma once
#include <string>
#include <vector>

#include "game/common/Enums.h"

// The one line of the score board that tells how the round ended: who went Tonk, who was dealt an
// Auto Tonk, who knocked with how many points and who undercut, or that the stock ran out and whose
// hand was the lowest. Seats are named as the table names them; the human is "you". The words
// come from the string table, in the player's language.
class RoundEndLine {
  public:
    struct Round {
        Enums::GameState state = Enums::GameState::None;
        // The seat that declared (Tonk, Auto Tonk, Knock); 0 for none.
        int knockPlayerId = 0;
        int winnerId = 0;
        bool undercut = false;
        int humanId = 0;
        // Index i is player id i + 1.
        std::vector<std::string> names;
        std::vector<int> points;
    };

    static std::string Text(const Round& round);
    // The template with each {name} of values replaced by its text.
    static std::string Fill(std::string text, const std::vector<std::pair<std::string, std::string>>& values);
};
