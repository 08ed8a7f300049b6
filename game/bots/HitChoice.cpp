/*
 * Asks MeldRules::CanHit about one spread after another and stops at the first acceptance,
 * returning its two indices.
 */
#include "game/bots/HitChoice.h"

#include "game/table/MeldRules.h"

std::optional<HitTarget> ChooseHit(const CardValue& card, const TableSpreads& table) {
    for (size_t k = 0; k < table.size(); ++k)
        for (size_t i = 0; i < table[k].size(); ++i)
            if (MeldRules::CanHit(table[k][i].cards, table[k][i].meld, card))
                return HitTarget{k, i};
    return std::nullopt;
}
