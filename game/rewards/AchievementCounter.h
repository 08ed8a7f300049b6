#pragma once
#include <optional>
#include <string>

// The stored text of one achievement counter, kept under the achievement's id: exactly
// {"progress":"N","isClaimed":"B"} with no spaces, N the count in decimal (a JSON string) and B True
// or False. The text is read back with a JSON reader; the reward counts as claimed unless the
// "isClaimed" text is exactly "False".
struct AchievementCounter {
    int progress = 0;
    bool isClaimed = false;

    // The text in the stored form, byte for byte.
    std::string ToText() const;

    // What a stored text holds, piece by piece: each piece that is missing or not in the stored
    // form is left unset, with the reason in `error`.
    struct Reading {
        std::optional<int> progress;
        std::optional<bool> isClaimed;
        std::string error;  // empty when both pieces were read
    };
    static Reading Read(const std::string& text);

    // The count after one more step: progress + 1, held at the largest int.
    static int Next(int progress);
};
