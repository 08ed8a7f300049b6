#pragma once
#include <cstdint>
#include <vector>

#include "engine/media/SpriteRegistry.h"

namespace art {

// Builds the 52 faces of each of the seven face designs ("card_face_0" .. "card_face_6") from shared
// parts: a blank ("card_blank"), suit pips ("pip", tinted), court figures ("court"), a tinted bar
// ("stripe") and text spans for the ranks. Boxes assume the card's 2:3 shape.
// Face index: 13 * (suit - 1) + (rank - 2) for 2..king, 13 * (suit - 1) + 12 for the ace;
// suits club, diamond, heart, spade.
class CardFaceComposer {
  public:
    static constexpr int kDesignCount = 7;
    static constexpr int kFaceCount = 52;
    // Nominal card size in canvas units that part sprites are sized against.
    static constexpr float kCardWidth = 160, kCardHeight = 240;
    // The parts of one face; an unknown design or index gives none.
    static std::vector<engine::DrawOp> Compose(int design, int index);
    // The colour a design gives to a suit (0 club .. 3 spade); the four-colour design differs here.
    static uint32_t SuitColor(int design, int suit);
    // Rank label for a face position within its suit (0 = "2" .. 8 = "10", 9 "J", 10 "Q", 11 "K", 12 "A").
    static const char* RankText(int position);
};

}  // namespace art
