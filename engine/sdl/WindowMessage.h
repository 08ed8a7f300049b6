#pragma once
#include <string>

namespace engine {

// A message in a small window of its own (SDL's message box), for what a player who started the
// game from a desktop must see although the game's own window never opened, such as a start that
// was refused. It waits until the player closes it.
class WindowMessage {
  public:
    // Shows an error message; false, with *error set, when no message box could be shown (no
    // display, a video driver without message boxes).
    static bool ShowError(const std::string& title, const std::string& text, std::string* error);
};

}  // namespace engine
