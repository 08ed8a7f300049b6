#include "game/profile/AvatarItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/profile/MediaSelector.h"
#include "game/profile/UserDP.h"

void AvatarItem::Awake() {
    // The button on the same object is bound here, as a scene editor binds it.
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<AvatarItem> self(this);
        button->onClick.AddListener([self] {
            if (self)
                self->onClick();
        });
    }
}

void AvatarItem::onClick() {
    if (opensGallery) {
        if (MediaSelector::instance)
            MediaSelector::instance->OnClickLoadImage();
        return;
    }
    if (UserDP::instance)
        UserDP::instance->setDp(id);
}
