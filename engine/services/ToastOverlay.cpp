/*
 * Shows the current toast on a panel and drives the toast clock. Ensure builds the objects and
 * keeps them across scene loads; from then on each Update advances Toast by unscaled time and
 * Refresh copies its current text to the label. The queue stays in Toast, and this class remembers
 * only what it last showed.
 */
#include "engine/services/ToastOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/media/SpriteRegistry.h"
#include "engine/services/Toast.h"
#include "engine/ui/Canvas.h"

namespace engine {

Ref<ToastOverlay> ToastOverlay::instance;

namespace {

constexpr const char* kPanelKind = "toast_panel";
constexpr float kPanelHeight = 60;
constexpr float kBottomMargin = 56;

// A rounded rectangle in dark grey, nearly opaque, with anti-aliased corners of half its height.
Picture PaintPanel(int, int w, int h) {
    Picture picture(w, h, 0);
    float radius = std::min(w, h) * 0.5f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            // The nearest point of the inner area, measured from the pixel's centre. In a 400 by
            // 60 panel the radius is 30, so the top left pixel is about 41.7 from (30, 30) and
            // stays clear. Half the shorter side is the largest radius that keeps the clamp bounds
            // in order.
            float cx = std::clamp(px, radius, w - radius);
            float cy = std::clamp(py, radius, h - radius);
            float d = std::hypot(px - cx, py - cy);
            float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (coverage > 0)
                picture.blend(x, y, 0x202020E6u, coverage);
        }
    return picture;
}

// True for the vowel signs and other marks of Devanagari and Gujarati, which join the letter before
// them and take little room of their own.
bool JoiningMark(char32_t c) {
    // Both blocks start at a multiple of 0x80, so the low seven bits give the place within the
    // block, and U+093F and U+0ABF both become 0x3F.
    char32_t low = c & 0x7F;
    bool indic = (c >= 0x0900 && c <= 0x097F) || (c >= 0x0A80 && c <= 0x0AFF);
    return indic && (low <= 0x03 || (low >= 0x3A && low <= 0x4F) || (low >= 0x51 && low <= 0x57) ||
                     (low >= 0x62 && low <= 0x63));
}

// A width for the panel from the text's length: wide enough for most texts, never wider than the
// screen; the label shrinks to fit what is longer.
float PanelWidth(const std::string& text) {
    size_t letters = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length of the UTF-8 sequence; a byte that cannot lead one counts
        // as a single letter, so the loop always moves on.
        int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // Keeps the lead byte's payload bits, and the loop adds six from each following byte: E0
        // A4 95 becomes 0x0915.
        char32_t point = length == 1 ? c : c & (0x3F >> (length - 1));
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (!JoiningMark(point))
            ++letters;
        i += length;
    }
    return std::clamp(letters * ToastOverlay::kFontSize * 0.55f + 64, 220.0f, 1160.0f);
}

}  // namespace

void ToastOverlay::Ensure() {
    if (instance)
        return;
    SpriteRegistry& sprites = SpriteRegistry::Get();
    // Ensure may build again after Forget, when the kind can already be registered.
    if (!sprites.Has(kPanelKind))
        sprites.RegisterRaster(kPanelKind, PaintPanel);
    GameObject* root = Canvas::CreateRoot("ToastOverlay", kSortingOrder);
    DontDestroyOnLoad(root);
    GameObject* panelObj = GameObject::Create("Panel", root);
    Transform& t = panelObj->transform();
    t.anchorMin = t.anchorMax = {0.5f, 0};
    t.localPosition = {0, kBottomMargin + kPanelHeight / 2, 0};
    t.SetSize({400, kPanelHeight});
    Image* image = panelObj->AddComponent<Image>();
    image->sprite = Sprite{kPanelKind, 0, 400, kPanelHeight};
    image->raycastTarget = false;
    GameObject* textObj = GameObject::Create("Text", panelObj);
    textObj->transform().Stretch();
    Text* text = textObj->AddComponent<Text>();
    text->fontSize = kFontSize;
    text->color = Color::White();
    text->bestFit = true;
    ToastOverlay* overlay = root->AddComponent<ToastOverlay>();
    overlay->panel = image;
    overlay->label = text;
    instance = overlay;
    // Fills in the text and width at once, so the first toast does not wait for an Update.
    overlay->Refresh();
}

void ToastOverlay::Forget() {
    instance = nullptr;
    font = "sans";
}

void ToastOverlay::Update() {
    // Time passes before the refresh, so a text that has just ended is replaced in the same
    // update.
    Toast::Advance(Time::unscaledDeltaTime());
    Refresh();
}

void ToastOverlay::Refresh() {
    if (!panel || !label)
        return;
    const std::string& text = Toast::current();
    // Only the panel is switched off. This component sits on the root, which must stay active for
    // Update to go on running.
    panel->gameObject()->SetActive(!text.empty());
    // The font is compared as well, so a font change reaches a text that is already up.
    if (text == shown_ && label->font == font)
        return;
    shown_ = text;
    label->text = text;
    label->font = font;
    float width = PanelWidth(text);
    panel->transform().SetSize({width, kPanelHeight});
    // The sprite's width follows the panel's, so the picture matches the size it is shown at.
    panel->sprite.width = width;
}

}  // namespace engine
