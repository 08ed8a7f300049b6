#pragma once
#include <string>
#include <vector>

#include "engine/services/Clipboard.h"

namespace engine {

// The clipboard without a window: the texts set, kept in memory (the last one is the clipboard's).
class MemoryClipboard : public Clipboard {
  public:
    std::vector<std::string> history;
    bool SetText(const std::string& text) override {
        history.push_back(text);
        return true;
    }
    std::string GetText() const override { return history.empty() ? std::string() : history.back(); }
};

}  // namespace engine
