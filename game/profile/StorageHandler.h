#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// Keeps one JSON value per file in the private data folder, under the given name followed by
// ".bin" (the more-games cache, its icons' list). A name that could lead outside the folder (a path
// separator, "..", an absolute path) or that starts with a dot is refused. A save replaces the file
// atomically, so a crash leaves the old content or the new, never a mix. Nothing here throws: errors are
// written to the debug log and the caller carries on.
class StorageHandler {
  public:
    static constexpr const char* kExtension = ".bin";
    // A cache file larger than this is not read (and is deleted like any other bad file).
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // Writes value as JSON text to the file, creating or replacing it. Returns whether it was kept.
    static bool SaveData(const nlohmann::json& value, const std::string& fileName);
    // The array the file holds; nothing when the file is missing. A file that cannot be read or
    // parsed, or that holds anything but an array, is logged, deleted, and gives nothing.
    static std::optional<nlohmann::json> LoadData(const std::string& fileName);
    // The file that fileName names; empty when the name is refused or there is no data folder.
    static std::string PathOf(const std::string& fileName);
};
