#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The folder of the game's own read-only data files (string tables, lists), not the player's data.
// It is, in this order: the folder set with SetPath (the --resources option), $TONK_RESOURCES, the
// installed folder share/tonk beside the program's bin folder when it exists, else the data folder
// of the source tree the program was built from.
class ResourceFolder {
  public:
    static const std::filesystem::path& Path();
    // Chooses the folder explicitly; an empty path goes back to the search above.
    static void SetPath(const std::filesystem::path& dir);
    // The path of a file inside the folder (the name may hold sub-folders of it).
    static std::filesystem::path File(const std::string& name) { return Path() / name; }
};

}  // namespace engine
