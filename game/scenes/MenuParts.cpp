/*
 * Builds the recurring pieces of the menu's panels from SceneParts objects and engine components.
 * Text makes a localized label, and the text button, the check toggle and the titled panel get
 * their captions through it. The buttons come back with a face but no listener; the caller passes
 * them to OnClick, which adds the sound and the action. Nothing is kept between calls, so the
 * pieces can be built in whatever order they should lie under their parent.
 */
#include "game/scenes/MenuParts.h"

#include "art/IconPainter.h"
#include "art/UiPainter.h"
#include "engine/ui/Image.h"
#include "game/looks/LocalizedText.h"
#include "game/scenes/ScenePalette.h"
#include "game/scenes/SceneParts.h"
#include "game/settings/SoundManager.h"

using engine::GameObject;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

engine::Text* MenuParts::Text(const char* name, GameObject* parent, Vec3 pos, Vec2 size, float fontSize,
                              const std::string& key) {
    // The label is made without a string; only the key is stored, on the LocalizedText beside it.
    engine::Text* text = SceneParts::Label(name, parent, pos, size, fontSize);
    text->bestFit = true;
    text->gameObject()->AddComponent<LocalizedText>()->key = key;
    return text;
}

void MenuParts::OnClick(engine::Button* button, std::function<void()> action) {
    // Each call adds both listeners, so a second call on the same button would play the sound
    // twice per click.
    button->onClick.AddListener([] { SoundManager::PlaySound(Enums::Sound::Ding); });
    button->onClick.AddListener(std::move(action));
}

engine::Button* MenuParts::TextButton(const char* name, GameObject* parent, Vec3 pos, Vec2 size, int colour,
                                      const std::string& key, float fontSize) {
    GameObject* object = SceneParts::Place(name, parent, pos, size);
    object->AddComponent<engine::Image>()->sprite = Sprite{"button", colour, size.x, size.y};
    // The label is inset by 12 units at each side and 6 above and below: a 200 x 60 button leaves
    // it 176 x 48.
    Text("Text", object, {0, 2, 0}, {size.x - 24, size.y - 12}, fontSize, key)->bold = true;
    return object->AddComponent<engine::Button>();
}

engine::Button* MenuParts::IconButton(const char* name, GameObject* parent, Vec3 pos, float size, int icon,
                                      int colour) {
    GameObject* object = SceneParts::Place(name, parent, pos, {size, size});
    object->AddComponent<engine::Image>()->sprite = Sprite{"button", colour, size, size};
    auto* glyph = SceneParts::Place("Icon", object, {0, 0, 0}, {size * 0.6f, size * 0.6f})
                      ->AddComponent<engine::Image>();
    glyph->sprite = Sprite{"icon", icon, size * 0.6f, size * 0.6f};
    // The icon lies over the face, so it must let the tap through to the object that holds the
    // Button.
    glyph->raycastTarget = false;
    return object->AddComponent<engine::Button>();
}

engine::Toggle* MenuParts::CheckToggle(const char* name, GameObject* parent, Vec3 pos, Vec2 size,
                                       const std::string& key) {
    GameObject* object = SceneParts::Place(name, parent, pos, size);
    // The whole row takes the tap.
    object->AddComponent<engine::Image>()->color = engine::Color::Clear();
    // For a 300 x 48 row the box is 40 wide and centred at -126, which leaves 4 units to the row's
    // left edge at -150.
    const float box = size.y - 8;
    const float boxX = -size.x / 2 + box / 2 + 4;
    auto* frame = SceneParts::Place("Box", object, {boxX, 0, 0}, {box, box})->AddComponent<engine::Image>();
    frame->sprite = Sprite{"button", art::UiPainter::kButtonGrey, box, box};
    frame->raycastTarget = false;
    GameObject* check = SceneParts::Place("Check", object, {boxX, 0, 0}, {box * 0.75f, box * 0.75f});
    auto* mark = check->AddComponent<engine::Image>();
    mark->sprite = Sprite{"icon", art::IconPainter::kCheck, box * 0.75f, box * 0.75f};
    mark->color = ScenePalette::kGold;
    mark->raycastTarget = false;
    // The 20 is 4 left of the box, 12 between box and label and 4 at the right end. In the 300 x
    // 48 row the label is 240 wide, from -94 to 146.
    const float labelWidth = size.x - box - 20;
    engine::Text* label =
        Text("Label", object, {boxX + box / 2 + 12 + labelWidth / 2, 0, 0}, {labelWidth, size.y}, 26, key);
    label->alignment = engine::Text::Alignment::MiddleLeft;
    auto* toggle = object->AddComponent<engine::Toggle>();
    // Only the mark is handed to the toggle; the frame stays visible in both states.
    toggle->graphic = check;
    // Under the mouse the box lightens, as a button does, while a click would flip it.
    auto* hover = object->AddComponent<engine::HoverGlow>();
    hover->lit = frame;
    // The hover check outlives this call, so it holds a Ref and answers false once the toggle is
    // gone.
    engine::Ref<engine::Toggle> ref(toggle);
    hover->usable = [ref] { return ref && ref->IsInteractable(); };
    return toggle;
}

GameObject* MenuParts::Shade(const char* name, GameObject* parent, float alpha) {
    GameObject* shade = SceneParts::Place(name, parent, {0, 0, 0}, {0, 0});
    // The zero size above is a placeholder; stretching gives the shade its parent's extent.
    shade->transform().Stretch();
    shade->AddComponent<engine::Image>()->color = {0, 0, 0, alpha};
    return shade;
}

GameObject* MenuParts::Panel(const char* name, GameObject* parent, Vec3 pos, Vec2 size, int panel,
                             const std::string& titleKey) {
    GameObject* object = SceneParts::Place(name, parent, pos, size);
    object->AddComponent<engine::Image>()->sprite = Sprite{"panel", panel, size.x, size.y};
    // An empty key gives a panel without a title. On a 620 high panel the title is centred at 260,
    // 50 below the top edge.
    if (!titleKey.empty()) {
        engine::Text* title =
            Text("Title", object, {0, size.y / 2 - 50, 0}, {size.x - 120, 56}, 34, titleKey);
        title->bold = true;
        title->color = ScenePalette::kGold;
    }
    return object;
}
