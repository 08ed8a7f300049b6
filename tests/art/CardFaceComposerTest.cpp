/*
 * Checks how CardFaceComposer turns a face index into a list of DrawOps: blank card, pips, court
 * figures and rank text. The first test goes through the SpriteRegistry by kind name, the others
 * call CardFaceComposer::Compose with a design number. Places and sizes in an op are fractions of
 * the card, so they are multiplied by 88 or 132 where pixels are wanted. Faces are numbered suit
 * by suit, 13 to a suit.
 */
#include "art/CardFaceComposer.h"

#include <gtest/gtest.h>

#include <set>

#include "art/ArtLibrary.h"
#include "engine/media/SpriteRegistry.h"

namespace {

using art::ArtLibrary;
using art::CardFaceComposer;
using engine::DrawOp;

class CardFaceComposerTest : public ::testing::Test {
  protected:
    void SetUp() override { ArtLibrary::RegisterAll(); }
};

// Collects the pips at least minWidth wide, as a fraction of the card, which separates the centre
// pips from smaller ones. The pointers lead into ops, so that list must outlive the result; a
// temporary list will do only within one expression.
std::vector<const DrawOp*> Pips(const std::vector<DrawOp>& ops, float minWidth) {
    std::vector<const DrawOp*> out;
    for (const DrawOp& op : ops) {
        if (op.kind == DrawOp::Kind::Part && op.part.kind == "pip" && op.w >= minWidth)
            out.push_back(&op);
    }
    return out;
}

TEST_F(CardFaceComposerTest, EveryFaceOfEveryDesignComposesFromRegisteredParts) {
    const auto& reg = engine::SpriteRegistry::Get();
    // Each distinct part is painted once; designs share most of them.
    std::set<std::pair<std::string, int>> painted;
    for (int d = 0; d < CardFaceComposer::kDesignCount; ++d) {
        const std::string kind = ArtLibrary::FaceKind(d);
        ASSERT_TRUE(reg.IsComposite(kind));
        for (int i = 0; i < CardFaceComposer::kFaceCount; ++i) {
            auto ops = reg.Compose({kind, i, 88, 132});
            ASSERT_FALSE(ops.empty()) << kind << " " << i;
            // Ops are drawn in list order, so the blank has to come first or it would cover the
            // rest.
            EXPECT_EQ(ops.front().part.kind, "card_blank") << kind << " " << i;
            bool rankShown = false;
            for (const DrawOp& op : ops) {
                EXPECT_GT(op.w, 0);
                EXPECT_GT(op.h, 0);
                // The margin of 0.001 absorbs float rounding; on a card 88 x 132 it is under a
                // fifth of a pixel.
                EXPECT_GE(op.x, -0.001f);
                EXPECT_LE(op.x + op.w, 1.001f);
                EXPECT_GE(op.y, -0.001f);
                EXPECT_LE(op.y + op.h, 1.001f);
                if (op.kind == DrawOp::Kind::Text) {
                    EXPECT_EQ(op.text, CardFaceComposer::RankText(i % 13));
                    rankShown = true;
                } else {
                    // A part must be a raster kind. A composite one could not be painted by the
                    // Paint call below.
                    ASSERT_TRUE(reg.Has(op.part.kind) && !reg.IsComposite(op.part.kind)) << op.part.kind;
                    // The insert reports false for a part met before, which is then not painted
                    // again. Its place and size were checked above in any case.
                    if (!painted.insert({op.part.kind, op.part.index}).second)
                        continue;
                    // Fractions become whole pixels, cut off and never below 2: a width of 0.15
                    // gives 13.2, so 13.
                    auto pic = reg.Paint(op.part, std::max(2, static_cast<int>(op.w * 88)),
                                         std::max(2, static_cast<int>(op.h * 132)));
                    EXPECT_FALSE(pic.empty()) << op.part.kind << " " << op.part.index;
                }
            }
            EXPECT_TRUE(rankShown) << kind << " " << i;
        }
        EXPECT_TRUE(reg.Compose({kind, 52, 0, 0}).empty());
        EXPECT_TRUE(reg.Compose({kind, -1, 0, 0}).empty());
    }
    // All seven designs together use only a few dozen part pictures.
    EXPECT_LT(painted.size(), 45u);
}

TEST_F(CardFaceComposerTest, FaceIndexFollowsSuitThenRankWithAceLast) {
    struct Case {
        int index;
        const char* rank;
        int suit;  // pip index: 0 club .. 3 spade
    };
    // An index is 13 * suit + place in the suit, where the two has place 0 and the ace 12. So 38 =
    // 13 * 2 + 12 is the ace of suit 2, and 51 the last card.
    for (Case c : {Case{0, "2", 0}, Case{8, "10", 0}, Case{11, "K", 0}, Case{12, "A", 0}, Case{13, "2", 1},
                   Case{38, "A", 2}, Case{51, "A", 3}}) {
        auto ops = CardFaceComposer::Compose(0, c.index);
        std::string text;
        // A set merges the many pips of one suit, so a single stray pip of another suit makes the
        // comparison fail.
        std::set<int> suits;
        for (const DrawOp& op : ops) {
            if (op.kind == DrawOp::Kind::Text)
                text = op.text;
            if (op.part.kind == "pip")
                suits.insert(op.part.index);
        }
        EXPECT_EQ(text, c.rank) << c.index;
        EXPECT_EQ(suits, std::set<int>{c.suit}) << c.index;
    }
}

TEST_F(CardFaceComposerTest, NumberCardsCarryAsManyCentrePipsAsTheirRank) {
    // Design 2 is left out because it shows one big pip in place of a pattern.
    for (int d : {0, 1, 3, 4, 5, 6}) {
        for (int rank = 2; rank <= 10; ++rank) {
            auto ops = CardFaceComposer::Compose(d, 13 * 2 + rank - 2);
            EXPECT_EQ(Pips(ops, 0.14f).size(), static_cast<size_t>(rank))
                << "design " << d << " rank " << rank;
            // Pips in the lower half are turned, as on a real deck.
            for (const DrawOp* op : Pips(ops, 0.14f)) {
                // The centre of the pip, measured from the top. A pip on the middle line, at 0.5,
                // stays upright, and the extra 0.001 keeps rounding from tipping it over.
                float cy = op->y + op->h / 2;
                EXPECT_EQ(op->rotation, cy > 0.501f ? 180.0f : 0.0f);
            }
        }
    }
    // The large-index deck shows one big pip instead.
    EXPECT_EQ(Pips(CardFaceComposer::Compose(2, 7), 0.5f).size(), 1u);
}

TEST_F(CardFaceComposerTest, CourtCardsUseFiguresTurnedHalfAround) {
    auto ops = CardFaceComposer::Compose(0, 11);  // king of clubs
    int figures = 0, turned = 0;
    for (const DrawOp& op : ops) {
        if (op.part.kind != "court")
            continue;
        ++figures;
        turned += op.rotation == 180.0f;
    }
    EXPECT_EQ(figures, 2);
    EXPECT_EQ(turned, 1);
}

TEST_F(CardFaceComposerTest, FourColourDesignGivesEverySuitItsOwnColour) {
    // Counts the different pip tints over the fives of all four suits. Equal tints merge in the
    // set, so 4 means a colour for each suit and 2 means suits that share.
    auto colours = [](int design) {
        std::set<uint32_t> tints;
        for (int suit = 0; suit < 4; ++suit) {
            auto ops = CardFaceComposer::Compose(design, 13 * suit + 3);
            for (const DrawOp* op : Pips(ops, 0.14f))
                tints.insert(op->tint.ToRgba8());
        }
        return tints.size();
    };
    EXPECT_EQ(colours(1), 4u);
    EXPECT_EQ(colours(0), 2u);
}

TEST_F(CardFaceComposerTest, LargeIndexDesignHasTheBiggestRankText) {
    // Height of the first rank text on the seven of clubs, index 5, as a fraction of the card; 0
    // when the face has no text.
    auto textHeight = [](int design) {
        for (const DrawOp& op : CardFaceComposer::Compose(design, 5)) {
            if (op.kind == DrawOp::Kind::Text)
                return op.h;
        }
        return 0.0f;
    };
    // At 88 x 132 the large index is over 40 pixels high; the classic one about 16.
    EXPECT_GT(textHeight(2) * 132, 40);
    for (int d = 0; d < CardFaceComposer::kDesignCount; ++d) {
        if (d != 2) {
            EXPECT_LT(textHeight(d), textHeight(2) / 2) << d;
        }
    }
}

}  // namespace
