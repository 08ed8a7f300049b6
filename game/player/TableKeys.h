#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"

class SpreadCardsGroup;

// Keyboard play at the table. The arrow keys move a focus ring over what can be used: the hand's
// cards, the play buttons and the groups' buttons, the stock, the discard pile and the spreads on
// the table, or the score board's Next Round once it is open; each arrow goes to the nearest thing
// that way. Space uses what has the focus: it selects a card (or lets it go), presses a button,
// draws from a pile, or hits a spread with the one selected card. Letters play without moving the
// focus: D draw, T take the discard, G group, S spread, K knock, X discard, F done (and H, the
// seat's own, throws the highest loose card). Enter presses Next Round on the score board, and Done
// when it is shown; otherwise it is Space. A refused draw, discard or hit says why, as a tap would.
// The ring shows from the first key the player uses; the table paused under its menu takes none.
class TableKeys : public engine::Component {
  public:
    // The ring drawn around what has the focus: an object whose four child images are its sides.
    engine::Ref<engine::GameObject> focusRing;

    // Handles one key, as EventSystem::keyPressed gives it.
    void OnKey(char key);
    // What has the focus; null before the first key.
    engine::GameObject* focused() const { return focus_.get(); }
    // Everything the arrows can reach now.
    std::vector<engine::GameObject*> Targets() const;

    // The ring's distance from the edges of what it surrounds, and its thickness.
    static constexpr float kRingGap = 5, kRingWidth = 4;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Move(engine::Vec2 direction);
    void Use();
    bool Letter(char key);
    // The object the ring goes around (a card's picture, which rises when selected).
    static engine::GameObject* Outline(engine::GameObject* target);
    void PlaceRing();
    // Hits the spread with the one selected card, as a drop of that card on it would.
    static void Hit(SpreadCardsGroup* spread);

    engine::Ref<engine::GameObject> focus_;
    bool shown_ = false;
    engine::Event<char>::Subscription keySub_;
};
