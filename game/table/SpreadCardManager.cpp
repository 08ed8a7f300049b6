/*
 * Keeps a seat's spreads in one row. addGroup creates a spread from the template, lists it and
 * hands it the cards; the spread then calls back into FitRow if its parent carries this manager,
 * and FitRow sets the card step of every listed spread. The isRequired searches walk the same list
 * in laying order.
 */
#include "game/table/SpreadCardManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/ui/LayoutGroup.h"
#include "game/table/SpreadCardsGroup.h"

namespace {

SpreadCardsGroup* GroupOf(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->GetComponentInChildren<SpreadCardsGroup>(true) : nullptr;
}

}  // namespace

SpreadCardsGroup* SpreadCardManager::addGroup(const std::vector<engine::Ref<engine::GameObject>>& cards) {
    engine::GameObject* row = groupParent ? groupParent.get() : gameObject();
    if (!groupPrefab) {
        engine::Debug::LogError("<color=red>SpreadCardManager has no spread template</color>");
        return nullptr;
    }
    engine::GameObject* obj = engine::Instantiate(groupPrefab, row);
    SpreadCardsGroup* spread = GroupOf(obj);
    if (!spread) {
        engine::Debug::LogError("<color=red>Spread template has no SpreadCardsGroup</color>");
        return nullptr;
    }
    // Listed before the cards go in, because FitRow measures only what is in sprededCards.
    sprededCards.push_back(obj);
    spread->addCard(cards);  // fits the row, this spread included
    engine::LayoutGroup::ForceRebuildLayoutImmediate(row);
    return spread;
}

void SpreadCardManager::FitRow() {
    engine::GameObject* row = groupParent ? groupParent.get() : gameObject();
    std::vector<SpreadCardsGroup*> spreads;
    for (const auto& obj : sprededCards)
        if (SpreadCardsGroup* s = GroupOf(obj))
            spreads.push_back(s);
    if (spreads.empty())
        return;
    auto* layout = row->GetComponent<engine::HorizontalLayoutGroup>();
    float gap = layout ? layout->spacing : 0;
    float room = row->transform().size().x - gap * static_cast<float>(spreads.size() - 1);
    float natural = 0, fixed = 0, steps = 0;
    // Widths are measured at each spread's own cardStep, which SetCardStep leaves unchanged, so
    // one tight fit does not carry over into the next.
    for (SpreadCardsGroup* s : spreads) {
        natural += s->WidthAt(s->cardStep);
        fixed += SpreadCardsGroup::kCardWidth;
        steps += static_cast<float>(std::max(0, s->cardCount() - 1));
    }
    // One step for every spread when they must close up, so long spreads give up the most.
    float tight = steps > 0 ? std::max(kMinStep, (room - fixed) / steps) : kMinStep;
    // Example, if cards were 100 wide: a 410 row with a gap of 10 leaves room 400. Spreads of 4
    // and 3 cards at step 70 need 310 + 240 = 550, so tight is (400 - 200) / 5 = 40 and they take
    // 220 + 180. The min keeps a spread from being widened past its own step.
    for (SpreadCardsGroup* s : spreads)
        s->SetCardStep(natural <= room ? s->cardStep : std::min(s->cardStep, tight));
    engine::LayoutGroup::ForceRebuildLayoutImmediate(row);
}

SpreadCardsGroup* SpreadCardManager::isRequired(engine::GameObject* card) const {
    for (const auto& obj : sprededCards)
        if (SpreadCardsGroup* spread = GroupOf(obj); spread && spread->isRequired(card))
            return spread;
    return nullptr;
}

SpreadCardsGroup* SpreadCardManager::isRequired(const CardValue& cv) const {
    for (const auto& obj : sprededCards)
        if (SpreadCardsGroup* spread = GroupOf(obj); spread && spread->isRequired(cv))
            return spread;
    return nullptr;
}
