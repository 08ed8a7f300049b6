#pragma once
#include <vector>

#include "game/bots/HitChoice.h"
#include "game/common/Enums.h"
#include "game/table/CardValue.h"

// What one seat at the table can see when it decides: its own hand, the discard pile, every spread,
// how many cards each other seat holds and which cards each took from the discard pile. Nothing in
// it is hidden from that seat; the expert policy decides from this alone.
struct TableView {
    struct Other {
        int playerId = 0;
        int cardCount = 0;
        // Cards this seat took from the discard pile and has not laid or thrown since.
        std::vector<CardValue> taken;
    };

    Enums::GameMode mode = Enums::GameMode::Knock;
    // The deciding seat's player id and the number of seats.
    int playerId = 0;
    int players = 2;
    std::vector<CardValue> hand;
    // The discard pile, first discard first, the top last.
    std::vector<CardValue> discards;
    // Every seat's spreads, seat index k being player id k + 1.
    TableSpreads spreads;
    // The other seats, in player id order.
    std::vector<Other> others;
    // Cards left in the stock (its counter shows it).
    int stockCount = 0;
    // Whether the seat may take the top of the discard pile this turn, and knock now.
    bool mayTakeDiscard = true;
    bool mayKnock = true;
};
