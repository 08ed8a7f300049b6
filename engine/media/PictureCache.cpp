/*
 * Keeps painted pictures as files in one folder, so that they can be read back instead of painted
 * again. Open trims the folder and publishes a State; Store and LoadInto each take a shared copy
 * of it, so a Close meanwhile does not pull it from under them. A file is named by a hash of build
 * and key, and is accepted only when its header, length and sum agree. The `used` total is raised
 * before a write, and Trim lets the files with the oldest times go when room is short.
 */
#include "engine/media/PictureCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'T', 'O', 'N', 'K', 'P', 'I', 'C', '1'};
constexpr const char* kSuffix = ".pic";
// Pictures are tens of KB to a few MB; nothing sensible is bigger than this side.
constexpr uint32_t kMaxSide = 16384;

struct Header {
    char magic[8];
    uint64_t name;  // the hash the file is named by, again
    uint32_t width, height;
    uint64_t sum;  // of the pixels
};
// 8 + 8 + 4 + 4 + 8 bytes: no padding, so the struct can be written and read as raw bytes.
static_assert(sizeof(Header) == 32);

struct State {
    fs::path folder;
    std::string build;
    uint64_t maxBytes = 0;
    // Bytes counted for the folder, including writes under way; set afresh from the files' sizes
    // after each Trim.
    std::atomic<uint64_t> used{0};
    std::mutex trimming;  // one trim of the folder at a time
};

std::mutex mutex;
std::shared_ptr<State> current;
std::atomic<uint64_t> readCount{0}, missedCount{0}, writtenCount{0}, letGoCount{0};

std::shared_ptr<State> Current() {
    std::lock_guard<std::mutex> lock(mutex);
    return current;
}

uint64_t Fnv(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// A sum of the pixels that any changed, lost or moved word changes.
uint64_t Sum(const uint32_t* pixels, size_t count) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ count;
    for (const uint32_t* p = pixels; p != pixels + count; ++p) {
        h = (h ^ *p) * 0xBF58476D1CE4E5B9ull;
        h ^= h >> 29;
    }
    return h;
}

uint64_t NameOf(const State& s, const std::string& key) {
    // The newline parts the two: without it build "1" with key "23" would be named like build "12"
    // with key "3".
    std::string text = s.build;
    text.append("\n").append(key);
    return Fnv(text);
}

fs::path FileOf(const State& s, uint64_t name) {
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llx", static_cast<unsigned long long>(name));
    return s.folder / std::string(hex).append(kSuffix);
}

// Trims the folder to three quarters of its size when it is past it, oldest first; returns the
// bytes left. Files left half written by a program that ended are removed.
uint64_t Trim(const fs::path& folder, uint64_t maxBytes) {
    struct Entry {
        fs::path path;
        fs::file_time_type time;
        uint64_t size;
    };
    std::vector<Entry> entries;
    uint64_t total = 0;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        std::error_code fec;
        if (!e.is_regular_file(fec))
            continue;
        const fs::path& p = e.path();
        if (p.extension() != kSuffix) {
            if (p.filename().string().find(".tmp") != std::string::npos)
                fs::remove(p, fec);
            continue;
        }
        uint64_t size = e.file_size(fec);
        entries.push_back({p, e.last_write_time(fec), size});
        total += size;
    }
    if (total <= maxBytes)
        return total;
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    for (const Entry& e : entries) {
        // Stops well under the limit, so that the next few stores need no trim. With maxBytes
        // 1000, a total of 1100 and files of 200, two go: 900, then 700, which is under 750.
        if (total <= maxBytes / 4 * 3)
            break;
        std::error_code rec;
        if (fs::remove(e.path, rec)) {
            total -= e.size;
            ++letGoCount;
        }
    }
    return total;
}

}  // namespace

bool PictureCache::Open(const fs::path& folder, const std::string& build, uint64_t maxBytes) {
    // Closing first means that a failed Open leaves the cache closed, not on its earlier folder.
    Close();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // create_directories also returns false for a folder that exists, so the outcome is tested
    // here instead.
    if (!fs::is_directory(folder, ec))
        return false;
    auto s = std::make_shared<State>();
    s->folder = folder;
    s->build = build;
    s->maxBytes = maxBytes;
    s->used = Trim(folder, maxBytes);
    std::lock_guard<std::mutex> lock(mutex);
    current = std::move(s);
    return true;
}

void PictureCache::Close() {
    std::lock_guard<std::mutex> lock(mutex);
    current.reset();
}

bool PictureCache::IsOpen() {
    return Current() != nullptr;
}

std::optional<Picture> PictureCache::Load(const std::string& key, int width, int height) {
    if (!IsOpen() || width <= 0 || height <= 0 || static_cast<uint32_t>(width) > kMaxSide ||
        static_cast<uint32_t>(height) > kMaxSide)
        return std::nullopt;
    Picture picture(width, height);
    if (!LoadInto(key, width, height, picture.pixels().data()))
        return std::nullopt;
    return picture;
}

bool PictureCache::Holds(const std::string& key) {
    std::shared_ptr<State> s = Current();
    std::error_code ec;
    // Only the file's presence is tested: LoadInto may still refuse what is in it.
    return s && fs::is_regular_file(FileOf(*s, NameOf(*s, key)), ec);
}

// pixels must have room for width * height words. They may be partly overwritten even when this
// returns false, since the sum can be checked only after reading.
bool PictureCache::LoadInto(const std::string& key, int width, int height, uint32_t* pixels) {
    std::shared_ptr<State> s = Current();
    if (!s || !pixels || width <= 0 || height <= 0 || static_cast<uint32_t>(width) > kMaxSide ||
        static_cast<uint32_t>(height) > kMaxSide)
        return false;
    const uint64_t name = NameOf(*s, key);
    const fs::path file = FileOf(*s, name);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        ++missedCount;
        return false;
    }
    Header h{};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const auto bytes = static_cast<std::streamsize>(count * sizeof(uint32_t));
    // The order matters: the header is tested before the pixels are read, a short file fails the
    // second read, and a longer one fails the peek for the end.
    bool whole = in.read(reinterpret_cast<char*>(&h), sizeof(h)) && std::memcmp(h.magic, kMagic, 8) == 0 &&
                 h.name == name && h.width == static_cast<uint32_t>(width) &&
                 h.height == static_cast<uint32_t>(height) &&
                 in.read(reinterpret_cast<char*>(pixels), bytes) &&
                 in.peek() == std::char_traits<char>::eof() && Sum(pixels, count) == h.sum;
    in.close();
    std::error_code ec;
    if (!whole) {
        ++missedCount;
        fs::remove(file, ec);  // painted anew, and kept again
        return false;
    }
    ++readCount;
    fs::last_write_time(file, fs::file_time_type::clock::now(), ec);  // asked for: kept longest
    return true;
}

void PictureCache::Store(const std::string& key, const Picture& picture) {
    if (!picture.empty())
        Store(key, picture.pixels().data(), picture.width(), picture.height());
}

void PictureCache::Store(const std::string& key, const uint32_t* pixels, int width, int height) {
    std::shared_ptr<State> s = Current();
    if (!s || !pixels || width <= 0 || height <= 0 || static_cast<uint32_t>(width) > kMaxSide ||
        static_cast<uint32_t>(height) > kMaxSide)
        return;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    const uint64_t size = sizeof(Header) + count * sizeof(uint32_t);
    // The size is reserved before writing, so that threads storing at once see each other's share.
    // fetch_add gives the old total: 900 used plus 200 makes 1100, past a limit of 1000, and the
    // reservation is returned.
    if (s->used.fetch_add(size) + size > s->maxBytes) {
        s->used.fetch_sub(size);
        // Full: room is made, oldest first. A picture read is touched as it is read, so what goes
        // is what no start has asked for longest (as a rule an earlier build's, which this build
        // never reads): refusing instead left a folder filled by earlier builds keeping nothing new.
        std::lock_guard<std::mutex> lock(s->trimming);
        // Trimming to the limit less this picture makes room for it: 1000 - 200 = 800, so a folder
        // of 900 is cut towards three quarters of that, 600.
        s->used = Trim(s->folder, s->maxBytes > size ? s->maxBytes - size : 0);
        if (s->used.fetch_add(size) + size > s->maxBytes) {
            s->used.fetch_sub(size);
            return;
        }
    }
    const uint64_t name = NameOf(*s, key);
    Header h{};
    std::memcpy(h.magic, kMagic, 8);
    h.name = name;
    h.width = static_cast<uint32_t>(width);
    h.height = static_cast<uint32_t>(height);
    h.sum = Sum(pixels, count);
    const fs::path file = FileOf(*s, name);
    // Written beside it and renamed into place: a reader sees the whole file or none.
    fs::path part = file;
    // Process and thread ids keep writers of one key off each other's part file. The extension is
    // no longer kSuffix, so Trim does not count it as a picture, and ".tmp" in the name lets it
    // clear leftovers.
    part += ".tmp" + std::to_string(getpid()) + "-" +
            std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    bool ok = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        // flush brings a late write error into ok; the scope closes the stream before the rename.
        ok = out.write(reinterpret_cast<const char*>(&h), sizeof(h)) &&
             out.write(reinterpret_cast<const char*>(pixels),
                       static_cast<std::streamsize>(count * sizeof(uint32_t))) &&
             out.flush();
    }
    std::error_code ec;
    if (ok)
        fs::rename(part, file, ec);
    if (ok && !ec)
        ++writtenCount;
    if (!ok || ec) {
        fs::remove(part, ec);
        s->used.fetch_sub(size);
    }
}

PictureCache::Counts PictureCache::counts() {
    // Four separate loads: while other threads work, the numbers may not belong to one moment.
    // Open and Close do not reset them.
    return {readCount.load(), missedCount.load(), writtenCount.load(), letGoCount.load()};
}

std::string PictureCache::Report() {
    const Counts c = counts();
    std::string out = "picture files read ";
    out.append(std::to_string(c.read)).append(", missed ").append(std::to_string(c.missed));
    out.append(", written ").append(std::to_string(c.written)).append(", let go ");
    out.append(std::to_string(c.letGo));
    return out;
}

std::optional<fs::path> PictureCache::FolderFor(const char* cacheHome, const char* home,
                                                const std::string& name) {
    fs::path base;
    // A relative or empty path is passed over. With cacheHome null, home "/home/u" and name "app"
    // the result is "/home/u/.cache/app/pictures".
    if (cacheHome && *cacheHome == '/')
        base = cacheHome;
    else if (home && *home == '/')
        base = fs::path(home) / ".cache";
    else
        return std::nullopt;
    return base / name / "pictures";
}

std::optional<std::string> PictureCache::ThisBuild(const std::string& version) {
    std::string build = version;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return std::nullopt;
    const uint64_t size = fs::file_size(self, ec);
    if (ec)
        return std::nullopt;
    const auto time = fs::last_write_time(self, ec).time_since_epoch();
    if (ec)
        return std::nullopt;
    // Size and write time of the running executable tell apart two builds that share a version, so
    // each can have its own file names.
    build.append(" ").append(std::to_string(size)).append(" ");
    build.append(std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(time).count()));
    return build;
}

}  // namespace engine
