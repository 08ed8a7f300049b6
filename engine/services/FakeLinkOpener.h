#pragma once
#include <string>
#include <vector>

#include "engine/services/LinkOpener.h"

namespace engine {

// Records the addresses it is asked to open, and opens nothing.
class FakeLinkOpener : public LinkOpener {
  public:
    std::vector<std::string> opened;
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace engine
