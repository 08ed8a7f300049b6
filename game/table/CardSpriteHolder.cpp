/*
 * Keeps the sprite lists for every selectable design and returns the chosen ones. Awake copies the
 * stored choices into statics shared with ChosenLooks, and the getters turn them into list
 * entries. LoadDefaultSprites has to fill the lists before CardModel::Start copies from them, or
 * the model is left with empty pictures.
 */
#include "game/table/CardSpriteHolder.h"

#include <string>

#include "art/ArtLibrary.h"
#include "engine/core/Statics.h"
#include "game/settings/UserPrefs.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] {
    CardSpriteHolder::instance = nullptr;
    CardSpriteHolder::cardFace = 0;
    CardSpriteHolder::cardBack = 0;
    CardSpriteHolder::background = 0;
});
}  // namespace

void CardSpriteHolder::Awake() {
    instance = this;
    cardFace = UserPrefs::CardFace();
    cardBack = UserPrefs::CardBack();
    background = UserPrefs::Background();
}

const std::vector<engine::Sprite>& CardSpriteHolder::GetFaceSprite() const {
    // List names run one ahead of the index: cardFace 3 selects CardFaceSprite_4, and 0 falls to
    // the default. The result is a reference into this holder, so it must not outlive it.
    switch (UserPrefs::LookIndex(cardFace, art::ArtLibrary::kCardFaceDesigns)) {
        case 1:
            return CardFaceSprite_2;
        case 2:
            return CardFaceSprite_3;
        case 3:
            return CardFaceSprite_4;
        case 4:
            return CardFaceSprite_5;
        case 5:
            return CardFaceSprite_6;
        case 6:
            return CardFaceSprite_7;
        default:
            return CardFaceSprite_1;
    }
}

engine::Sprite CardSpriteHolder::GetBackSprite() const {
    // An empty list has no entry to fall back on, so it is handled before any indexing.
    if (CardBackSprite.empty())
        return {};
    return CardBackSprite[UserPrefs::LookIndex(cardBack, static_cast<int>(CardBackSprite.size()))];
}

std::vector<engine::Sprite> CardSpriteHolder::FaceDesign(int design) {
    std::vector<engine::Sprite> faces;
    // The design number goes into the kind and the card's place into the index, so design 2 gives
    // "card_face_2" with 0 to 51.
    std::string kind = "card_face_" + std::to_string(design);
    for (int i = 0; i < 52; ++i)
        faces.push_back(engine::Sprite{kind, i, 88, 132});
    return faces;
}

void CardSpriteHolder::LoadDefaultSprites() {
    CardFaceSprite_1 = FaceDesign(0);
    CardFaceSprite_2 = FaceDesign(1);
    CardFaceSprite_3 = FaceDesign(2);
    CardFaceSprite_4 = FaceDesign(3);
    CardFaceSprite_5 = FaceDesign(4);
    CardFaceSprite_6 = FaceDesign(5);
    CardFaceSprite_7 = FaceDesign(6);
    // Clearing first keeps a second load from appending duplicates; the face lists are replaced
    // whole by assignment.
    CardBackSprite.clear();
    for (int i = 0; i < kCardBackCount; ++i)
        CardBackSprite.push_back(engine::Sprite{"card_back", i, 88, 132});
    tableSprite.clear();
    for (int i = 0; i < kTableCount; ++i)
        tableSprite.push_back(engine::Sprite{"table", i, 1100, 560});
}
