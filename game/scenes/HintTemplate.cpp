/*
 * Builds a button and a text plate under one root object and hands both to the HintAdvisor on that
 * root, which the button's click calls. The advisor's button, plate and text fields are filled
 * here, after the component is added.
 */
#include "game/scenes/HintTemplate.h"

#include "art/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneParts.h"
#include "game/shell/HintAdvisor.h"

using engine::GameObject;

void BuildHint(GameObject* canvas) {
    GameObject* root = GameObject::Create("Hint", canvas);
    auto* hint = root->AddComponent<HintAdvisor>();

    GameObject* buttonObj = SceneParts::Place("HintButton", root, {-570, -20, 0}, {120, 52});
    buttonObj->AddComponent<engine::Image>()->sprite =
        engine::Sprite{"button", art::UiPainter::kButtonBlue, 120, 52};
    auto* button = buttonObj->AddComponent<engine::Button>();
    engine::Text* label = SceneParts::LocalizedLabel("Text", buttonObj, {0, 2, 0}, {108, 42}, 24, "hint");
    label->bold = true;
    // The label lies over the button's picture, so it is taken out of the pointer hits and leaves
    // them to the picture.
    label->raycastTarget = false;
    // The listener keeps a Ref and tests it on each press, so a click with no advisor behind it
    // does nothing.
    engine::Ref<HintAdvisor> ref(hint);
    button->onClick.AddListener([ref] {
        if (ref)
            ref->ShowHint();
    });
    hint->hintButton = button;

    // The reason line lies across the top of the felt, in the band between the top seats' names and
    // the rows of their spreads, covering neither.
    GameObject* plate = SceneParts::Place("HintReason", root, {0, 162, 0}, {760, 40});
    auto* plateImage = plate->AddComponent<engine::Image>();
    plateImage->sprite = engine::Sprite{"stripe", art::UiPainter::kStripePill, 760, 40};
    plateImage->color = engine::Color{0.05f, 0.08f, 0.16f, 0.85f};
    plateImage->raycastTarget = false;
    engine::Text* reason = SceneParts::LocalizedLabel("Text", plate, {0, 0, 0}, {730, 40}, 22, "");
    reason->color = engine::Color::Rgba8(255, 215, 64);
    reason->raycastTarget = false;
    hint->reasonPlate = plate;
    hint->reasonText = reason;
}
