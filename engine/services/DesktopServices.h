#pragma once
#include <memory>

#include "engine/services/Clipboard.h"

namespace engine {

// The desktop's implementation of every platform service, as one set: the system date clock, the
// in-game picture browser, desktop notifications, the browser opener, purchasing with no store, and
// the house ad networks made from the service settings in force when first asked for. A composition
// root (the program, the simulator, the tests) installs the set with the clipboard it draws with,
// then puts its own choices over it.
class DesktopServices {
  public:
    static void Install(std::unique_ptr<Clipboard> clipboard);
};

}  // namespace engine
