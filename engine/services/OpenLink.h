#pragma once
#include <memory>
#include <string>

namespace engine {

// Opens an address in the system's browser (a store page, the publisher's apps). Only http, https
// and file addresses are opened; anything else is refused with a log line. The program installs
// the desktop's opener (DesktopOpenLink); tests install one that records the addresses. With none
// installed, nothing is opened.
class OpenLink {
  public:
    virtual ~OpenLink() = default;
    // Returns whether the address was handed on.
    virtual bool Open(const std::string& url) = 0;

    // Checks the address and opens it with the installed opener.
    static bool URL(const std::string& url);
    // Whether an address is one this service opens.
    static bool Acceptable(const std::string& url);
    static OpenLink& Current();
    // Installs an opener (null takes it away).
    static void Install(std::unique_ptr<OpenLink> opener);
};

}  // namespace engine
