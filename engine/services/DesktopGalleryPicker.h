#pragma once
#include "engine/core/Ref.h"
#include "engine/services/GalleryBrowser.h"
#include "engine/services/GalleryPicker.h"

namespace engine {

// The desktop's picker: a request opens the picture browser inside the game (GalleryBrowser); a
// picture file dropped on the window while it is open is taken as the answer.
class DesktopGalleryPicker : public GalleryPicker {
  public:
    void PickImage(const Request& request, Answer answer) override;
    bool isOpen() const override;
    void Cancel() override;
    // The open browser, or null.
    GalleryBrowser* browser() const { return browser_.get(); }

  protected:
    bool TakeDroppedFile(const std::string& path) override;

  private:
    Ref<GalleryBrowser> browser_;
};

}  // namespace engine
