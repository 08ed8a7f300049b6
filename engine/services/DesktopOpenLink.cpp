/*
 * Starts xdg-open on an address and returns whether it started, not whether the page opened: a
 * failed start is logged at once, a nonzero exit status later from the callback, which keeps its
 * own copy of the address.
 */
#include "engine/services/DesktopOpenLink.h"

#include "engine/core/Debug.h"
#include "engine/services/ChildProcess.h"

namespace engine {

bool DesktopOpenLink::Open(const std::string& url) {
    std::string error;
    const bool started = ChildProcess::Run(
        {"xdg-open", url},
        [url](int status, const std::string&) {
            if (status != 0)
                Debug::LogWarning("xdg-open could not open " + url + " (status " + std::to_string(status) +
                                  ")");
        },
        &error);
    if (!started)
        Debug::LogWarning("cannot open " + url + ": " + error);
    return started;
}

}  // namespace engine
