#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/GalleryPicker.h"
#include "engine/services/PictureFolders.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyCapture.h"
#include "engine/ui/Text.h"

namespace engine {

// The desktop picker's window inside the game: on a canvas above the scene, a panel with the
// title, buttons for the Pictures and home folders and the folder above, the folder's sub-folders
// and picture files in a scrolling list, and a preview of the chosen file with its size. Tapping a
// folder opens it; tapping a file previews it (tapping it again, or Choose, takes it); Cancel, the
// back key or a scene change answer with an empty path. It answers exactly once and then goes.
class GalleryBrowser : public Component {
  public:
    static constexpr int kSortingOrder = 20000;
    static constexpr float kRowHeight = 46;
    // Previews are scaled down to this many pixels on their longer side.
    static constexpr int kPreviewSide = 320;

    // Builds the browser on a canvas of its own, showing `start` (the Pictures folder when empty).
    static GalleryBrowser* Open(const GalleryPicker::Request& request, GalleryPicker::Answer answer,
                                const std::filesystem::path& start = {});

    void ShowFolder(const std::filesystem::path& folder);
    // Previews the file; the Choose button is offered only when it decodes.
    void Select(const std::filesystem::path& file);
    // Answers with the selected file (nothing happens while none is).
    void Choose();
    void Cancel();
    // Answers with path and closes the browser.
    void Finish(const std::string& path);

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<PictureFolders::Entry>& entries() const { return entries_; }
    const std::filesystem::path& selected() const { return selected_; }
    bool answered() const { return !answer_; }

    // The parts the browser drives (set by Open).
    Ref<Text> title, folderLabel, info, emptyLabel;
    Ref<Image> preview;
    Ref<GameObject> list;
    // Canvas units the list moves for an arrow key.
    static constexpr float kKeyScrollStep = 120;
    Ref<Button> chooseButton;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The request's label for why a file was refused, from the loader's error.
    const std::string& RefusalLabel(const std::string& error) const;
    void Rebuild();
    void SetChooseOffered(bool offered);
    GameObject* Row(const PictureFolders::Entry& entry, int index);
    // The label styled for the request's language.
    Text* Label(GameObject* parent, const char* name, Vec3 pos, Vec2 size, float fontSize,
                const std::string& text);

    GalleryPicker::Request request_;
    GalleryPicker::Answer answer_;
    std::filesystem::path folder_, selected_;
    std::vector<PictureFolders::Entry> entries_;
    KeyCapture backKey_;
};

}  // namespace engine
