#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/looks/LocalizationData.h"

// The string table file: a JSON array of rows {"key": ..., "en": ..., "hi": ..., "gu": ...}, in the
// order the lookup searches them. Reading never throws: a missing or malformed file, or a row that
// is not an object of strings, is written to the log and leaves those rows out.
class StringTable {
  public:
    static constexpr const char* kFileName = "strings.json";

    // The rows of the file at path; empty (with a log line) when it cannot be read or parsed.
    static std::vector<LocalizationData> Load(const std::filesystem::path& path);
    // The same from text; source names it in log lines.
    static std::vector<LocalizationData> Parse(const std::string& text, const std::string& source);
    // The game's table, strings.json of the resource folder, read once per run.
    static const std::vector<LocalizationData>& Default();
};
