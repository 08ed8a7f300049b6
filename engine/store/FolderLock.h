#pragma once

#include <filesystem>
#include <string>

namespace engine {

// One program per data folder: an exclusive lock on the file "tonk.lock" inside it, held until
// Release() or the end of the process (the system drops it then, after a kill too). The file holds
// the process id of the holder, for the message a second program prints.
class FolderLock {
  public:
    static constexpr const char* kFileName = "tonk.lock";

    // Takes the lock on `dir` (true at once if this process holds it already). On failure returns
    // false and sets *error; *heldElsewhere (when given) tells whether another program holds it.
    static bool Acquire(const std::filesystem::path& dir, std::string* error, bool* heldElsewhere = nullptr);
    static void Release();
    // The folder whose lock this process holds; empty when none.
    static const std::filesystem::path& Held();
};

}  // namespace engine
