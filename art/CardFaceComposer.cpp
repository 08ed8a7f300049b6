/*
 * Turns a design number and a face index into an ordered list of draw operations; nothing is
 * painted here. One row of a design table picks the blank, the suit colours, the corner layout,
 * the court style and the pip size. Compose pushes the blank first, then both corners, then the
 * middle of the card, so pips and figures come after what they lie on. Boxes are fractions of the
 * card, and small helpers convert them to sprite sizes and to half-turned copies.
 */
#include "art/CardFaceComposer.h"

#include <array>

#include "art/CardBlankPainter.h"
#include "art/CourtPainter.h"

namespace art {

namespace {

enum class Corner { Classic, Tab, Large, Light };
enum class Courts { Figure, Monogram, Bust };

// One row of the design table. Colours are packed 0xRRGGBBAA, while courtInk holds ink numbers
// that go to CourtPainter::Index.
struct Design {
    int blank;
    std::array<uint32_t, 4> suit;  // colour per suit, club..spade
    std::array<int, 4> courtInk;
    Corner corner;
    Courts courts;
    float pip;  // pip width as a fraction of the card width, for up to 8 pips
};

constexpr uint32_t kBlack = 0x1B1D22FFu, kRed = 0xD32027FFu;
// The design number is the row index, so rows must keep their order. If kDesignCount grows without
// a new row, the extra row is silently filled with zeros.
constexpr Design kDesigns[CardFaceComposer::kDesignCount] = {
    // 0 classic
    {CardBlankPainter::kWhite,
     {kBlack, kRed, kRed, kBlack},
     {CourtPainter::kBlack, CourtPainter::kRed, CourtPainter::kRed, CourtPainter::kBlack},
     Corner::Classic,
     Courts::Figure,
     0.19f},
    // 1 four colours: clubs green, diamonds blue
    {CardBlankPainter::kWhite,
     {0x14883AFFu, 0x1C5FD6FFu, kRed, kBlack},
     {CourtPainter::kGreen, CourtPainter::kBlue, CourtPainter::kRed, CourtPainter::kBlack},
     Corner::Classic,
     Courts::Figure,
     0.19f},
    // 2 large index for small screens
    {CardBlankPainter::kWhite,
     {kBlack, kRed, kRed, kBlack},
     {CourtPainter::kBlack, CourtPainter::kRed, CourtPainter::kRed, CourtPainter::kBlack},
     Corner::Large,
     Courts::Bust,
     0.19f},
    // 3 minimal: light corners, monogram courts
    {CardBlankPainter::kPlain,
     {0x2B2F36FFu, 0xE0474CFFu, 0xE0474CFFu, 0x2B2F36FFu},
     {CourtPainter::kBlack, CourtPainter::kRed, CourtPainter::kRed, CourtPainter::kBlack},
     Corner::Light,
     Courts::Monogram,
     0.16f},
    // 4 vintage cream
    {CardBlankPainter::kCream,
     {0x3B2A1EFFu, 0x8E1B1BFFu, 0x8E1B1BFFu, 0x3B2A1EFFu},
     {CourtPainter::kSepia, CourtPainter::kOxblood, CourtPainter::kOxblood, CourtPainter::kSepia},
     Corner::Classic,
     Courts::Figure,
     0.18f},
    // 5 night
    {CardBlankPainter::kNight,
     {0xC9D6EEFFu, 0xFF6B6BFFu, 0xFF6B6BFFu, 0xC9D6EEFFu},
     {CourtPainter::kSilver, CourtPainter::kCoral, CourtPainter::kCoral, CourtPainter::kSilver},
     Corner::Classic,
     Courts::Figure,
     0.19f},
    // 6 bold modern: index in a coloured tab, big pips
    {CardBlankPainter::kPlain,
     {0x202124FFu, 0xE53935FFu, 0xE53935FFu, 0x202124FFu},
     {CourtPainter::kBlack, CourtPainter::kRed, CourtPainter::kRed, CourtPainter::kBlack},
     Corner::Tab,
     Courts::Figure,
     0.2f},
};

// Ordered by face position, so the ace comes last at 12 and not before the 2.
constexpr const char* kRankTexts[13] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
// The card is 2:3, so a square box is w wide and w * 2 / 3 high in card fractions.
constexpr float kSquare = 2.0f / 3.0f;

// Makes a sprite operation from a box in card fractions. The sprite also gets its size in canvas
// units: a pip 0.11 wide becomes 17.6 units, and its height 0.11 * 2/3 of 240 is 17.6 too, so it
// stays square.
engine::DrawOp Part(const char* kind, int index, float x, float y, float w, float h,
                    uint32_t tint = 0xFFFFFFFFu, float rotation = 0) {
    engine::DrawOp op;
    op.kind = engine::DrawOp::Kind::Part;
    op.part =
        engine::Sprite{kind, index, w * CardFaceComposer::kCardWidth, h * CardFaceComposer::kCardHeight};
    op.x = x;
    op.y = y;
    op.w = w;
    op.h = h;
    // The tint is unpacked from the top byte down, red first and alpha last; each cast keeps just
    // the low eight bits.
    op.tint = engine::Color::Rgba8(static_cast<uint8_t>(tint >> 24), static_cast<uint8_t>(tint >> 16),
                                   static_cast<uint8_t>(tint >> 8), static_cast<uint8_t>(tint));
    op.rotation = rotation;
    return op;
}

// Borrows Part for the box, tint and rotation, then changes the kind and clears the sprite, so no
// empty sprite name stays in a text operation.
engine::DrawOp Text(const char* text, float x, float y, float w, float h, uint32_t tint, bool bold,
                    float rotation = 0) {
    engine::DrawOp op = Part("", 0, x, y, w, h, tint, rotation);
    op.kind = engine::DrawOp::Kind::Text;
    op.part = {};
    op.text = text;
    op.bold = bold;
    return op;
}

// A pip of width w centred at (cx, cy); pips below the middle are turned upside down like a real deck.
engine::DrawOp Pip(int suit, float cx, float cy, float w, uint32_t tint, bool upright = false) {
    float h = w * kSquare;
    // The threshold lies a little above 0.5 so that a pip on the middle row stays upright. Callers
    // pass upright for a single pip that sits low but has no partner above it.
    return Part("pip", suit, cx - w / 2, cy - h / 2, w, h, tint, cy > 0.501f && !upright ? 180.0f : 0.0f);
}

// Pip centres for 2..10 in card fractions.
struct Spot {
    float x, y;
};
// l is the x of the left column, and the right column mirrors it: 0.29 gives 0.71. Each layout
// maps onto itself under a half-turn except 7, whose extra pip sits at 0.35 alone. A count outside
// 2 to 10 gives no spots.
std::vector<Spot> PipSpots(int count, float l) {
    const float m = 0.5f, r = 1 - l;
    switch (count) {
        case 2:
            return {{m, 0.2f}, {m, 0.8f}};
        case 3:
            return {{m, 0.2f}, {m, 0.5f}, {m, 0.8f}};
        case 4:
            return {{l, 0.2f}, {r, 0.2f}, {l, 0.8f}, {r, 0.8f}};
        case 5:
            return {{l, 0.2f}, {r, 0.2f}, {m, 0.5f}, {l, 0.8f}, {r, 0.8f}};
        case 6:
            return {{l, 0.2f}, {r, 0.2f}, {l, 0.5f}, {r, 0.5f}, {l, 0.8f}, {r, 0.8f}};
        case 7:
            return {{l, 0.2f}, {r, 0.2f}, {m, 0.35f}, {l, 0.5f}, {r, 0.5f}, {l, 0.8f}, {r, 0.8f}};
        case 8:
            return {{l, 0.2f}, {r, 0.2f}, {m, 0.35f}, {l, 0.5f}, {r, 0.5f}, {m, 0.65f}, {l, 0.8f}, {r, 0.8f}};
        case 9:
            // Nine and ten use four rows 0.2 apart instead of three rows 0.3 apart, which is why
            // Compose shrinks their pips.
            return {{l, 0.2f}, {r, 0.2f}, {l, 0.4f}, {r, 0.4f}, {m, 0.5f},
                    {l, 0.6f}, {r, 0.6f}, {l, 0.8f}, {r, 0.8f}};
        case 10:
            return {{l, 0.2f}, {r, 0.2f}, {m, 0.3f}, {l, 0.4f}, {r, 0.4f},
                    {l, 0.6f}, {r, 0.6f}, {m, 0.7f}, {l, 0.8f}, {r, 0.8f}};
        default:
            return {};
    }
}

void AddCorners(std::vector<engine::DrawOp>& ops, const Design& d, int suit, const char* rank) {
    uint32_t ink = d.suit[static_cast<size_t>(suit)];
    // Each corner is listed for the top left; the bottom right is its half-turn.
    auto both = [&](engine::DrawOp op) {
        // op is a copy, so it can be pushed, changed and pushed again. The classic rank box at x
        // 0.015, width 0.19, gets its twin at 1 - 0.015 - 0.19 = 0.795.
        ops.push_back(op);
        op.x = 1 - op.x - op.w;
        op.y = 1 - op.y - op.h;
        op.rotation += 180;
        ops.push_back(op);
    };
    switch (d.corner) {
        case Corner::Classic:
            both(Text(rank, 0.015f, 0.03f, 0.19f, 0.125f, ink, true));
            // The pip shares the rank box's centre line: 0.055 + 0.11 / 2 and 0.015 + 0.19 / 2 are
            // both 0.11. Keep this when moving either box; the light and tab corners follow the
            // same rule.
            both(Part("pip", suit, 0.055f, 0.16f, 0.11f, 0.11f * kSquare, ink));
            break;
        case Corner::Light:
            both(Text(rank, 0.02f, 0.03f, 0.18f, 0.115f, ink, false));
            both(Part("pip", suit, 0.065f, 0.155f, 0.09f, 0.09f * kSquare, ink));
            break;
        case Corner::Tab:
            // The bar takes the suit colour and goes in first; the rank and pip that follow are
            // white to show up on it.
            both(Part("stripe", 1, 0.015f, 0.012f, 0.175f, 0.195f, ink));
            both(Text(rank, 0.015f, 0.027f, 0.175f, 0.11f, 0xFFFFFFFFu, true));
            both(Part("pip", suit, 0.0625f, 0.142f, 0.08f, 0.08f * kSquare, 0xFFFFFFFFu));
            break;
        case Corner::Large:
            // This index is not repeated at the bottom right. It ends at 0.345 of the height, and
            // Compose fills the space below with one big pip or figure.
            ops.push_back(Text(rank, 0.0f, 0.015f, 0.58f, 0.33f, ink, true));
            ops.push_back(Part("pip", suit, 0.6f, 0.05f, 0.34f, 0.34f * kSquare, ink));
            break;
    }
}

}  // namespace

// A position out of range gives an empty string, not null, so the result can be used as text
// directly.
const char* CardFaceComposer::RankText(int position) {
    return position >= 0 && position < 13 ? kRankTexts[position] : "";
}

// A bad design or suit gives 0, which is fully transparent black.
uint32_t CardFaceComposer::SuitColor(int design, int suit) {
    if (design < 0 || design >= kDesignCount || suit < 0 || suit > 3)
        return 0;
    return kDesigns[design].suit[static_cast<size_t>(suit)];
}

std::vector<engine::DrawOp> CardFaceComposer::Compose(int design, int index) {
    if (design < 0 || design >= kDesignCount || index < 0 || index >= kFaceCount)
        return {};
    const Design& d = kDesigns[design];
    // Index 36 gives suit 2 and position 10, the queen of hearts.
    const int suit = index / 13, pos = index % 13;
    const uint32_t ink = d.suit[static_cast<size_t>(suit)];
    std::vector<engine::DrawOp> ops;
    ops.push_back(Part("card_blank", d.blank, 0, 0, 1, 1));
    AddCorners(ops, d, suit, kRankTexts[pos]);

    const bool court = pos >= 9 && pos <= 11, ace = pos == 12;
    // The large index takes the upper part of the card, so this design has its own middle and
    // returns before the layouts shared by the others.
    if (d.corner == Corner::Large) {
        if (court) {
            int fig = CourtPainter::Index(pos - 9, d.courtInk[static_cast<size_t>(suit)]);
            // Subtracting 9 turns positions 9, 10 and 11 into court ranks 0, 1 and 2: jack, queen,
            // king.
            ops.push_back(Part("court", fig, 0.11f, 0.4f, 0.78f, 0.545f));
        } else {
            // At 0.67 the pip would be turned as a lower-half pip, so it asks to stay upright.
            ops.push_back(Pip(suit, 0.5f, 0.67f, 0.6f, ink, true));
        }
        return ops;
    }
    if (ace) {
        // The ace of spades is drawn larger than the other aces.
        float w = suit == 3 ? 0.5f : 0.4f;
        ops.push_back(Pip(suit, 0.5f, 0.5f, w, ink));
    } else if (court && d.courts == Courts::Monogram) {
        ops.push_back(Text(kRankTexts[pos], 0.15f, 0.27f, 0.7f, 0.36f, ink, true));
        ops.push_back(Pip(suit, 0.5f, 0.72f, 0.2f, ink, true));
    } else if (court) {
        int fig = CourtPainter::Index(pos - 9, d.courtInk[static_cast<size_t>(suit)]);
        // A tab corner is wider, so the figure narrows to keep clear of it.
        const bool tab = d.corner == Corner::Tab;
        // The width follows from x, so the figure stays centred: 0.19 gives 0.62 and 0.215 gives
        // 0.57. top + h must stay 0.5, because the turned copy starts there and the two halves
        // meet without a gap.
        const float x = tab ? 0.215f : 0.19f, w = 1 - 2 * x, top = 0.105f, h = 0.395f;
        ops.push_back(Part("court", fig, x, top, w, h));
        ops.push_back(Part("court", fig, x, 0.5f, w, h, 0xFFFFFFFFu, 180));
        // The suit beside the figure's head and its turned twin.
        ops.push_back(Part("pip", suit, x + 0.035f, top + 0.025f, 0.09f, 0.09f * kSquare, ink));
        // The half-turn of the pip above, worked out by hand: with x at 0.19 the first starts at
        // 0.225 and this one at 0.685, which is 1 - 0.225 - 0.09.
        ops.push_back(Part("pip", suit, 1 - x - 0.035f - 0.09f, 1 - top - 0.025f - 0.09f * kSquare, 0.09f,
                           0.09f * kSquare, ink, 180));
    } else {
        // Only positions 0 to 8 get here, so count runs from 2 to 10.
        int count = pos + 2;
        float w = count >= 9 ? d.pip * 0.9f : d.pip;
        // The tab ends at 0.19 of the width. A column at 0.29 with pips 0.2 wide would touch it,
        // so the tab design moves its columns inwards to 0.315.
        for (Spot s : PipSpots(count, d.corner == Corner::Tab ? 0.315f : 0.29f))
            ops.push_back(Pip(suit, s.x, s.y, w, ink));
    }
    return ops;
}

}  // namespace art
