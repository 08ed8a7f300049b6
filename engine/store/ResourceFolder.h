#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The folder of the game's own read-only data files (string tables, lists), not the player's data.
// It is, in this order: the folder set with SetPath (the --resources option), $TONK_RESOURCES, the
// installed folder when it exists (found from the program's own folder by the relative path the
// build was configured with: ../share/tonk, or ../share/games/tonk for a game's layout), else the
// data folder of the source tree the program was built from, when the build names one (a package's
// programs do not); with none of these, the installed folder, so that what is missing is named.
class ResourceFolder {
  public:
    static const std::filesystem::path& Path();
    // Chooses the folder explicitly; an empty path goes back to the search above.
    static void SetPath(const std::filesystem::path& dir);
    // The path of a file inside the folder (the name may hold sub-folders of it).
    static std::filesystem::path File(const std::string& name) { return Path() / name; }
};

}  // namespace engine
