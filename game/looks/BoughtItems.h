#pragma once
#include <string>
#include <vector>

#include "game/common/Enums.h"

// The stored list of the bought entries of one kind of look: under "CardFace", "CardBack",
// "Background" or "Table", each bought id in decimal followed by a comma, in the order of purchase
// ("2,5," holds ids 2 and 5). A missing key holds none.
//
// Reading keeps every good id and leaves out only what is not one (a piece that is not a decimal
// number, a negative number, one too large for an int), each with a log line; a last id without
// its comma still counts. Appending first puts back a missing final comma, so "1,2" with 3 added
// becomes "1,2,3," and not "1,23," (which would hold neither 2 nor 3).
class BoughtItems {
  public:
    // The store key of a kind; empty for a kind outside 1..4.
    static std::string Key(Enums::ThemeItem kind);
    // The ids in a stored text, in their order; the bad pieces are described in *problems.
    static std::vector<int> Parse(const std::string& stored, std::vector<std::string>* problems = nullptr);
    // The stored text with id appended.
    static std::string Appended(const std::string& stored, int id);

    // Whether the kind's stored list holds id (false for a kind outside 1..4). Writes one log line
    // per bad stored text of a kind, not one per question.
    static bool Contains(Enums::ThemeItem kind, int id);
    // Appends id to the kind's stored list; false when the kind is outside 1..4 or the store refused.
    static bool Add(Enums::ThemeItem kind, int id);
};
