#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/table/Seat.h"

class BotCardGroup;

// What a bot group needs of the seat whose hand it belongs to, besides the hand container and the
// recount every seat has: a new group for cards it splits off, laying it on the table once it is a
// finished meld, and leaving the seat's list of groups when it empties. Bot is the one kind; the
// groups see nothing else of it.
class BotGroupOwner : public Seat {
  public:
    using CardRef = engine::Ref<engine::GameObject>;

    // A new group holding these cards, last in the hand container; returns it (null when none is
    // kept, e.g. it was laid on the table while being filled).
    virtual BotCardGroup* createGroup(const std::vector<CardRef>& cards) = 0;
    // The group's cards form a run or a set: the seat lays it on the table at once.
    virtual void OnSpread(BotCardGroup* group) = 0;
    // The group has emptied and is being destroyed: it leaves the seat's list of groups.
    virtual void ForgetGroup(BotCardGroup* group) = 0;
};
