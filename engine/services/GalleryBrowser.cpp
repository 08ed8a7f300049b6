/*
 * Builds a full-screen picture browser from UI objects and answers one request with a file path,
 * or with an empty string when it is cancelled. Open makes the widgets, then ShowFolder lists a
 * folder and Rebuild turns its entries into rows. Tapping a row enters a folder or passes a file
 * to Select, which loads it and enables the choose button only on success. Choose and Cancel end
 * in Finish, and OnDestroy covers a browser removed in another way; both take answer_ away before
 * calling it, so the request is answered once.
 */
#include "engine/services/GalleryBrowser.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/media/LoadedSprites.h"
#include "engine/media/PictureLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr Color kShade{0, 0, 0, 0.65f};
constexpr Color kPanel{0.12f, 0.15f, 0.2f, 1};
constexpr Color kListBack{0.08f, 0.1f, 0.13f, 1};
constexpr Color kRow{0.18f, 0.22f, 0.28f, 1};
constexpr Color kRowSelected{0.2f, 0.5f, 0.32f, 1};
constexpr Color kButton{0.25f, 0.3f, 0.38f, 1};
constexpr Color kButtonMain{0.16f, 0.55f, 0.3f, 1};
constexpr Color kFolderText{1.0f, 0.86f, 0.5f, 1};
constexpr Color kDim{0.75f, 0.78f, 0.82f, 1};
constexpr Vec2 kPanelSize{1080, 640};
constexpr Vec2 kListSize{600, 430};

GameObject* Place(const char* name, GameObject* parent, Vec3 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().localPosition = pos;
    o->transform().SetSize(size);
    return o;
}

Image* Box(const char* name, GameObject* parent, Vec3 pos, Vec2 size, Color color) {
    auto* image = Place(name, parent, pos, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

// A path cut from the left to about `keep` bytes, so its end (the folder's own name) shows.
std::string Shorten(const std::string& path, size_t keep) {
    if (path.size() <= keep)
        return path;
    // A 70-byte path with keep at 60 loses its first 10 bytes, or a few more when byte 10 falls
    // inside a character.
    size_t cut = path.size() - keep;
    while (cut < path.size() && (static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80)
        ++cut;  // never inside a UTF-8 sequence
    // The mark in front comes on top of keep, so the result can be three bytes longer than it.
    return "\xE2\x80\xA6" + path.substr(cut);
}

}  // namespace

Text* GalleryBrowser::Label(GameObject* parent, const char* name, Vec3 pos, Vec2 size, float fontSize,
                            const std::string& text) {
    auto* label = Place(name, parent, pos, size)->AddComponent<Text>();
    label->text = text;
    label->font = request_.font;
    label->fontSize = fontSize + request_.sizeIncrease;
    label->bestFit = true;
    label->richText = false;  // file names are shown as they are
    return label;
}

GalleryBrowser* GalleryBrowser::Open(const GalleryPicker::Request& request, GalleryPicker::Answer answer,
                                     const fs::path& start) {
    GalleryBrowser* browser = nullptr;
    Instantiate([&](GameObject*) {
        GameObject* root = Canvas::CreateRoot("GalleryBrowser", kSortingOrder);
        browser = root->AddComponent<GalleryBrowser>();
        // The request is stored before any widget is made, because Label reads the font and the
        // size increase from request_.
        browser->request_ = request;
        browser->answer_ = std::move(answer);
        // The shade takes every tap, so the scene below cannot be used while the browser is up.
        GameObject* shade = Place("Shade", root, {0, 0, 0}, {0, 0});
        shade->transform().Stretch();
        shade->AddComponent<Image>()->color = kShade;
        GameObject* panel = Box("Panel", shade, {0, 0, 0}, kPanelSize, kPanel)->gameObject();

        browser->title = browser->Label(panel, "Title", {0, 282, 0}, {1000, 48}, 30, request.title);
        browser->title->bold = true;

        auto button = [&](const char* name, Vec3 pos, Vec2 size, const std::string& text, Color color,
                          void (GalleryBrowser::*action)()) {
            GameObject* b = Box(name, panel, pos, size, color)->gameObject();
            browser->Label(b, "Text", {0, 0, 0}, {size.x - 12, size.y - 6}, 22, text);
            auto* control = b->AddComponent<Button>();
            // The click handler holds a Ref and tests it, so a click that arrives after the
            // browser is gone does nothing.
            Ref<GalleryBrowser> self(browser);
            control->onClick.AddListener([self, action] {
                if (self)
                    (self.get()->*action)();
            });
            return control;
        };
        auto folderButton = [&](const char* name, Vec3 pos, const std::string& text, int which) {
            GameObject* b = Box(name, panel, pos, {140, 46}, kButton)->gameObject();
            browser->Label(b, "Text", {0, 0, 0}, {128, 40}, 22, text);
            Ref<GalleryBrowser> self(browser);
            b->AddComponent<Button>()->onClick.AddListener([self, which] {
                if (!self)
                    return;
                // The value 0 opens the pictures folder, 1 the home folder and anything else the
                // parent: /home/pictures goes to /home. The parent path of / is / itself, so the
                // root test keeps the button from listing the same folder again there.
                if (which == 0)
                    self->ShowFolder(PictureFolders::Pictures());
                else if (which == 1)
                    self->ShowFolder(PictureFolders::Home());
                else if (self->folder_.has_parent_path() && self->folder_ != self->folder_.root_path())
                    self->ShowFolder(self->folder_.parent_path());
            });
        };
        folderButton("Pictures", {-450, 222, 0}, request.picturesLabel, 0);
        folderButton("Home", {-300, 222, 0}, request.homeLabel, 1);
        folderButton("Up", {-150, 222, 0}, request.upLabel, 2);
        browser->folderLabel = browser->Label(panel, "Folder", {250, 222, 0}, {520, 40}, 18, "");
        browser->folderLabel->alignment = Text::Alignment::MiddleLeft;
        browser->folderLabel->color = kDim;

        // The list scrolls inside its viewport; its rows hang from the top.
        GameObject* view = Box("List", panel, {-220, -40, 0}, kListSize, kListBack)->gameObject();
        auto* scroll = view->AddComponent<ScrollRect>();
        GameObject* content = Place("Content", view, {0, 0, 0}, {kListSize.x, kListSize.y});
        content->transform().anchorMin = content->transform().anchorMax = {0.5f, 1};
        // Anchor and pivot both sit at the top edge, so a taller content grows downwards and a
        // local position of zero shows the first row.
        content->transform().pivot = {0.5f, 1};
        auto* column = content->AddComponent<VerticalLayoutGroup>();
        column->spacing = 4;
        column->paddingTop = column->paddingBottom = 6;
        column->childAlignment = Text::Alignment::UpperCenter;
        scroll->content = content;
        // The bar beside the list shows that it holds more than its view.
        GameObject* bar = Box("Scrollbar", panel, {-220 + kListSize.x / 2 + 10, -40, 0}, {8, kListSize.y},
                              Color{1, 1, 1, 0.15f})
                              ->gameObject();
        Image* thumb = Box("Thumb", bar, {0, 0, 0}, {8, kListSize.y}, Color::Rgba8(255, 215, 64));
        // Neither the thumb nor its track takes taps; the bar only displays the scroll position.
        thumb->raycastTarget = false;
        if (Image* track = bar->GetComponent<Image>())
            track->raycastTarget = false;
        scroll->scrollbar = bar;
        scroll->scrollbarThumb = thumb->gameObject();
        bar->SetActive(false);
        browser->list = content;
        browser->emptyLabel = browser->Label(view, "Empty", {0, 0, 0}, {560, 40}, 22, request.emptyLabel);
        browser->emptyLabel->color = kDim;

        Box("PreviewBack", panel, {320, 10, 0}, {340, 340}, kListBack);
        browser->preview = Place("Preview", panel, {320, 10, 0}, {320, 320})->AddComponent<Image>();
        browser->preview->preserveAspect = true;
        browser->preview->raycastTarget = false;
        // The preview stays hidden until Select has loaded a picture to put in it.
        browser->preview->gameObject()->SetActive(false);
        browser->info = browser->Label(panel, "Info", {320, -190, 0}, {400, 60}, 20, request.dropHint);
        browser->info->color = kDim;

        button("Cancel", {200, -272, 0}, {180, 58}, request.cancelLabel, kButton, &GalleryBrowser::Cancel);
        browser->chooseButton = button("Choose", {420, -272, 0}, {200, 58}, request.chooseLabel, kButtonMain,
                                       &GalleryBrowser::Choose);
        // Nothing is selected yet, so the browser starts with the choose button disabled.
        browser->SetChooseOffered(false);
        return root;
    });
    // This has to follow the building, since ShowFolder fills the labels, list and button made
    // above. An empty start means the pictures folder.
    browser->ShowFolder(start.empty() ? PictureFolders::Pictures() : start);
    return browser;
}

void GalleryBrowser::ShowFolder(const fs::path& folder) {
    folder_ = folder;
    entries_ = PictureFolders::List(folder);
    // The old selection is dropped before Rebuild, since Row colours its entry by comparing it
    // with selected_, and Choose must not return a file from the folder just left.
    selected_.clear();
    if (folderLabel)
        folderLabel->text = Shorten(folder.string(), 60);
    SetChooseOffered(false);
    if (preview)
        preview->gameObject()->SetActive(false);
    // The hint replaces the name, size or refusal text of the file selected before, and its colour
    // is put back with it.
    if (info) {
        info->text = request_.dropHint;
        info->color = kDim;
    }
    Rebuild();
}

void GalleryBrowser::Rebuild() {
    if (!list)
        return;
    for (GameObject* child : list->children()) {
        // Out of the list at once, so the new rows are the only ones; destroyed at the frame's end.
        child->SetActive(false);
        child->SetParent(nullptr, false);
        Destroy(child);
    }
    // Row i stands for entries_[i]. Select and the click handlers rely on that match, which is why
    // the old rows had to leave the list first.
    for (size_t i = 0; i < entries_.size(); ++i)
        Row(entries_[i], static_cast<int>(i));
    // The content is as tall as its rows, so the scroll view knows how far it can go.
    float height = std::max(kListSize.y, 12 + entries_.size() * (kRowHeight + 4));
    // The 12 is the column's top and bottom padding of 6 each, and the 4 its spacing, counted once
    // per row. An empty or short list keeps the view's own height of 430, so there is nothing to
    // scroll.
    list->transform().SetSize({kListSize.x, height});
    // A new folder starts at its first row, wherever the previous one had been scrolled to.
    list->transform().localPosition = {0, 0, 0};
    if (emptyLabel)
        emptyLabel->gameObject()->SetActive(entries_.empty());
}

GameObject* GalleryBrowser::Row(const PictureFolders::Entry& entry, int index) {
    GameObject* row = Place("Row", list.get(), {0, 0, 0}, {kListSize.x - 16, kRowHeight});
    auto* back = row->AddComponent<Image>();
    back->color = entry.path == selected_ ? kRowSelected : kRow;
    Text* name = Label(row, "Name", {0, 0, 0}, {kListSize.x - 40, kRowHeight - 6}, 20,
                       entry.folder ? entry.name + "/" : entry.name);
    name->alignment = Text::Alignment::MiddleLeft;
    if (entry.folder)
        name->color = kFolderText;
    Ref<GalleryBrowser> self(this);
    row->AddComponent<Button>()->onClick.AddListener([self, index] {
        // The handler keeps an index, not the entry, so it checks that index against the list as
        // it is at the time of the click.
        if (!self || index >= static_cast<int>(self->entries_.size()))
            return;
        // The entry is copied because ShowFolder takes the path by reference and replaces entries_
        // while still using it; a reference into the old list would dangle.
        PictureFolders::Entry e = self->entries_[index];
        // A second tap on the selected file chooses it, but only if it loaded. A refused file is
        // loaded again instead, which shows its reason once more.
        if (e.folder)
            self->ShowFolder(e.path);
        else if (e.path == self->selected_ && self->chooseButton && self->chooseButton->interactable)
            self->Choose();
        else
            self->Select(e.path);
    });
    return row;
}

// Turns the loader's error text into one of the request's own labels; a refusal that is neither
// too large nor damaged is reported as not being a picture. The reference points into request_ and
// lasts as long as the browser.
const std::string& GalleryBrowser::RefusalLabel(const std::string& error) const {
    switch (PictureLoader::RefusalOf(error)) {
        case PictureLoader::Refusal::TooLarge:
            return request_.tooLargeLabel;
        case PictureLoader::Refusal::Damaged:
            return request_.damagedLabel;
        default:
            return request_.notPictureLabel;
    }
}

void GalleryBrowser::Select(const fs::path& file) {
    // The file becomes the selection even if it then fails to load, so that its row is highlighted
    // beside the reason. The disabled choose button is what stops it from being returned.
    selected_ = file;
    Picture picture;
    std::string error;
    // The whole picture is loaded here: the info text gives its full width and height, while the
    // preview gets a copy scaled to fit kPreviewSide.
    bool ok = PictureLoader::Load(file, &picture, &error);
    if (preview) {
        preview->gameObject()->SetActive(ok);
        if (ok)
            preview->sprite = LoadedSprites::Add(PictureLoader::ScaleToFit(picture, kPreviewSide), "preview");
    }
    if (info) {
        info->text = ok ? file.filename().string() + "\n" + std::to_string(picture.width()) + " \xC3\x97 " +
                              std::to_string(picture.height())
                        : file.filename().string() + "\n" + RefusalLabel(error);
        info->color = ok ? Color::White() : Color{1, 0.55f, 0.5f, 1};
    }
    SetChooseOffered(ok);
    // Rows are recoloured in place, because Rebuild would send the list back to the top under the
    // player's finger. Both bounds are checked, as rows and entries are paired by index.
    if (list) {
        auto rows = list->children();
        for (size_t i = 0; i < rows.size() && i < entries_.size(); ++i)
            if (auto* back = rows[i]->GetComponent<Image>())
                back->color = entries_[i].path == selected_ ? kRowSelected : kRow;
    }
}

void GalleryBrowser::SetChooseOffered(bool offered) {
    if (!chooseButton)
        return;
    // This flag is the one gate for choosing: Choose and the second tap on a row both read it, so
    // it must be set wherever the selection changes.
    chooseButton->interactable = offered;
    // A button that cannot be pressed looks it.
    if (auto* image = chooseButton->GetComponent<Image>())
        image->color = offered ? kButtonMain : kButton;
    if (auto* label = chooseButton->gameObject()->GetComponentInChildren<Text>(true))
        label->color = offered ? Color::White() : kDim * Color{1, 1, 1, 0.6f};
}

void GalleryBrowser::Choose() {
    // The checks are repeated here because Choose can be reached without the button, from a row's
    // second tap.
    if (selected_.empty() || !chooseButton || !chooseButton->interactable)
        return;
    Finish(selected_.string());
}

void GalleryBrowser::Cancel() {
    Finish("");
}

void GalleryBrowser::Finish(const std::string& path) {
    // An empty answer_ means that the request was already answered, so a second Choose or Cancel
    // in the same frame does nothing.
    if (!answer_)
        return;
    // Cleared before the call: the answer may open another request.
    GalleryPicker::Answer answer = std::move(answer_);
    // A moved-from value need not be empty, so it is cleared explicitly; the test above and the
    // one in OnDestroy depend on it.
    answer_ = nullptr;
    // The browser is marked for destruction before the answer runs. OnDestroy then finds answer_
    // empty and does not report a cancel on top of the result.
    Destroy(gameObject());
    answer(path);
}

void GalleryBrowser::OnEnable() {
    Ref<GalleryBrowser> self(this);
    // In front of everything while it is up: the back key closes it, and only it.
    backKey_ = KeyCapture::Hold(
        [self] {
            if (self)
                self->Cancel();
        },
        [self](char key) {
            // The arrows scroll the list, a few rows a press; the page keys a view's worth.
            GameObject* view = self && self->list ? self->list->parent() : nullptr;
            // The ScrollRect is on the list's parent, the viewport, not on the list itself. If the
            // browser or its list is gone, the key is ignored.
            if (auto* scroll = view ? view->GetComponent<ScrollRect>() : nullptr)
                scroll->ScrollByKey(key, kKeyScrollStep);
        });
}

void GalleryBrowser::OnDisable() {
    // Gives up the hold taken in OnEnable, so the browser captures keys only while it is enabled.
    backKey_.reset();
}

void GalleryBrowser::OnDestroy() {
    // Gone without an answer (a scene load took it): the request is cancelled.
    if (answer_) {
        // Taken out first, as in Finish, so that whatever the answer does cannot make it run
        // twice.
        GalleryPicker::Answer answer = std::move(answer_);
        answer_ = nullptr;
        answer("");
    }
}

}  // namespace engine
