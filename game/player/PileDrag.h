#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

// Lets the player pull a card off the stock or the discard pile with the finger: while that pile's
// draw button is shown, a card follows the pointer from the pile, and letting it go over the hand
// draws from the pile as the button would, the drawn card flying on from where it was let go.
// Anywhere else the card goes back; when drawing is not allowed, a toast says why.
class PileDrag : public engine::Component,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
  public:
    // The stock (true) or the discard pile.
    bool fromStock = true;

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // How far around the hand container a card let go still counts as over the hand.
    static constexpr float kHandMargin = 60;

  protected:
    void OnDisable() override;

  private:
    // Puts the pile's top card back in sight (it is hidden while its likeness is pulled).
    void ShowTop();

    engine::Ref<engine::GameObject> ghost_;
    engine::Ref<engine::GameObject> hiddenTop_;
};
