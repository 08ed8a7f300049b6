#pragma once
#include <memory>
#include <string>

namespace engine {

// Opens an address outside the game: a store page, a web page. The desktop opener hands http,
// https and file addresses to the desktop's own opener (the system's browser); tests install
// FakeLinkOpener, which records them.
class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    // Opens the address; false (with a log line) when it is refused or cannot be opened.
    virtual bool Open(const std::string& url) = 0;

    // The installed opener; the desktop one until another is installed.
    static LinkOpener& Current();
    // Installs an opener (null puts the desktop one back).
    static void Install(std::unique_ptr<LinkOpener> opener);
    static bool OpenURL(const std::string& url) { return Current().Open(url); }
    // The text with every byte outside the unreserved characters written as %XX, for one part of
    // an address (a search text, an id).
    static std::string Escape(const std::string& text);
};

}  // namespace engine
