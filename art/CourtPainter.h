#pragma once
#include <cstdint>

#include "engine/media/Picture.h"

namespace art {

// Paints the upper half of a court figure ("court"): a framed bust of a jack, queen or king in one
// ink colour with gold and skin. A face draws it twice, the second copy turned half a turn, to make
// the double-headed figure. Index = rank * kInkCount + ink, rank 0 jack, 1 queen, 2 king.
class CourtPainter {
  public:
    // Inks: the dominant colour of the robe and frame; the face designs pick one per suit.
    static constexpr int kBlack = 0, kRed = 1, kGreen = 2, kBlue = 3, kSepia = 4, kOxblood = 5, kSilver = 6,
                         kCoral = 7;
    static constexpr int kInkCount = 8;
    static constexpr int kRankCount = 3;
    static constexpr int kCount = kRankCount * kInkCount;
    static constexpr int Index(int rank, int ink) { return rank * kInkCount + ink; }
    static engine::Picture Paint(int index, int pixelWidth, int pixelHeight);
};

}  // namespace art
