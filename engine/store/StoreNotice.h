#pragma once

#include <string>

namespace engine {

// Something about the settings store that the player must be told: a store found damaged and
// restored or started afresh, one that can be read but not written, one that could not be opened
// at all, or a change that could not be saved. The message is English, for standard error and the
// log; the game shows its own text, in the player's language, for the kind.
struct StoreNotice {
    enum class Kind {
        // The store was damaged or missing and the last good copy was put in its place.
        Restored,
        // The store was damaged and no good copy was left: a fresh store was started.
        StartedAfresh,
        // The store opened read-only: its values are shown, changes are not kept.
        ReadOnly,
        // No store could be opened: the game runs on a store in memory, nothing is kept.
        Unavailable,
        // A change could not be written (a full disk, for one); the store keeps what it had.
        WriteFailed,
    };
    Kind kind;
    std::string message;
};

}  // namespace engine
