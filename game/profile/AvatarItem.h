#pragma once
#include "engine/core/Component.h"

// One button of the picture chooser: a click chooses picture id (0 to 3, or 4 for the custom
// photo); the add-photo button opens the gallery picker instead.
class AvatarItem : public engine::Component {
  public:
    int id = 0;
    bool opensGallery = false;

    void onClick();

  protected:
    void Awake() override;
};
