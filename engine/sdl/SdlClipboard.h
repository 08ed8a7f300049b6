#pragma once
#include "engine/services/Clipboard.h"

namespace engine {

// The desktop's clipboard through SDL, while the window is open.
class SdlClipboard : public Clipboard {
  public:
    bool SetText(const std::string& text) override;
    std::string GetText() const override;
};

}  // namespace engine
