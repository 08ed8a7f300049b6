/*
 * Reads the string table from JSON into rows for LocalizationManager. Load fetches the text
 * through DataFile and hands it to Parse, which drops bad rows one by one and keeps the rest in
 * file order; Default keeps the result of one Load for the whole run.
 */
#include "game/looks/StringTable.h"

#include <nlohmann/json.hpp>

#include "engine/store/ResourceFolder.h"
#include "game/settings/DataFile.h"

namespace {

void Complain(const std::string& source, const std::string& what) {
    DataFile::Complain(std::string("String table ").append(source), what);
}

// Writes *out only when the field is there and is a string; an empty string counts as a text.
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
        Complain(source, std::string("is not valid JSON: ").append(e.what()));
        return rows;
    }
    if (!doc.is_array()) {
        Complain(source, "is not a list of rows");
        return rows;
    }
    rows.reserve(doc.size());
    for (size_t i = 0; i < doc.size(); ++i) {
        const nlohmann::json& row = doc[i];
        LocalizationData data;
        // The checks stop at the first missing text, which may leave data half filled; it belongs
        // to this pass of the loop alone, so nothing of it reaches the next row.
        if (!row.is_object() || !TextField(row, "key", &data.Key) || !TextField(row, "en", &data.ValueE) ||
            !TextField(row, "hi", &data.ValueH) || !TextField(row, "gu", &data.ValueG)) {
            // The number is the position in the file counted from 0, with dropped rows counted
            // too.
            Complain(source, "row " + std::to_string(i) + " needs the texts key, en, hi and gu; left out");
            continue;
        }
        rows.push_back(std::move(data));
    }
    return rows;
}

std::vector<LocalizationData> StringTable::Load(const std::filesystem::path& path) {
    // A file that cannot be read has said so.
    const std::optional<std::string> text = DataFile::Read(path);
    return text ? Parse(*text, path.string()) : std::vector<LocalizationData>();
}

const std::vector<LocalizationData>& StringTable::Default() {
    // Loaded at the first call. If that load fails, the table stays empty until the program ends,
    // as it is not tried again.
    static const std::vector<LocalizationData> rows = Load(engine::ResourceFolder::File(kFileName));
    return rows;
}
