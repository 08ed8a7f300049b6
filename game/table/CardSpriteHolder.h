#pragma once
#include <vector>

#include "art/CardBackPainter.h"
#include "art/TablePainter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"
#include "game/looks/ChosenLooks.h"

// Holds the picture sets the player chooses between: seven card-face designs of 52 pictures each
// (laid out as CardModel describes), the card backs and the table cloths, and the chosen design
// indexes, copied from the stored settings when the holder is made.
class CardSpriteHolder : public engine::Component {
  public:
    static inline engine::Ref<CardSpriteHolder> instance;
    // The chosen designs, copied from the stored settings when a holder is made; the theme shop
    // writes them when the player picks one. They are the looks' own (ChosenLooks), named here.
    static inline int& cardFace = ChosenLooks::cardFace;
    static inline int& cardBack = ChosenLooks::cardBack;
    static inline int& background = ChosenLooks::background;

    std::vector<engine::Sprite> CardFaceSprite_1, CardFaceSprite_2, CardFaceSprite_3, CardFaceSprite_4,
        CardFaceSprite_5, CardFaceSprite_6, CardFaceSprite_7;
    std::vector<engine::Sprite> CardBackSprite;
    std::vector<engine::Sprite> tableSprite;

    // CardFaceSprite_2..7 for cardFace 1..6; CardFaceSprite_1 for 0 and any other value (logged).
    const std::vector<engine::Sprite>& GetFaceSprite() const;
    // Entry cardBack of CardBackSprite; the first for an index outside the list (empty if none).
    engine::Sprite GetBackSprite() const;

    // Fills every list with the art library's pictures (the scene does this).
    void LoadDefaultSprites();
    // The 52 face sprites of design 0..6, in face-list order.
    static std::vector<engine::Sprite> FaceDesign(int design);

    // Number of card-back and table designs the art draws.
    static constexpr int kCardBackCount = art::CardBackPainter::kCount;
    static constexpr int kTableCount = art::TablePainter::kCount;

  protected:
    void Awake() override;
};
