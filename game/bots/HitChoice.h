#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "game/common/Enums.h"
#include "game/table/CardValue.h"

// A spread on the table as the hit choice sees it: its kind and its cards in card order.
struct LaidSpread {
    Enums::Meld meld = Enums::Meld::None;
    std::vector<CardValue> cards;
};

// Every seat's spreads, in seat order (seat index k is player id k + 1); a seat's spreads in the
// order they were laid.
using TableSpreads = std::vector<std::vector<LaidSpread>>;

struct HitTarget {
    size_t seat = 0;
    size_t spread = 0;
};

// Where a bot hits with a card: the first spread that takes it, seats in order, then each seat's
// spreads in order (the table's hit rule, MeldRules::CanHit). None when no spread takes it.
std::optional<HitTarget> ChooseHit(const CardValue& card, const TableSpreads& table);
