#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/table/CardValue.h"

class BotCardGroup;
class Card;

// Stateless, side-effect-free questions a computer player asks about a card against its hand (a list
// of card objects) and its groups: does the hand hold a second copy of a card, does a card belong to
// or serve one of the groups, would a card make a run or a set with cards already in hand, and how
// cards are sorted.
class BotHelper {
  public:
    using CardRef = engine::Ref<engine::GameObject>;

    // Orders two card objects by their values: suit, then rank.
    struct sort {
        bool operator()(const CardRef& a, const CardRef& b) const;
    };

    // The Card of a card object, or null (no object, or no Card on it).
    static Card* CardOf(const engine::GameObject* card);
    // The bot group a card object belongs to, or null.
    static BotCardGroup* GroupOf(const engine::GameObject* card);

    static bool hasDuplicateCards(const CardValue& cv, const std::vector<CardRef>& hand);
    static bool isRequired(const CardValue& cv, const std::vector<engine::Ref<BotCardGroup>>& groups);
    static bool isPartOfMeld(const engine::GameObject* card);
    static bool isPartOfPureMeld(const engine::GameObject* card);
    static bool canMakeSequence(const engine::GameObject* card);
    static bool canMakeSet(const engine::GameObject* card);
    // Every value is held by a hand card (the first of that value in hand order) outside a pure run.
    static bool hasThisCards(const std::vector<CardValue>& values, const std::vector<CardRef>& hand);
    static bool isMakingSeq(const CardValue& cv, const std::vector<CardRef>& hand);
    // The two values that complete a run of three with cv, in the order tried; empty for none.
    static std::vector<CardValue> getMakingSeq(const CardValue& cv, const std::vector<CardRef>& hand);
    static bool isMakingSet(const CardValue& cv, const std::vector<CardRef>& hand);
    static void SortCards(std::vector<CardRef>& cards);
    // The first hand card of that value, in hand order, or null.
    static engine::GameObject* FirstOfValue(const CardValue& v, const std::vector<CardRef>& hand);
    // A card as the bots' log lines write it: rank, " of ", suit ("7 of 3").
    static std::string CardText(const CardValue& v);
};
