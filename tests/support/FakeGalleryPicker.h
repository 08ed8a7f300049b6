#pragma once
#include <optional>
#include <vector>

#include "engine/services/GalleryPicker.h"

namespace engine {

// A picker for tests: it records every request and answers when the test says so, or at once with
// a scripted path.
class FakeGalleryPicker : public GalleryPicker {
  public:
    std::vector<Request> requests;
    // When set, every request is answered with it at once.
    std::optional<std::string> autoAnswer;

    void PickImage(const Request& request, Answer answer) override;
    bool isOpen() const override { return static_cast<bool>(pending_); }
    void Cancel() override { Answer(""); }
    // Answers the open request with path; false when none is open.
    bool Answer(const std::string& path);

  protected:
    bool TakeDroppedFile(const std::string& path) override { return Answer(path); }

  private:
    GalleryPicker::Answer pending_;
};

}  // namespace engine
