/*
 * Keeps at most one picture browser open: a new request cancels the open one first, and a dropped
 * file finishes it.
 */
#include "engine/services/DesktopGalleryPicker.h"

namespace engine {

void DesktopGalleryPicker::PickImage(const Request& request, Answer answer) {
    Cancel();
    browser_ = GalleryBrowser::Open(request, std::move(answer));
}

bool DesktopGalleryPicker::isOpen() const {
    // browser_ may still refer to a browser that has its answer; that one counts as closed.
    GalleryBrowser* b = browser_.get();
    return b && !b->answered();
}

void DesktopGalleryPicker::Cancel() {
    if (isOpen())
        browser_->Cancel();
    browser_ = nullptr;
}

bool DesktopGalleryPicker::TakeDroppedFile(const std::string& path) {
    if (!isOpen())
        return false;
    browser_->Finish(path);
    return true;
}

}  // namespace engine
