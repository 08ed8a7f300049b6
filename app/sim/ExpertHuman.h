#pragma once
#include "game/bots/ExpertPolicy.h"

class User;

// The simulator's competent player for the human's seat: the expert policy, carried out through the
// seat's own buttons and actions, one a frame: knock or draw from the pile it chooses, spread its
// melds, hit, knock after the draw or throw the card it chooses, press Done.
class ExpertHuman {
  public:
    // Forgets the turn in progress (a new round begins).
    void Reset();
    // Does at most one thing at the human's seat, when it has one to do.
    void Act();

  private:
    // Selects exactly these cards of the hand; false when one is missing.
    static bool Select(User& user, const std::vector<CardValue>& cards);

    ExpertPolicy policy_;
    // Hand size before the draw; -1 outside the draw-to-discard part of a turn.
    int drawnAt_ = -1;
    bool landed_ = false;
};
