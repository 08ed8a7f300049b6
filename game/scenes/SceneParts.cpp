#include "game/scenes/SceneParts.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "game/looks/LocalizedText.h"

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

engine::Text* SceneParts::Localize(engine::Text* text, const std::string& key) {
    text->gameObject()->AddComponent<LocalizedText>()->key = key;
    text->bestFit = true;  // a language's longer words shrink to the rect rather than spill over it
    return text;
}

engine::Text* SceneParts::LocalizedLabel(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                         engine::Vec2 size, float fontSize, const std::string& key) {
    return Localize(Label(name, parent, pos, size, fontSize), key);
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
    // A list in the dialog longer than its view scrolls with the arrows, a row's worth a press.
    engine::Ref<engine::GameObject> dialog = root;
    keys->onKey = [dialog](char key) {
        if (key != engine::EventSystem::kUp && key != engine::EventSystem::kDown)
            return;
        auto* scroll = dialog ? dialog->GetComponentInChildren<engine::ScrollRect>() : nullptr;
        if (scroll && scroll->isActiveAndEnabled())
            scroll->ScrollBy({0, key == engine::EventSystem::kUp ? -kKeyScrollStep : kKeyScrollStep});
    };
    return keys;
}
