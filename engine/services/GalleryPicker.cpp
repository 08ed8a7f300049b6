#include "engine/services/GalleryPicker.h"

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
