#include "engine/store/StoreFile.h"

#include <sqlite3.h>

#include <fstream>
#include <string_view>

namespace engine {

bool StoreFile::FormatVersionsKnown(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char header[20];
    if (!in.read(header, sizeof header) ||
        std::string_view(header, 16) != std::string_view("SQLite format 3\0", 16))
        return true;
    auto known = [](char v) { return v == 1 || v == 2; };
    return known(header[18]) && known(header[19]);
}

std::string StoreFile::PragmaText(sqlite3* db, const char* sql, int* rc, std::string* message) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    *rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (*rc == SQLITE_OK) {
        *rc = sqlite3_step(statement);
        if (*rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            *rc = SQLITE_OK;
        } else if (*rc == SQLITE_DONE) {
            *rc = SQLITE_OK;
        }
    }
    if (*rc != SQLITE_OK) {
        *message = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    return result;
}

std::string StoreFile::Integrity(sqlite3* db, int* rc, std::string* message) {
    // The full check, not the quick one: a key changed in place leaves its row out of order, which
    // only the full check sees. The store is a few pages, so it is cheap.
    return PragmaText(db, "PRAGMA integrity_check(1)", rc, message);
}

std::string StoreFile::ImmutableUri(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* hex = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(c >> 4) & 0xf];
            uri += hex[c & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace engine
