/*
 * Assembles popups and buttons out of SceneParts pieces. Popup makes its close button through
 * IconButton, binds the caller's callback with OnClick and gives the same button to the back key,
 * so a tap and the back key end in one action. The popup comes back inactive, and showing it means
 * activating the shade, which is the parent of the returned panel.
 */
#include "game/scenes/RewardPanelParts.h"

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneParts.h"

using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

GameObject* RewardPanelParts::Popup(const char* name, GameObject* canvas, Vec2 size, const char* titleKey,
                                    std::function<void()> close) {
    GameObject* shade = SceneParts::Place(name, canvas, {0, 0, 0}, {0, 0});
    shade->transform().Stretch();
    shade->AddComponent<engine::Image>()->color = {0, 0, 0, 0.6f};
    GameObject* panel = SceneParts::Place("Panel", shade, {0, 0, 0}, size);
    panel->AddComponent<engine::Image>()->sprite =
        Sprite{"panel", art::UiPainter::kPanelNavy, size.x, size.y};
    // The title ends 100 units short of either panel edge, while the 60-unit close button begins
    // 74 units from the right one, so 26 units stay free between them.
    engine::Text* title =
        SceneParts::LocalizedLabel("Title", panel, {0, size.y / 2 - 42, 0}, {size.x - 200, 56}, 36, titleKey);
    title->bold = true;
    title->color = ScenePalette::kGold;
    engine::Button* closeButton = IconButton("Close", panel, {size.x / 2 - 44, size.y / 2 - 42, 0}, 60,
                                             art::IconPainter::kClose, art::UiPainter::kButtonRed);
    OnClick(closeButton, std::move(close));
    SceneParts::BackKeyPresses(shade, closeButton);
    shade->SetActive(false);
    return panel;
}

engine::Button* RewardPanelParts::TextButton(const char* name, GameObject* parent, Vec3 pos, Vec2 size,
                                             int colour, const char* key, float fontSize) {
    GameObject* o = SceneParts::Place(name, parent, pos, size);
    o->AddComponent<engine::Image>()->sprite = Sprite{"button", colour, size.x, size.y};
    engine::Text* text =
        SceneParts::LocalizedLabel("Text", o, {0, 0, 0}, {size.x - 24, size.y - 12}, fontSize, key);
    text->bold = true;
    return o->AddComponent<engine::Button>();
}

engine::Button* RewardPanelParts::IconButton(const char* name, GameObject* parent, Vec3 pos, float size,
                                             int icon, int colour) {
    GameObject* o = SceneParts::Place(name, parent, pos, {size, size});
    o->AddComponent<engine::Image>()->sprite = Sprite{"button", colour, size, size};
    // For a 60-unit button the icon is 34.8 units; Picture turns off its raycast target, so taps
    // on it reach the button's own image.
    SceneParts::Picture("Icon", o, {0, 0, 0}, {size * 0.58f, size * 0.58f},
                        Sprite{"icon", icon, size * 0.58f, size * 0.58f});
    return o->AddComponent<engine::Button>();
}

void RewardPanelParts::OnClick(engine::Button* button, std::function<void()> action) {
    // A null button or an empty function adds no listener, since calling an empty std::function
    // would throw.
    if (button && action)
        button->onClick.AddListener(std::move(action));
}
