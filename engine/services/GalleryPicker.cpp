#include "engine/services/GalleryPicker.h"

#include "engine/core/Completer.h"
#include "engine/core/Statics.h"
#include "engine/services/DesktopGalleryPicker.h"

namespace engine {

namespace {

std::unique_ptr<GalleryPicker>& Installed() {
    static std::unique_ptr<GalleryPicker> picker;
    return picker;
}

// A fresh engine starts with the desktop picker and no listeners.
const bool kStaticsReset = Statics::Register([] {
    Installed().reset();
    GalleryPicker::onFileDropped.Clear();
});

}  // namespace

GalleryPicker& GalleryPicker::Current() {
    if (!Installed())
        Installed() = std::make_unique<DesktopGalleryPicker>();
    return *Installed();
}

Pending<std::string> GalleryPicker::PickImage(const Request& request) {
    // The answer holds the producing side; a picker that drops the request unanswered (it never
    // does on purpose) fails the operation as abandoned instead of leaving the routine waiting.
    auto completer = std::make_shared<Completer<std::string>>();
    Pending<std::string> pending = completer->pending();
    PickImage(request, [completer](const std::string& path) { completer->Complete(path); });
    return pending;
}

void GalleryPicker::Install(std::unique_ptr<GalleryPicker> picker) {
    if (Installed())
        Installed()->Cancel();
    Installed() = std::move(picker);
}

void GalleryPicker::FileDropped(const std::string& path) {
    if (path.empty())
        return;
    if (Current().TakeDroppedFile(path))
        return;
    onFileDropped.Invoke(path);
}

}  // namespace engine
