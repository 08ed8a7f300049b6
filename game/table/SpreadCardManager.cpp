#include "game/table/SpreadCardManager.h"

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
    spread->addCard(cards);
    sprededCards.push_back(obj);
    engine::LayoutGroup::ForceRebuildLayoutImmediate(row);
    return spread;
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
