#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Vec.h"
#include "engine/ui/CanvasGroup.h"

// The main menu's outreach pieces: the notification manager, the share button and the more-games
// list inside the try-more-apps popup.
class OutreachTemplate {
  public:
    static void Notifications(engine::GameObject* controllers);
    // A round share button at pos.
    static void ShareButton(engine::GameObject* parent, engine::Vec3 pos);
    // Fills the popup's "List" object: a row of entries (icon over title), a busy ring while the
    // list is fetched.
    static void MoreGamesList(engine::GameObject* list, engine::CanvasGroup* popup);
    // One entry of the list.
    static engine::GameObject* AppEntry(engine::GameObject* parent);
};
