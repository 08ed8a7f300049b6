/*
 * Maps a suit and rank to a picture from lists copied out of CardSpriteHolder. The instance is set
 * in Awake and the pictures are taken in Start, after the holder's Awake has read the chosen
 * designs; until then lookups return empty sprites.
 */
#include "game/table/CardModel.h"

#include "engine/core/Statics.h"
#include "game/table/CardSpriteHolder.h"

namespace {
const bool kStaticsReset = engine::Statics::Register([] { CardModel::instance = nullptr; });
}  // namespace

void CardModel::Awake() {
    instance = this;
}

void CardModel::Start() {
    if (!CardSpriteHolder::instance)
        return;
    cardFaces = CardSpriteHolder::instance->GetFaceSprite();
    cardBack = CardSpriteHolder::instance->GetBackSprite();
}

int CardModel::FacePosition(int suit, int rank) {
    if (suit < 1 || suit > 4 || rank < 1 || rank > 13)
        return -1;
    // Within a suit the ace comes last, after the king.
    int p = rank == 1 ? 14 : rank;
    return 13 * (suit - 1) + p - 2;
}

engine::Sprite CardModel::getCardFace(int suit, int rank) const {
    int p = FacePosition(suit, rank);
    // The size test covers a face list that is still empty or shorter than 52.
    if (p < 0 || p >= static_cast<int>(cardFaces.size()))
        return {};
    return cardFaces[p];
}

std::string CardModel::getSuit(int i) {
    switch (i) {
        case 1:
            return "Club";
        case 2:
            return "Diamond";
        case 3:
            return "Heart";
        case 4:
            return "Spade";
        default:
            return std::to_string(i);
    }
}

std::string CardModel::getRank(int i) {
    switch (i) {
        case 0:
            return "Joker";
        case 11:
            return "Jack";
        case 12:
            return "Queen";
        case 13:
            return "King";
        case 14:
            return "Ace";
        case 15:
            return "<color=red>NC</color>";
        default:
            return std::to_string(i);
    }
}
