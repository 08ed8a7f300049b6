#include "game/table/MathUtil.h"

#include "game/table/Dealer.h"

int MathUtil::getNextPlayerId(int current) {
    return getNextPlayerId(current, Dealer::noOfPlayer);
}

int MathUtil::getNextPlayerId(int current, int n) {
    if (n < 1)
        return 1;
    // Truncating remainder, as the rule is written; for ids 1..n this is current - 1, 1 -> n.
    int r = (current + n - 1) % n;
    return r == 0 ? n : r;
}
