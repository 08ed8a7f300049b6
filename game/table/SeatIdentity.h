#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/media/Sprite.h"

// Where the seats find the names and pictures of the people at the table. The table knows nothing
// of the profile: the table scene installs these look-ups from the picture table and the opponents
// drawn for the run. A look-up not installed answers nothing, and the seats keep their template's
// name and picture.
class SeatIdentity {
  public:
    // The opponent identities, one picture index per bot seat in seat order.
    static inline std::function<std::vector<int>()> opponents;
    // The name that goes with picture k.
    static inline std::function<std::string(int k)> nameOf;
    // Picture k of the picture table; nothing while there is no picture table.
    static inline std::function<std::optional<engine::Sprite>(int k)> pictureOf;
    // The human player's own picture as the profile chose it (a built-in one or the custom photo);
    // while not installed the human seat shows the built-in picture of the stored choice.
    static inline std::function<std::optional<engine::Sprite>()> playerPicture;

    // The look-ups' answers; empty ones while not installed.
    static std::vector<int> Opponents();
    static std::string NameOf(int k);
    static std::optional<engine::Sprite> PictureOf(int k);
    static std::optional<engine::Sprite> PlayerPicture();
};
