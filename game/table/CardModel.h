#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"

// Looks up the picture of a card value in the chosen card-face design, and the chosen card back.
// One per table scene. The face list holds clubs, diamonds, hearts, spades, 13 each, and within a
// suit 2, 3, ..., 10, jack, queen, king, ace (the ace last).
class CardModel : public engine::Component {
  public:
    // Overwritten by each new model.
    static inline engine::Ref<CardModel> instance;

    std::vector<engine::Sprite> cardFaces;
    engine::Sprite cardBack;

    // The face picture; an empty sprite for a suit outside 1..4 or a rank outside 1..13.
    engine::Sprite getCardFace(int suit, int rank) const;
    engine::Sprite getCardBack() const { return cardBack; }

    // The position of a card in a face list, or -1 for a suit or rank out of range.
    static int FacePosition(int suit, int rank);
    // Texts for log lines: "Club".."Spade" for 1..4, else the number.
    static std::string getSuit(int i);
    // "Joker" 0, "Jack" 11, "Queen" 12, "King" 13, "Ace" 14, "<color=red>NC</color>" 15, else the number.
    static std::string getRank(int i);

  protected:
    void Awake() override;
    // Takes the pictures of the chosen designs; the holder has copied the stored choices by then.
    void Start() override;
};
