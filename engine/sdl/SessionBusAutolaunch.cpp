/*
 * Looks for a session bus in the environment and the file system and, when there is none, swaps
 * the address variable for the guard's lifetime; set_ and before_ carry what the destructor must
 * undo.
 */
#include "engine/sdl/SessionBusAutolaunch.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace engine {

namespace {
constexpr const char* kAddressVariable = "DBUS_SESSION_BUS_ADDRESS";
}  // namespace

bool SessionBusAutolaunch::WouldLaunch(const char* address, const char* runtimeDir) {
    if (address && *address != '\0')
        return false;
    if (!runtimeDir || *runtimeDir == '\0')
        return true;
    // What libdbus accepts there: a socket owned by this user.
    std::string bus = runtimeDir;
    bus.append("/bus");
    struct stat st {};
    if (stat(bus.c_str(), &st) != 0)
        return true;
    // stat follows links, so a link to this user's own socket counts as a bus too.
    return st.st_uid != getuid() || !S_ISSOCK(st.st_mode);
}

SessionBusAutolaunch::SessionBusAutolaunch() {
    const char* address = std::getenv(kAddressVariable);
    if (!WouldLaunch(address, std::getenv("XDG_RUNTIME_DIR")))
        return;
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (address)
        before_ = address;  // set but empty
    set_ = setenv(kAddressVariable, kNoBus, 1) == 0;
}

SessionBusAutolaunch::~SessionBusAutolaunch() {
    if (!set_)
        return;
    if (before_)
        setenv(kAddressVariable, before_->c_str(), 1);
    else
        unsetenv(kAddressVariable);
}

}  // namespace engine
