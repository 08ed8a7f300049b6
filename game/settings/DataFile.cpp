/*
 * Loads a small data file whole into memory and turns each failure into one reported line plus an
 * empty optional, so that a caller can fall back to its own defaults.
 */
#include "game/settings/DataFile.h"

#include <cstdio>
#include <fstream>

#include "engine/core/Debug.h"

std::optional<std::string> DataFile::Read(const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxBytes) {
        Complain(path.string(), ec ? std::string("cannot be read: ").append(ec.message()) : "is too large");
        return std::nullopt;
    }
    // The size was taken before the open, so a file that has shrunk since fails the read instead
    // of giving zero-padded text. An empty file gives an empty string, not a failure.
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(text.size()))) {
        Complain(path.string(), "cannot be read");
        return std::nullopt;
    }
    return text;
}

void DataFile::Complain(const std::string& source, const std::string& what) {
    std::string plain(source);
    plain.append(": ").append(what);
    if (!engine::Debug::enabled()) {
        std::fprintf(stderr, "tonk: %s\n", plain.c_str());
        return;
    }
    std::string line("<color=orange>");
    line.append(plain).append("</color>");
    engine::Debug::LogError(line);
}
