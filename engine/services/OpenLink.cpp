/*
 * Opens addresses through one shared opener. URL checks the address and then passes it to whatever
 * Current returns, which is a desktop opener made on first use unless another was installed. The
 * check lives in URL alone, so calling Open on an opener directly skips it.
 */
#include "engine/services/OpenLink.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/net/WebClient.h"
#include "engine/services/ChildProcess.h"
#include "engine/services/FakeOpenLink.h"

namespace engine {
namespace {

// A static inside a function is built at its first use, so the slot is ready even for another
// file's static initializer.
std::unique_ptr<OpenLink>& Installed() {
    static std::unique_ptr<OpenLink> opener;
    return opener;
}

const bool kStaticsReset = Statics::Register([] { Installed().reset(); });

}  // namespace

bool OpenLink::Acceptable(const std::string& url) {
    const std::string scheme = WebClient::SchemeOf(url);
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return false;
    // Nothing that a terminal or a program's argument parser could read as more than an address.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool OpenLink::URL(const std::string& url) {
    if (!Acceptable(url)) {
        Debug::LogWarning("not an address to open: " + url);
        return false;
    }
    return Current().Open(url);
}

OpenLink& OpenLink::Current() {
    if (!Installed())
        Installed() = std::make_unique<DesktopOpenLink>();
    return *Installed();
}

void OpenLink::Install(std::unique_ptr<OpenLink> opener) {
    Installed() = std::move(opener);
}

bool DesktopOpenLink::Open(const std::string& url) {
    std::string error;
    // The result tells only whether the child was started. Its exit status comes through the
    // callback, which holds its own copy of url and so does not depend on the caller's string.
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

FakeOpenLink* FakeOpenLink::Install() {
    auto fake = std::make_unique<FakeOpenLink>();
    // Taken before the move empties fake. The opener slot owns the object, so the returned pointer
    // is good until the next Install or statics reset.
    FakeOpenLink* raw = fake.get();
    OpenLink::Install(std::move(fake));
    return raw;
}

}  // namespace engine
