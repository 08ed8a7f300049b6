#include "engine/services/GalleryPicker.h"

#include "engine/core/Completer.h"
#include "engine/core/Statics.h"
#include "engine/services/ServiceSlot.h"

namespace engine {

namespace {

// No picker: every request is answered at once as cancelled.
class NoGalleryPicker : public GalleryPicker {
  public:
    void PickImage(const Request&, Answer answer) override { answer(std::string()); }
    bool isOpen() const override { return false; }
    void Cancel() override {}

  protected:
    bool TakeDroppedFile(const std::string&) override { return false; }
};

ServiceSlot<GalleryPicker, NoGalleryPicker>& Slot() {
    static ServiceSlot<GalleryPicker, NoGalleryPicker> slot("picture picker");
    return slot;
}

// A fresh engine starts with no picker and no listeners.
const bool kStaticsReset = Statics::Register([] {
    Slot().Reset();
    GalleryPicker::onFileDropped.Clear();
});

}  // namespace

GalleryPicker& GalleryPicker::Current() {
    return Slot().Current();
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
    if (GalleryPicker* old = Slot().installed())
        old->Cancel();
    Slot().Install(std::move(picker));
}

void GalleryPicker::FileDropped(const std::string& path) {
    if (path.empty())
        return;
    if (Current().TakeDroppedFile(path))
        return;
    onFileDropped.Invoke(path);
}

}  // namespace engine
