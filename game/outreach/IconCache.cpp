/*
 * Keeps icon files in the data folder within a total size and deletes those no longer wanted. The
 * folder itself is the only record: the size is added up from the files at each write, and the
 * file name pattern decides what counts as an icon. Write, Bytes and Prune share that pattern, so
 * whatever is written is also counted and can be pruned.
 */
#include "game/outreach/IconCache.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/media/PictureLoader.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/DataFolder.h"

namespace fs = std::filesystem;

bool IconCache::IsIconFile(const std::string& name) {
    // More than 7 characters means at least one between "app" and ".png". Testing the size first
    // also keeps size() - 4 from wrapping round on a short name.
    return name.size() > 7 && name.compare(0, 3, "app") == 0 && name.compare(name.size() - 4, 4, ".png") == 0;
}

uintmax_t IconCache::Bytes() {
    uintmax_t sum = 0;
    std::error_code ec;
    const fs::path& dir = engine::DataFolder::Path();
    if (dir.empty())
        return 0;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code sizeError;
        if (IsIconFile(it->path().filename().string()) && it->is_regular_file(sizeError)) {
            const uintmax_t size = it->file_size(sizeError);
            // A file whose size cannot be read, because it has just gone for instance, is left out
            // of the sum.
            if (!sizeError)
                sum += size;
        }
    }
    return sum;
}

bool IconCache::Write(const std::string& name, const engine::Picture& picture, std::string* error) {
    const fs::path file = engine::DataFolder::File(name);
    if (file.empty() || !IsIconFile(name)) {
        *error = "no icon file for " + name;
        return false;
    }
    const std::vector<uint8_t> png = engine::PictureLoader::EncodePng(picture);
    if (png.empty()) {
        *error = "the icon " + name + " could not be encoded";
        return false;
    }
    std::error_code ec;
    const uintmax_t replaced = fs::is_regular_file(file, ec) ? fs::file_size(file, ec) : 0;
    // A file about to be overwritten does not count twice: with 5,200,000 bytes stored, 30,000 of
    // them replaced by 50,000, the total is 5,220,000 and fits under 5,242,880. The test of ec
    // matters because file_size returns the largest uintmax_t when it fails.
    const uintmax_t after = Bytes() - (ec ? 0 : replaced) + png.size();
    if (after > kMaxBytes) {
        *error =
            "the icon cache is full (" + std::to_string(kMaxBytes >> 20) + " MB): " + name + " is not kept";
        return false;
    }
    return engine::AtomicFile::Write(file, std::string(png.begin(), png.end()), error);
}

int IconCache::Prune(const std::set<std::string>& keep) {
    const fs::path& dir = engine::DataFolder::Path();
    if (dir.empty())
        return 0;
    // Paths are gathered first and removed afterwards, as the standard leaves open what a
    // directory iterator sees of files deleted during the walk.
    std::vector<fs::path> gone;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (IsIconFile(name) && !keep.contains(name))
            gone.push_back(it->path());
    }
    int removed = 0;
    for (const fs::path& file : gone)
        removed += fs::remove(file, ec) ? 1 : 0;
    return removed;
}
