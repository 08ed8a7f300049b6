#include "engine/store/StoreBackup.h"

#include "engine/store/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <ctime>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Closes a connection when the scope ends.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
};

// Copies every page of `from` into `to` in one step; an SQLite result code.
int CopyPages(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr)
        return sqlite3_errcode(to);
    int rc = sqlite3_backup_step(backup, -1);
    int finished = sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE ? finished : rc;
}

// Sets the file format versions in a closed database's header to 1 (rollback journal).
bool MarkRollbackFile(const fs::path& file) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const unsigned char versions[2] = {1, 1};
    bool ok = ::pwrite(fd, versions, 2, 18) == 2;
    ::close(fd);
    return ok;
}

// Writes `bytes` to a new file at `path` (which must not exist); false with errno set on failure.
bool WriteNewFile(const fs::path& path, const unsigned char* bytes, size_t size) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int saved = errno != 0 ? errno : EIO;
            ::close(fd);
            errno = saved;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return ::close(fd) == 0;
}

// The last step of writing a copy: `fresh`, once written whole (`written`; errno says why not), is
// renamed over `target`. On failure it is removed and *error says why.
bool PutInPlace(bool written, const fs::path& fresh, const fs::path& target, std::string* error) {
    std::error_code ec;
    if (!written) {
        *error = "cannot write " + target.string() + ": " + std::strerror(errno);
        fs::remove(fresh, ec);
        return false;
    }
    fs::rename(fresh, target, ec);
    if (ec) {
        *error = "cannot put " + target.string() + " in place: " + ec.message();
        fs::remove(fresh, ec);
        return false;
    }
    return true;
}

// The database as SQLite reads it (the WAL's newest pages included), in one buffer it allocated.
struct Image {
    unsigned char* bytes = nullptr;
    sqlite3_int64 size = 0;
    ~Image() { sqlite3_free(bytes); }
};

}  // namespace

fs::path StoreBackup::CopyOf(const fs::path& file) {
    return WithSuffix(file, ".backup");
}

bool StoreBackup::Write(sqlite3* db, const fs::path& target, std::string* error) {
    const fs::path fresh = WithSuffix(target, "-new");
    std::error_code ec;
    fs::remove(fresh, ec);
    // The store is a few pages: taken whole in one read and written with one call, it costs a
    // fraction of copying it page by page through a second connection.
    Image image;
    image.bytes = sqlite3_serialize(db, "main", &image.size, 0);
    if (image.bytes != nullptr && image.size >= 100) {
        // Page 1 still marks the file as WAL (format versions 2 at bytes 18 and 19). Marked as a
        // rollback file it opens anywhere, read-only too, without WAL side files.
        image.bytes[18] = 1;
        image.bytes[19] = 1;
        return PutInPlace(WriteNewFile(fresh, image.bytes, static_cast<size_t>(image.size)), fresh, target,
                          error);
    }
    // Without an image (SQLite could not make one): page by page through a connection of its own.
    Connection to;
    int rc = sqlite3_open_v2(fresh.c_str(), &to.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The file is renamed into place only once whole, so it needs no journal of its own, and no
    // other connection ever sees it while it is written.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(to.db,
                          "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE",
                          nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = CopyPages(db, to.db);
    if (rc != SQLITE_OK) {
        *error = "cannot write " + target.string() + ": " +
                 (to.db != nullptr ? sqlite3_errmsg(to.db) : sqlite3_errstr(rc));
        sqlite3_close(to.db);
        to.db = nullptr;
        fs::remove(fresh, ec);
        return false;
    }
    sqlite3_close(to.db);
    to.db = nullptr;
    // The copied first page still marks the file as WAL (format versions 2 at bytes 18 and 19).
    // Marked as a rollback file it opens anywhere, read-only too, without WAL side files.
    return PutInPlace(MarkRollbackFile(fresh), fresh, target, error);
}

bool StoreBackup::Restore(const fs::path& copy, const fs::path& file, std::string* error) {
    std::error_code ec;
    if (!fs::exists(copy, ec)) {
        *error = "there is no copy";
        return false;
    }
    if (!StoreFile::FormatVersionsKnown(copy)) {
        *error = "the copy is damaged (its header gives an unknown format version)";
        return false;
    }
    Connection from;
    int rc = sqlite3_open_v2(copy.c_str(), &from.db, SQLITE_OPEN_READONLY, nullptr);
    std::string message;
    std::string check = rc == SQLITE_OK ? StoreFile::Integrity(from.db, &rc, &message) : "";
    if (rc != SQLITE_OK || check != "ok") {
        *error = "the copy is damaged (" +
                 (rc != SQLITE_OK ? std::string(sqlite3_errmsg(from.db)) : "integrity check: " + check) + ")";
        return false;
    }
    // A sound database, but ours only if it holds the settings table as the store reads it.
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(from.db, "SELECT key, kind, value FROM settings", -1, &statement, nullptr);
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK) {
        *error = "the copy is not a settings store (" + std::string(sqlite3_errmsg(from.db)) + ")";
        return false;
    }
    // Written beside the store and renamed into place once whole: a restore cut short leaves no
    // store and the copy as it was, so the next start restores again.
    return Write(from.db, file, error);
}

bool StoreBackup::MoveAside(const fs::path& file, fs::path* movedTo, std::string* error) {
    std::string base = ".corrupt-" + Timestamp();
    fs::path target = WithSuffix(file, base);
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec) && n < 1000; ++n) {
        target = WithSuffix(file, base + "-" + std::to_string(n));
    }
    fs::rename(file, target, ec);
    if (ec) {
        *error = "cannot move " + file.string() + " aside: " + ec.message();
        return false;
    }
    for (const char* journal : {"-wal", "-journal"}) {
        fs::path from = WithSuffix(file, journal);
        if (fs::exists(from, ec)) {
            fs::rename(from, WithSuffix(target, journal), ec);
            if (ec) {
                fs::remove(from, ec);
            }
        }
    }
    fs::remove(WithSuffix(file, "-shm"), ec);
    *movedTo = target;
    return true;
}

}  // namespace engine
