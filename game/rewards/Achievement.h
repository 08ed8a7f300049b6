#pragma once
#include <string>

namespace AchievementSystem {

// One achievement or daily quest as the boards list it: what advances it, what it asks for and what
// it pays. The lists live in the game's data files; `name` and `description` are keys of the string
// table, so the row shows them in the player's language.
struct Achievement {
    // A number of the record; copied into its row, not used otherwise.
    int id = 0;
    // The counter's store key and the name the game advances it by.
    std::string nameId;
    std::string name;
    std::string description;
    // Coins paid when the reward is claimed.
    int reward = 0;
    // The target count.
    int condition = 1;
    // Not read or written by the game: the row keeps its own count.
    int progress = 0;
    // Set once a row has seen the stored count reach the target.
    bool isDone = false;
};

}  // namespace AchievementSystem
