#pragma once
#include "engine/services/OpenLink.h"

namespace engine {

// The desktop's opener: xdg-open, run with the address as its one argument, never through a shell.
class DesktopOpenLink : public OpenLink {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace engine
