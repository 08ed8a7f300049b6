#pragma once
#include <sys/types.h>

#include <vector>

#include "engine/services/LinkOpener.h"

namespace engine {

// Opens http, https and file addresses with the desktop's opener (xdg-open), started without a
// shell and not waited for; the finished openers are collected at the next call. Other schemes are
// refused, so an address from a web service can start nothing else.
class DesktopLinkOpener : public LinkOpener {
  public:
    static constexpr const char* kProgram = "xdg-open";
    ~DesktopLinkOpener() override;
    bool Open(const std::string& url) override;

  private:
    void Reap();
    std::vector<pid_t> children_;
};

}  // namespace engine
