#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The program's private data folder: $XDG_DATA_HOME/tonk, else $HOME/.local/share/tonk, or the
// folder given with --data-dir. Files are only ever placed directly inside it, under plain names.
class DataFolder {
  public:
    // Chooses the folder (overrideDir when given), creates it and checks that a file can be written
    // there. On failure returns false and sets *error (when given) to a message naming the folder;
    // Path() is then empty.
    static bool Init(const std::optional<std::filesystem::path>& overrideDir, std::string* error);
    // The folder chosen by the last successful Init(); empty before.
    static const std::filesystem::path& Path();
    // The path of the file `name` inside the folder, or an empty path when the name could lead
    // elsewhere (empty, ".", "..", absolute, or holding a path separator) or Init() has not succeeded.
    static std::filesystem::path File(const std::string& name);
};

}  // namespace engine
