/*
 * Keeps the one link opener in use and escapes text for addresses. Current creates the desktop
 * opener when the slot is empty, so clearing the slot is enough to restore it.
 */
#include "engine/services/LinkOpener.h"

#include "engine/core/Statics.h"
#include "engine/services/DesktopLinkOpener.h"

namespace engine {
namespace {

std::unique_ptr<LinkOpener>& Slot() {
    // Never deleted, so the slot stays usable while other static objects are destroyed at exit.
    static std::unique_ptr<LinkOpener>* slot = new std::unique_ptr<LinkOpener>();
    return *slot;
}

// A fresh start puts the desktop opener back (made again when first asked for).
const bool kStaticsReset = Statics::Register([] { Slot().reset(); });

}  // namespace

LinkOpener& LinkOpener::Current() {
    std::unique_ptr<LinkOpener>& slot = Slot();
    if (!slot)
        slot = std::make_unique<DesktopLinkOpener>();
    return *slot;
}

void LinkOpener::Install(std::unique_ptr<LinkOpener> opener) {
    // The previous opener is destroyed here, so references obtained from Current before this call
    // become invalid.
    Slot() = std::move(opener);
}

std::string LinkOpener::Escape(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes above 127 index kHex correctly: byte 0xC3 becomes %C3. A slash becomes
    // %2F, so pass single parts, not whole addresses.
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
    return out;
}

}  // namespace engine
