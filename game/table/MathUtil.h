#pragma once

// Seat arithmetic. Seats are numbered 1 to n; play and dealing run downward through the numbers,
// seat 1 being followed by seat n.
class MathUtil {
  public:
    // The seat after `current`, with n = Dealer::noOfPlayer.
    static int getNextPlayerId(int current);
    // The same for an explicit number of players n (>= 1).
    static int getNextPlayerId(int current, int n);
};
