/*
 * Hands web and file addresses to the desktop's opener as a separate process. Open checks the
 * scheme, spawns the program and keeps its pid in children_, which Reap clears of finished
 * processes at the next Open or on destruction.
 */
#include "engine/services/DesktopLinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/net/WebClient.h"

extern char** environ;

namespace engine {

DesktopLinkOpener::~DesktopLinkOpener() {
    Reap();
}

void DesktopLinkOpener::Reap() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // Zero means still running, so the pid is kept; a reaped child or a failed wait drops it.
        return ::waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool DesktopLinkOpener::Open(const std::string& url) {
    Reap();
    const std::string scheme = WebClient::SchemeOf(url);
    if (scheme != "http" && scheme != "https" && scheme != "file") {
        std::string line = "Not opening an address with the scheme \"";
        line.append(scheme).append("\"");
        Debug::LogWarning(line);
        return false;
    }
    // The spawn call takes pointers to non-const char, hence the local copies.
    std::string program = kProgram;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    int error = ::posix_spawnp(&pid, kProgram, nullptr, nullptr, argv, environ);
    if (error != 0) {
        std::string line = "Could not start ";
        line.append(kProgram).append(" to open ").append(url);
        Debug::LogWarning(line);
        return false;
    }
    children_.push_back(pid);
    return true;
}

}  // namespace engine
