#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/bots/BotHelper.h"
#include "game/common/Enums.h"
#include "game/table/CardValue.h"

class BotGroupOwner;

// One group of a computer player's hand. Besides sorting its cards, classifying them (run, set or
// deadwood) and counting their points, it works out what it lacks: the card values that would
// complete or extend it (missingCards), whether it is a run candidate (canBeSeq) or a set candidate
// (canBeSet), and, when it is neither, it offers all its cards as discard candidates. It never keeps
// a finished meld: the moment its cards form a run or a set it hands itself to its bot, which lays
// it on the table at once.
class BotCardGroup final : public engine::Component {
  public:
    using CardRef = engine::Ref<engine::GameObject>;

    // Orders two card objects by their values: suit, then rank (the one comparer of the bots).
    using sort = BotHelper::sort;

    // The group's cards, sorted after every change.
    std::vector<CardRef> group;
    // Cards of other groups of the same hand claimed during a required-card pass; emptied when absorbed.
    std::vector<CardRef> reqCardInHand;
    engine::Ref<engine::Image> stripe;
    // The owning bot seat; set by the bot right after creating the group.
    engine::Ref<BotGroupOwner> bot;
    // Sum of the ranks of all the group's cards, whatever the meld state.
    int points = 0;
    Enums::Meld meld = Enums::Meld::None;
    // Values that would complete or extend the group; never two equal values.
    std::vector<CardValue> missingCards;
    // Cards of this group offered to the bot as discard candidates.
    std::vector<CardRef> discardCard;
    // The ranks of the missing cards as text; informational only.
    std::string reCards;
    bool canBeSeq = false;
    bool canBeSet = false;

    // Group content. addCards moves the cards here, updates once and has the bot recount.
    void addCards(const std::vector<CardRef>& cards);
    void addCard(engine::GameObject* card);
    void removeCard(engine::GameObject* card);
    int GetCardsCount() const { return static_cast<int>(group.size()); }
    // Sorts, checks the meld (which may lay the group on the table), counts points; an empty group
    // removes itself from its bot and is destroyed.
    void UpdateGroup();
    void SortCards();
    void CheckMeld();
    bool IsPureRun() const;
    bool IsSet() const;
    void CountPoints();

    // Analysis.
    void FindMissingCards();
    bool isThisSet();
    bool CanBeSet();
    // The four values of a rank, clubs to spades.
    static std::vector<CardValue> getSetCardsValues(int rank);
    // The run of values spanned by two cards of one suit; empty for mixed suits.
    std::vector<CardValue> GetPossibleSeqFrom(const CardValue& min, const CardValue& max) const;
    // Least / greatest card of a list in card order, ties keeping the earlier; null for an empty list.
    static engine::GameObject* GetMinCard(const std::vector<CardRef>& cards);
    static engine::GameObject* GetMaxCard(const std::vector<CardRef>& cards);
    static bool hasThisCard(const CardValue& cv, const std::vector<CardRef>& cards);
    // More than one card of the list equals cv.
    static bool hasDuplicateCards(const CardValue& cv, const std::vector<CardRef>& cards);
    bool hasDuplicateCards(const CardValue& cv) const { return hasDuplicateCards(cv, group); }
    void ChoosDiscardCard();
    bool isRequired(engine::GameObject* card) const;
    bool isRequired(const CardValue& cv) const;
    // Whether the group stays a meld without this card (never with 3 cards or fewer).
    bool canSplit(engine::GameObject* card);

    // Restructuring, run by the bot on every group of its hand.
    void CreateSequences();
    void CreatePureSequence();
    void AddCardsInGroup();

    // List upkeep.
    void addMissingCard(const CardValue& cv);
    void removeMissingCard(const CardValue& cv);
    void clearMissingCards() { missingCards.clear(); }
    void addDiscardard(engine::GameObject* card);
    void removeDiscardCard(engine::GameObject* card);
    void clearDiscardCards() { discardCard.clear(); }
    void addCardWithIn(engine::GameObject* card) { reqCardInHand.push_back(card); }
    void clearCardsWithInHand() { reqCardInHand.clear(); }

    // The values of the group's cards, in group order.
    std::vector<CardValue> values() const;
    static bool IsMeld(Enums::Meld m) { return m == Enums::Meld::Run || m == Enums::Meld::Set; }

  private:
    void RebuildLayout();
};
