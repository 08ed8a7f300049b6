#pragma once

// One card: a suit (1 club, 2 diamond, 3 heart, 4 spade) and a rank (1 ace .. 13 king). With the
// single pack the game uses, two values are equal exactly when they are the same card, so values
// are passed around by copy. The comparison operators compare rank only; CompareTo orders by suit,
// then rank, which is how hands and spreads sort.
class CardValue {
  public:
    int Suit = 0;
    int Rank = 0;

    CardValue() = default;
    CardValue(int suit, int rank) : Suit(suit), Rank(rank) {}

    bool equals(const CardValue& o) const { return Suit == o.Suit && Rank == o.Rank; }
    bool operator<(const CardValue& o) const { return Rank < o.Rank; }
    bool operator>(const CardValue& o) const { return Rank > o.Rank; }
    bool operator<=(const CardValue& o) const { return Rank <= o.Rank; }
    bool operator>=(const CardValue& o) const { return Rank >= o.Rank; }
    // -1, 0 or 1: suit first, then rank.
    int CompareTo(const CardValue& o) const;
    int GetPoints() const { return Rank; }
};
