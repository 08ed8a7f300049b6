#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the desktop picture browser looks, and what it lists: the player's Pictures folder (the
// XDG user folder) and home folder, and in any folder its sub-folders and picture files.
class PictureFolders {
  public:
    struct Entry {
        std::string name;
        std::filesystem::path path;
        bool folder = false;
    };
    // At most this many entries are listed in one folder.
    static constexpr size_t kMaxEntries = 1000;

    // $HOME; empty when it is not set.
    static std::filesystem::path Home();
    // XDG_PICTURES_DIR of user-dirs.dirs (in $XDG_CONFIG_HOME, else ~/.config), else ~/Pictures
    // when it exists, else the home folder.
    static std::filesystem::path Pictures();
    // The value a user-dirs.dirs text gives XDG_PICTURES_DIR ("$HOME" expanded); empty when none.
    static std::filesystem::path PicturesFromUserDirs(const std::string& text,
                                                      const std::filesystem::path& home);
    // Sub-folders first, then PNG and JPEG files, each in name order ignoring case; hidden entries
    // are left out. A folder that cannot be read lists nothing; *truncated says whether entries
    // past kMaxEntries were left out.
    static std::vector<Entry> List(const std::filesystem::path& folder, bool* truncated = nullptr);
    // True for a name ending in .png, .jpg or .jpeg, in any case.
    static bool IsPictureName(const std::string& name);
};

}  // namespace engine
