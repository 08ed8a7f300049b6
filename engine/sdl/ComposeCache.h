#pragma once
#include <optional>
#include <string>

namespace engine {

// Lets Xlib keep the compose table it reads as SDL's video starts. Opening the X input method
// parses the locale's Compose file (half a megabyte of text for a UTF-8 locale) on every start:
// about 20 ms before the first frame. Xlib can keep the parsed table in a cache folder and map it
// in on later starts, checked against the file it came from, but only in a folder that exists:
// the system's (/var/cache/libx11/compose) or ~/.compose-cache, which nothing makes by default.
// Where neither exists and XCOMPOSECACHE names none, a guard points Xlib at a folder of the
// game's own cache (made when missing) while it lives. The table is the same either way, so dead
// keys and the Compose key type what they always did. Xlib keeps no cache for the superuser.
class ComposeCache {
  public:
    struct Environment {
        const char* variable = nullptr;   // XCOMPOSECACHE: the user's choice, even when empty
        const char* home = nullptr;       // HOME
        const char* cacheHome = nullptr;  // XDG_CACHE_HOME
        bool superuser = false;
        const char* systemFolder = "/var/cache/libx11/compose";
    };
    // The folder to name in XCOMPOSECACHE, or none where Xlib keeps the table without it, keeps
    // none, or no folder of the user's cache can be named.
    static std::optional<std::string> FolderFor(const Environment& env);

    ComposeCache();
    ~ComposeCache();
    ComposeCache(const ComposeCache&) = delete;
    ComposeCache& operator=(const ComposeCache&) = delete;

    // Whether this guard named a folder (and takes the variable back when it ends).
    bool active() const { return set_; }

  private:
    bool set_ = false;
};

}  // namespace engine
