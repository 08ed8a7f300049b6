#pragma once
#include <string>

// What the simulator checks on the table after every frame, and how it describes the table when a
// round goes wrong.
class TableAudit {
  public:
    // Every card of the pack in exactly one place: the stock (what is left of the dealer's deck) or
    // one live card object (a hand, a spread, the discard pile, or in flight). Returns what is
    // wrong, or "" when all is well (or no table is loaded).
    static std::string CheckCards();
    // What the table was doing: its state, whose turn, the stock and the human's hand and groups.
    static std::string Describe();
};
