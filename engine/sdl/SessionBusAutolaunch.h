#pragma once
#include <optional>
#include <string>

namespace engine {

// Keeps SDL's video start from launching a D-Bus session bus of its own. SDL connects to the
// session bus as it starts (for the desktop's input method and for keeping the screen awake).
// Where the environment names no bus (DBUS_SESSION_BUS_ADDRESS) and the user has none at
// $XDG_RUNTIME_DIR/bus, libdbus "autolaunches": it forks the whole program to run dbus-launch,
// which starts a bus daemon with nothing on it, or is not installed at all. Either way nothing
// is reached through it, and the fork of a program this size costs about ten milliseconds before
// the first frame. While a guard lives, such a program is given an address that fails at once;
// SDL then does without D-Bus as it does when the launch fails. A bus that can be found is left
// alone, so the input method and the screen's inhibition work as before. The variable is taken
// back when the guard ends, so helper programs started later look for a bus as they always did.
class SessionBusAutolaunch {
  public:
    // The address given while a guard lives: a socket under a file can never exist.
    static constexpr const char* kNoBus = "unix:path=/dev/null/no-session-bus";

    // Whether libdbus would have to launch a bus: no address in the environment (address null or
    // empty) and no socket of this user's at runtimeDir/bus (runtimeDir null or empty: none).
    static bool WouldLaunch(const char* address, const char* runtimeDir);

    SessionBusAutolaunch();
    ~SessionBusAutolaunch();
    SessionBusAutolaunch(const SessionBusAutolaunch&) = delete;
    SessionBusAutolaunch& operator=(const SessionBusAutolaunch&) = delete;

    // Whether this guard set the address (and puts back what was there when it ends).
    bool active() const { return set_; }

  private:
    bool set_ = false;
    std::optional<std::string> before_;  // the variable as it was, when it was there at all
};

}  // namespace engine
