#include "game/scenes/SceneParts.h"

#include "art/EffectPainter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/looks/LocalizedText.h"
#include "game/scenes/ScenePalette.h"

// A size of {0, 0} is what callers pass when they call Stretch on the object straight afterwards.
engine::GameObject* SceneParts::Place(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                      engine::Vec2 size) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->transform().localPosition = pos;
    o->transform().SetSize(size);
    return o;
}

engine::Image* SceneParts::Picture(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                   engine::Vec2 size, engine::Sprite sprite) {
    auto* image = Place(name, parent, pos, size)->AddComponent<engine::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

engine::Text* SceneParts::Label(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                engine::Vec2 size, float fontSize, const std::string& text) {
    auto* label = Place(name, parent, pos, size)->AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->text = text;
    return label;
}

// Call this once per text, since it adds a LocalizedText component to the text's object.
engine::Text* SceneParts::Localize(engine::Text* text, const std::string& key) {
    text->gameObject()->AddComponent<LocalizedText>()->key = key;
    text->bestFit = true;  // a language's longer words shrink to the rect rather than spill over it
    return text;
}

engine::Text* SceneParts::LocalizedLabel(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                         engine::Vec2 size, float fontSize, const std::string& key) {
    return Localize(Label(name, parent, pos, size, fontSize), key);
}

engine::ScrollRect* SceneParts::ScrollView(engine::GameObject* parent, engine::Vec3 pos, engine::Vec2 size,
                                           float barX) {
    engine::GameObject* view = Place("List", parent, pos, size);
    // An unseen picture over the whole view takes the wheel and the drags between and over the rows.
    view->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::GameObject* bar = Place("Scrollbar", parent, {barX, pos.y, pos.z}, {6, size.y});
    auto* track = bar->AddComponent<engine::Image>();
    track->color = {1, 1, 1, 0.15f};
    track->raycastTarget = false;
    engine::GameObject* thumb = Place("Thumb", bar, {0, 0, 0}, {6, size.y});
    auto* thumbImage = thumb->AddComponent<engine::Image>();
    thumbImage->color = ScenePalette::kGold;
    thumbImage->raycastTarget = false;
    scroll->scrollbar = bar;
    scroll->scrollbarThumb = thumb;
    bar->SetActive(false);
    return scroll;
}

engine::BackKeyCloses* SceneParts::BackKeyPresses(engine::GameObject* root, engine::Button* button,
                                                  std::function<bool()> shown) {
    auto* keys = root->AddComponent<engine::BackKeyCloses>();
    engine::Ref<engine::Button> ref = button;
    keys->close = [ref] {
        if (ref)
            ref->Press();
    };
    keys->shown = std::move(shown);
    // A list or a page in the dialog longer than its view scrolls with the arrows, a row's worth a
    // press, with Page Up and Page Down a view's worth, and with Home and End to its ends.
    engine::Ref<engine::GameObject> dialog = root;
    keys->onKey = [dialog](char key) {
        auto* scroll = dialog ? dialog->GetComponentInChildren<engine::ScrollRect>() : nullptr;
        if (scroll && scroll->isActiveAndEnabled())
            scroll->ScrollByKey(key, kKeyScrollStep);
    };
    return keys;
}

engine::HoverGlow* SceneParts::CardGlow(engine::GameObject* glowParent, engine::GameObject* hovered,
                                        engine::Vec2 cardSize, std::function<bool()> usable) {
    // The outline's picture reaches kCardGlowPad of its width past the card on every side.
    const float width = cardSize.x / (1 - 2 * art::EffectPainter::kCardGlowPad);
    const engine::Vec2 size{width, cardSize.y + (width - cardSize.x)};
    engine::Image* glow = Picture("HoverGlow", glowParent, {0, 0, 0}, size,
                                  engine::Sprite{"ring", art::EffectPainter::kRingCardGlow, size.x, size.y});
    glow->color = engine::Color{1.0f, 0.86f, 0.38f, 1};
    auto* hover = hovered->AddComponent<engine::HoverGlow>();
    hover->glow = glow;
    hover->usable = std::move(usable);
    return hover;
}
