#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/table/CardValue.h"

// The component of every card object on the table (in hands, on spreads, in the discard pile, and
// the cards that fly during the deal). Its child image shows the face or the back; the image's local
// position is lifted by 40 units while the card is selected. The object also carries a tap button,
// a drag handle and a LayoutElement, which other parts of the table switch on and off.
class Card : public engine::Component {
  public:
    // Raised by selectCard with the tapped card: the human's seat answers it by taking the card in
    // or out of its selection and lifting or dropping it (SetLifted). With nobody listening a tap
    // does nothing.
    static inline engine::Event<Card&> onSelectCard;

    engine::Ref<engine::Image> cardImage;
    // The hand group, bot group or spread the card belongs to; null for a loose card.
    engine::Ref<engine::GameObject> groupParent;
    CardValue CV;
    bool isFaceUp = false;

    // Shows the face of CV when face up, else the back, and drops any selection lift.
    void ViewCard();
    // Bound to the card's tap button.
    void OnClick();
    // Toggles the card in the human player's selection, lifting or dropping its image.
    void selectCard();
    // Lifts the image by the selection height (true) or puts it back (false).
    void SetLifted(bool lifted);
    // Records the group and makes it the place a drag returns the card to.
    void saveGroupParent(engine::GameObject* parent);
    // Switches the card's tap button and its drag handle on or off.
    void SetTouchable(bool on);

  protected:
    void Awake() override;
};
