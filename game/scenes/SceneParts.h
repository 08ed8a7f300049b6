#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/media/Sprite.h"
#include "engine/ui/BackKeyCloses.h"
#include "engine/ui/Button.h"
#include "engine/ui/HoverGlow.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

// The small building steps every scene template uses: an object placed in its parent at a
// position with a rect size, a picture and a text label made the same way, and a dialog's back key.
class SceneParts {
  public:
    // A control that takes another's place under the pointer (Watch Video after Spin, Save after
    // the pencil, a play button after another) takes no pointer click for this long after it shows,
    // so the rest of a quick double or triple click never lands on it.
    static constexpr float kReplacedControlSettleSeconds = 0.3f;
    // Canvas units a list in a dialog moves for an arrow key.
    static constexpr float kKeyScrollStep = 100;

    static engine::GameObject* Place(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                     engine::Vec2 size);
    // A picture that lets taps through to what lies below it.
    static engine::Image* Picture(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                  engine::Vec2 size, engine::Sprite sprite);
    static engine::Text* Label(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                               engine::Vec2 size, float fontSize, const std::string& text = "");
    // Makes the text follow the player's language: its text is the string table's for key (an empty
    // key leaves the text to the code that sets it), in the language's font and size.
    static engine::Text* Localize(engine::Text* text, const std::string& key);
    // A label whose text is the string table's for key.
    static engine::Text* LocalizedLabel(const char* name, engine::GameObject* parent, engine::Vec3 pos,
                                        engine::Vec2 size, float fontSize, const std::string& key);
    // A scroll view at pos in parent: a view of `size` that clips what scrolls in it and takes the
    // wheel and the drags over it, with a thin bar at barX (in parent, as tall as the view) that
    // shows while the content is taller than the view, its gold thumb as tall as the share in view.
    // The caller makes the content in the view (`viewportObject()`) and sets it as `content`.
    static engine::ScrollRect* ScrollView(engine::GameObject* parent, engine::Vec3 pos, engine::Vec2 size,
                                          float barX);
    // A card's outline glowing round a card of this size centred on glowParent, lit while the mouse
    // hovers over `hovered` and `usable` says it can be used now (a hand card, a pile).
    static engine::HoverGlow* CardGlow(engine::GameObject* glowParent, engine::GameObject* hovered,
                                       engine::Vec2 cardSize, std::function<bool()> usable);
    // The back key presses this button (the dialog's close or No) while the dialog on root is up:
    // while its object is active, or while `shown` says so.
    static engine::BackKeyCloses* BackKeyPresses(engine::GameObject* root, engine::Button* button,
                                                 std::function<bool()> shown = {});
};
