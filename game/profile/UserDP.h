#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/media/Sprite.h"

// The picture table: indexes 0 to 3 are the player's built-in pictures, 4 and up the opponents'
// (picture k goes with opponent name k). At the table it serves pictures to the seats.
class UserDP : public engine::Component {
  public:
    static inline engine::Ref<UserDP> instance;

    std::vector<engine::Sprite> avatars;
    // Number of built-in pictures offered to the player.
    int avtarToDisplay = 4;

    // Picture i; the first picture for an index outside the table (empty when the table is empty).
    engine::Sprite getSprite(int i) const;

    // The art's 84 avatars, in index order.
    static std::vector<engine::Sprite> DefaultAvatars();
    static constexpr int kAvatarCount = 84;

  protected:
    void Awake() override;
};
