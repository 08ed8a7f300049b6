/*
 * Checks addresses and passes the acceptable ones to whichever opener is installed. URL is the
 * checked way in: it runs Acceptable first, so a refused address never reaches the opener from
 * there. A statics reset drops the opener.
 */
#include "engine/services/OpenLink.h"

#include "engine/core/Debug.h"
#include "engine/core/Statics.h"
#include "engine/net/WebClient.h"
#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {

// No opener: nothing is opened.
class NoOpenLink : public OpenLink {
  public:
    bool Open(const std::string&) override { return false; }
};

ServiceSlot<OpenLink, NoOpenLink>& Slot() {
    static ServiceSlot<OpenLink, NoOpenLink> slot("link opener");
    return slot;
}

const bool kStaticsReset = Statics::Register([] { Slot().Reset(); });

}  // namespace

// Bytes are compared as unsigned, so UTF-8 bytes from 0x80 up pass; as signed chars they would be
// negative and count as control characters.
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
    return Slot().Current();
}

void OpenLink::Install(std::unique_ptr<OpenLink> opener) {
    Slot().Install(std::move(opener));
}

}  // namespace engine
