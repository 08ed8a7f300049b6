#include "tests/support/FakeGalleryPicker.h"

namespace engine {

void FakeGalleryPicker::PickImage(const Request& request, GalleryPicker::Answer answer) {
    Cancel();
    requests.push_back(request);
    pending_ = std::move(answer);
    if (autoAnswer)
        Answer(*autoAnswer);
}

bool FakeGalleryPicker::Answer(const std::string& path) {
    if (!pending_)
        return false;
    // Cleared first: the answer may open the next request.
    GalleryPicker::Answer answer = std::move(pending_);
    pending_ = nullptr;
    answer(path);
    return true;
}

}  // namespace engine
