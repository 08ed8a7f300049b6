/*
 * Spawns a short-lived message banner, with its optional flight run as a coroutine of the calling
 * component.
 */
#include "game/table/DeclareBanner.h"

#include "engine/ui/Text.h"
#include "game/looks/LocalizationManager.h"
#include "game/table/MoveObject.h"

void DeclareBanner::Show(engine::Component& owner, const engine::Template& prefab, engine::GameObject* parent,
                         const std::string& message, std::optional<engine::Vec3> target) {
    if (!prefab || !parent)
        return;
    engine::GameObject* banner = engine::Instantiate(prefab, parent);
    if (!banner)
        return;
    if (auto* text = banner->GetComponentInChildren<engine::Text>(true))
        text->text = LocalizationManager::LookupOrEnglish(message);
    if (target)
        owner.StartCoroutine(
            MoveObject::TranslateTo2(banner, *target, kFlightSeconds, MoveObject::MoveType::Time));
    // The lifetime has to stay longer than the flight: TranslateTo2 does not stop for a destroyed
    // object but logs an error on each remaining step.
    engine::Destroy(banner, kLifetime);
}
