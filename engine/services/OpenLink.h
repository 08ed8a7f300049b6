#pragma once
#include <memory>
#include <string>

namespace engine {

// Opens an address in the system's browser (a store page, the publisher's apps). Only http, https
// and file addresses are opened; anything else is refused with a log line. The program uses the
// desktop's opener (xdg-open, run with the address as its one argument, never through a shell);
// tests install FakeOpenLink, which records the addresses.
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
    // Installs an opener (null puts the desktop's back).
    static void Install(std::unique_ptr<OpenLink> opener);
};

// The desktop's opener: xdg-open.
class DesktopOpenLink : public OpenLink {
  public:
    bool Open(const std::string& url) override;
};

}  // namespace engine
