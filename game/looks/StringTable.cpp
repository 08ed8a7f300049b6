/*
 * Reads the string table file into rows, kept in file order. Default loads it on first use and
 * keeps the result; Load checks the size and reads the bytes, then hands them to Parse, which
 * checks the JSON and each row. Failures are logged and give an empty or shorter list, so a caller
 * sees them only as missing rows.
 */
#include "game/looks/StringTable.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/store/ResourceFolder.h"

namespace {

// A string table of the game is a few kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 4 * 1024 * 1024;

// Writes out only when the field is there and is a string, since converting another JSON type to a
// string would throw.
bool TextField(const nlohmann::json& row, const char* name, std::string* out) {
    auto it = row.find(name);
    if (it == row.end() || !it->is_string())
        return false;
    *out = it->get<std::string>();
    return true;
}

}  // namespace

std::vector<LocalizationData> StringTable::Parse(const std::string& text, const std::string& source) {
    std::vector<LocalizationData> rows;
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        engine::Debug::LogError("<color=red>String table " + source + " is not valid JSON: " + e.what() +
                                "</color>");
        return rows;
    }
    if (!doc.is_array()) {
        engine::Debug::LogError("<color=red>String table " + source + " is not a list of rows</color>");
        return rows;
    }
    rows.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& row = doc[i];
        LocalizationData data;
        // The object check comes first because the fields are looked up by name. The chain stops
        // at the first bad field, so data may be partly filled by then; it is dropped with the
        // row.
        if (!row.is_object() || !TextField(row, "key", &data.Key) || !TextField(row, "en", &data.ValueE) ||
            !TextField(row, "hi", &data.ValueH) || !TextField(row, "gu", &data.ValueG)) {
            engine::Debug::LogError("<color=orange>String table " + source + ": row " + std::to_string(i) +
                                    " needs the texts key, en, hi and gu; left out</color>");
            continue;
        }
        rows.push_back(std::move(data));
    }
    return rows;
}

std::vector<LocalizationData> StringTable::Load(const std::filesystem::path& path) {
    // With an error code, file_size reports a missing file through ec instead of throwing.
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        engine::Debug::LogError("<color=red>String table " + path.string() +
                                " cannot be read: " + ec.message() + "</color>");
        return {};
    }
    // Tested before the buffer below is allocated, as that takes the whole file size at once.
    if (size > kMaxFileBytes) {
        engine::Debug::LogError("<color=red>String table " + path.string() + " is too large</color>");
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // The read also fails when the file yields fewer bytes than were measured, so a half-filled
    // buffer never reaches Parse.
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        engine::Debug::LogError("<color=red>String table " + path.string() + " cannot be read</color>");
        return {};
    }
    return Parse(text, path.string());
}

const std::vector<LocalizationData>& StringTable::Default() {
    // Filled at the first call; if that load fails, the table stays empty for the rest of the run.
    static const std::vector<LocalizationData> rows = Load(engine::ResourceFolder::File(kFileName));
    return rows;
}
