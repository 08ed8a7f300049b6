#pragma once
#include <string>
#include <vector>

#include "engine/services/OpenLink.h"

namespace engine {

// An opener for tests: it records every address it is asked to open.
class FakeOpenLink : public OpenLink {
  public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    // Installs a fake opener and returns it (owned by the installed slot).
    static FakeOpenLink* Install();
};

}  // namespace engine
