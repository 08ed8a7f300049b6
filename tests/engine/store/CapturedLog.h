#pragma once

#include <string>

#include "engine/core/Debug.h"

namespace engine::storetest {

// Collects the debug log's lines while it lives, with the log switched on.
class CapturedLog {
  public:
    CapturedLog() {
        Debug::SetEnabled(true);
        Debug::SetSink([this](Debug::Level, const std::string& line) { text += line + "\n"; });
    }
    ~CapturedLog() {
        Debug::SetSink({});
        Debug::SetEnabled(false);
    }
    CapturedLog(const CapturedLog&) = delete;
    CapturedLog& operator=(const CapturedLog&) = delete;
    std::string text;
};

}  // namespace engine::storetest
