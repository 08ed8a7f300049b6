#pragma once
#include <string>

namespace engine {

// The platform's share sheet. A desktop has none: the text goes to the clipboard, for the player to
// paste into a message; the subject is not used there.
class Share {
  public:
    // Returns whether the text was handed on.
    static bool Send(const std::string& subject, const std::string& text);
};

}  // namespace engine
