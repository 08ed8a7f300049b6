#pragma once
#include "game/bots/TableView.h"

// Reads what one seat sees from the table scene: its hand, the discard pile with who took what from
// it, every seat's spreads, the other seats' card counts and the stock's count. Used by the expert
// bot and by the hint; nothing hidden from the seat is read.
class TableViewReader {
  public:
    // The view of the seat with this player id; an empty view when the table is not there.
    static TableView Read(int playerId);
};
