#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Pending.h"

namespace engine {

// The platform's picture chooser: asked for one picture, it answers once, on the main thread, with
// the chosen file's path, or an empty path when the player cancelled. The program installs the
// desktop picker (a picture browser inside the game, plus files dropped on the window); tests
// install one they answer themselves. With none installed, every request is answered at once with
// an empty path, as if cancelled. Only one request is open at a time: a new one cancels the last.
class GalleryPicker {
  public:
    // What the picker shows. Labels come in the player's language, drawn in `font`, `sizeIncrease`
    // points larger than the browser's own sizes (the larger scripts ask for it).
    struct Request {
        std::string title = "Select Your Photo From Gallery";
        // "image/*": the pictures the codec reads (PNG and JPEG).
        std::string mimeType = "image/*";
        // The largest side, in pixels, the caller will scale the picture to.
        int maxSize = 512;
        std::string picturesLabel = "Pictures";
        std::string homeLabel = "Home";
        std::string upLabel = "Up";
        std::string chooseLabel = "Choose";
        std::string cancelLabel = "Cancel";
        std::string emptyLabel = "No pictures here";
        std::string notPictureLabel = "Not a picture";
        std::string tooLargeLabel = "Too large";
        std::string damagedLabel = "Damaged picture";
        std::string dropHint = "or drop a picture on the window";
        std::string font = "sans";
        float sizeIncrease = 0;
    };
    using Answer = std::function<void(const std::string& path)>;

    virtual ~GalleryPicker() = default;
    virtual void PickImage(const Request& request, Answer answer) = 0;
    // The same for a routine to await: the chosen path, or an empty one when cancelled.
    Pending<std::string> PickImage(const Request& request);
    // True while a request waits for its answer.
    virtual bool isOpen() const = 0;
    // Answers the open request with an empty path (does nothing when none is open).
    virtual void Cancel() = 0;

    // The installed picker.
    static GalleryPicker& Current();
    // Installs a picker (null takes it away). The old one's open request is cancelled.
    static void Install(std::unique_ptr<GalleryPicker> picker);

    // A file dropped on the window (what the backend calls). An open request takes it as its answer;
    // with none open, onFileDropped's listeners hear of it.
    static void FileDropped(const std::string& path);
    static inline Event<const std::string&> onFileDropped;

  protected:
    // Answers the open request with a dropped file; false when none is open.
    virtual bool TakeDroppedFile(const std::string& path) = 0;
};

}  // namespace engine
