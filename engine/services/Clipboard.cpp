#include "engine/services/Clipboard.h"

#include "engine/core/Statics.h"
#include "engine/services/ServiceSlot.h"

namespace engine {
namespace {

// No clipboard: nothing is kept.
class NoClipboard : public Clipboard {
  public:
    bool SetText(const std::string&) override { return false; }
    std::string GetText() const override { return {}; }
};

ServiceSlot<Clipboard, NoClipboard>& Slot() {
    static ServiceSlot<Clipboard, NoClipboard> slot("clipboard");
    return slot;
}

// The constant exists for its initializer, which registers the slot's Reset with the engine's
// statics during static initialization.
const bool kStaticsReset = Statics::Register([] { Slot().Reset(); });

}  // namespace

Clipboard& Clipboard::Current() {
    return Slot().Current();
}

void Clipboard::Install(std::unique_ptr<Clipboard> clipboard) {
    Slot().Install(std::move(clipboard));
}

}  // namespace engine
