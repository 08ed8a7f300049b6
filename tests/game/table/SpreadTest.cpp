// Spreads on the table: sorting, the meld kind with its stripe colour, and which cards can hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/player/Draggable.h"
#include "game/scenes/CardTemplate.h"
#include "game/table/SpreadCardManager.h"
#include "game/table/SpreadCardsGroup.h"
#include "tests/game/table/TableFixture.h"
#include "tests/support/CardNames.h"

using engine::Color;
using Enums::Meld;

namespace {
using testsupport::C;
using testsupport::D;
using testsupport::H;
using testsupport::S;
}  // namespace

// Adds a row with a spread manager to the table fixture, so that spreads can be laid straight from
// card values without playing a turn.
class SpreadTest : public TableFixture {
  protected:
    // The base SetUp has to run first, because it provides the root that the row hangs from.
    void SetUp() override {
        TableFixture::SetUp();
        engine::GameObject* row = engine::GameObject::Create("Row", root.get());
        manager = row->AddComponent<SpreadCardManager>();
        manager->groupPrefab = BuildSpreadGroup;
        manager->groupParent = row;
    }

    // Makes the card objects in the order given and leaves sorting and judging the meld to the
    // manager. The group returned is the one just added; earlier ones stay on the table.
    SpreadCardsGroup* Lay(const std::vector<CardValue>& values) {
        std::vector<engine::Ref<engine::GameObject>> cards;
        for (const CardValue& v : values)
            cards.push_back(MakeCard(v));
        return manager->addGroup(cards);
    }

    engine::Ref<SpreadCardManager> manager;
};

TEST_F(SpreadTest, MeldKindAndStripeColour) {
    // Runs and sets share the same green and differ only in alpha, opaque against 180, so the
    // alpha has to be part of the comparison.
    const Color run{0, 1, 0, 1}, set = Color::Rgba8(0, 255, 0, 180), white = Color::White();
    struct Case {
        std::vector<CardValue> cards;
        Meld meld;
        Color stripe;
    };
    // Once sorted, queen, king and ace read 1, 12, 13, and king, ace and 2 read 1, 2, 13; either
    // way the gap breaks the run.
    std::vector<Case> cases = {
        {{H(3), H(4), H(5)}, Meld::Run, run},
        {{H(5), H(3), H(4)}, Meld::Run, run},  // order laid does not matter
        {{H(3), H(4), H(6)}, Meld::DeadWood, white},
        {{H(3), S(4), H(5)}, Meld::DeadWood, white},
        {{C(1), C(2), C(3)}, Meld::Run, run},
        {{C(12), C(13), C(1)}, Meld::DeadWood, white},  // the ace is only low
        {{C(13), C(1), C(2)}, Meld::DeadWood, white},
        {{C(7), D(7), H(7)}, Meld::Set, set},
        {{C(7), D(7), H(7), S(7)}, Meld::Set, set},
        {{H(3), H(4)}, Meld::DeadWood, white},  // two cards are never a meld
        {{C(7), D(7)}, Meld::DeadWood, white},
    };
    for (const Case& c : cases) {
        SpreadCardsGroup* spread = Lay(c.cards);
        ASSERT_NE(spread, nullptr);
        EXPECT_EQ(spread->meld, c.meld)
            << testing::PrintToString(c.cards.size()) << " cards, first rank " << c.cards[0].Rank;
        EXPECT_EQ(spread->stripe->color, c.stripe);
        EXPECT_EQ(spread->isMeld(), c.meld == Meld::Run || c.meld == Meld::Set);
    }
}

TEST_F(SpreadTest, WhichCardsCanHit) {
    struct Case {
        std::vector<CardValue> spread;
        std::vector<CardValue> accepted, refused;
    };
    // A run grows by one rank at either end in its own suit: 4-5-6 takes the 3 and the 7, but not
    // the 8 or the 5 it holds. A-2-3 grows only upwards and J-Q-K only downwards, as nothing lies
    // below the ace or above the king. A set takes its rank in the missing suit.
    std::vector<Case> cases = {
        {{S(4), S(5), S(6)}, {S(3), S(7)}, {H(7), S(8), S(2), S(5)}},
        {{C(1), C(2), C(3)}, {C(4)}, {C(13), D(4), C(5)}},
        {{C(11), C(12), C(13)}, {C(10)}, {C(1), D(10), C(9)}},
        {{C(9), D(9), H(9)}, {S(9)}, {S(8), S(10), C(1)}},
        {{C(9), D(3), H(5)}, {}, {C(10), D(4), S(5)}},  // dead wood takes nothing
    };
    for (const Case& c : cases) {
        SpreadCardsGroup* spread = Lay(c.spread);
        for (const CardValue& v : c.accepted)
            EXPECT_TRUE(spread->isRequired(v)) << v.Suit << "/" << v.Rank;
        for (const CardValue& v : c.refused)
            EXPECT_FALSE(spread->isRequired(v)) << v.Suit << "/" << v.Rank;
    }
}

// The 4 is laid on 5-6-7, so it has to move to the front of the list and of the children alike,
// not stay at the end where it was added.
TEST_F(SpreadTest, AHitCardLiesFaceUpInSortedPlaceAndCannotBeTouched) {
    SpreadCardsGroup* spread = Lay({S(5), S(6), S(7)});
    engine::GameObject* card = MakeCard(S(4));
    ASSERT_TRUE(spread->isRequired(card));
    spread->addCard(card);
    ASSERT_EQ(spread->group.size(), 4u);
    EXPECT_EQ(spread->group[0].get(), card);
    EXPECT_EQ(card->siblingIndex(), 0);
    EXPECT_TRUE(card->IsChildOf(spread->gameObject()));
    Card* c = card->GetComponent<Card>();
    EXPECT_TRUE(c->isFaceUp);
    EXPECT_EQ(c->cardImage->sprite, CardModel::instance->getCardFace(4, 4));
    EXPECT_EQ(c->groupParent.get(), spread->gameObject());
    EXPECT_EQ(card->transform().size(), (engine::Vec2{88, 132}));
    EXPECT_FALSE(card->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_FALSE(card->GetComponent<Draggable>()->enabled());
    EXPECT_EQ(spread->meld, Meld::Run);
    // The open ends move with the hit: the run is now 4 to 7, so it wants the 3 and no longer the
    // 4.
    EXPECT_TRUE(spread->isRequired(S(3)));
    EXPECT_FALSE(spread->isRequired(S(4)));
}

// The manager asks its spreads in the order they were laid and returns the first that accepts the
// card, or null if none does.
TEST_F(SpreadTest, TheManagerFindsTheFirstSpreadACardHits) {
    EXPECT_EQ(manager->isRequired(S(9)), nullptr);  // no spreads yet
    SpreadCardsGroup* run = Lay({S(6), S(7), S(8)});
    SpreadCardsGroup* set = Lay({C(9), D(9), H(9)});
    EXPECT_EQ(manager->sprededCards.size(), 2u);
    // The 9 of spades continues 6-7-8 and is also the fourth suit for the nines.
    EXPECT_EQ(manager->isRequired(S(9)), run);  // both take it; the first laid answers
    // With one pack a set never meets a card it already holds; the rule refuses only a value held
    // twice, so the set answers for the 9 of diamonds.
    EXPECT_EQ(manager->isRequired(D(9)), set);
    EXPECT_EQ(manager->isRequired(H(5)), nullptr);
    engine::GameObject* nine = MakeCard(S(9));
    EXPECT_EQ(manager->isRequired(nine), run);
    run->addCard(nine);
    // With the 9 added, the run reaches from 6 to 9 and its upper end asks for the 10.
    EXPECT_EQ(manager->isRequired(S(10)), run);
    EXPECT_EQ(manager->isRequired(S(9)), set);  // the run has it now; the set still takes a 9
}
