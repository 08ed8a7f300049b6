/*
 * Compares suit before rank: the club king (1, 13) precedes the diamond ace (2, 1).
 */
#include "game/table/CardValue.h"

int CardValue::CompareTo(const CardValue& o) const {
    if (Suit != o.Suit)
        return Suit < o.Suit ? -1 : 1;
    if (Rank != o.Rank)
        return Rank < o.Rank ? -1 : 1;
    return 0;
}
