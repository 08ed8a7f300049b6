#include "engine/services/Clipboard.h"

#include "engine/core/Statics.h"

namespace engine {
namespace {

std::unique_ptr<Clipboard>& Installed() {
    static std::unique_ptr<Clipboard> clipboard;
    return clipboard;
}

// A fresh engine forgets what tests put on the clipboard; the window's backend installs its own
// again when it starts.
const bool kStaticsReset = Statics::Register([] {
    if (dynamic_cast<MemoryClipboard*>(Installed().get()))
        Installed().reset();
});

}  // namespace

Clipboard& Clipboard::Current() {
    if (!Installed())
        Installed() = std::make_unique<MemoryClipboard>();
    return *Installed();
}

void Clipboard::Install(std::unique_ptr<Clipboard> clipboard) {
    Installed() = std::move(clipboard);
}

}  // namespace engine
