#pragma once
#include <vector>

#include "game/bots/HitChoice.h"
#include "game/table/CardValue.h"

// How a hand is best laid down: the melds to spread and the cards to hit, chosen so that the cards
// left in the hand count the fewest points (then are the fewest). Free functions over values, for
// the expert policy; hands are small (up to 8 cards), so every combination of melds is tried.
struct HandLay {
    // Melds to spread, each sorted, in the order to lay them.
    std::vector<std::vector<CardValue>> melds;
    // Cards to hit, in order (each fits a spread on the table or one of melds once the earlier hits
    // are on).
    std::vector<CardValue> hits;
    // What stays in the hand, in hand order.
    std::vector<CardValue> rest;
    int restPoints = 0;
};

// Every run and set the cards hold (all lengths of 3 and more), as index masks into cards.
std::vector<unsigned> FindMelds(const std::vector<CardValue>& cards);

// The best lay of hand on a table with these spreads.
HandLay BestLay(const std::vector<CardValue>& hand, const TableSpreads& table);

// Whether the card can hit some spread of the table.
bool FitsTable(const CardValue& card, const TableSpreads& table);
