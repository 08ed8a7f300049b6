#pragma once
#include <string>
#include <vector>

#include "art/AvatarPainter.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/media/Color.h"
#include "engine/media/Sprite.h"

// The picture table: indexes 0 to 3 are the player's built-in pictures, 4 and up the opponents'
// (picture k goes with opponent name k). In the main menu it also builds the picture chooser under
// content: the four built-in pictures, the custom photo when one is chosen, and last the button that
// adds a photo from the gallery; the chosen one is tinted. At the table it only serves pictures.
class UserDP : public engine::Component {
  public:
    static inline engine::Ref<UserDP> instance;
    static constexpr const char* kChooserScene = "MainMenu";
    // The custom photo's index in the stored choice "DP".
    static constexpr int kCustomPhoto = 4;

    std::vector<engine::Sprite> avatars;
    // Number of built-in pictures offered to the player.
    int avtarToDisplay = 4;
    // A picture button (an Image with an AvatarItem); the custom-photo button (a Button with an
    // Image child named "Image" and an AvatarItem).
    engine::Template avatarPrefab;
    engine::Template addNewAvatarPrefab;
    // Parent of the picture buttons.
    engine::Ref<engine::GameObject> content;
    engine::Color selectedItemColor{0.2f, 1, 0.2f, 1};
    // The scene in which creation builds the chooser (elsewhere only the picture table is served).
    std::string chooserScene = kChooserScene;

    // Picture i; the first picture for an index outside the table (empty when the table is empty).
    engine::Sprite getSprite(int i) const;
    // Chooses picture i: stores it under "DP", refreshes the profile and the tint.
    void setDp(int i);
    // Builds the chooser's buttons afresh under content (what creation does in the main menu).
    void BuildChooser();
    // Every button white, the one at the position of the stored "DP" tinted selectedItemColor.
    void Tint();

    // The art's avatars, in index order.
    static std::vector<engine::Sprite> DefaultAvatars();
    static constexpr int kAvatarCount = art::AvatarPainter::kCount;

  protected:
    void Awake() override;
    void OnDestroy() override;
};
