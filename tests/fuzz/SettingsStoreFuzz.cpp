// The settings store opening any bytes as its file (and, for inputs with an odd first byte, the
// same bytes as the copy it restores from): it must open, read and write its keys, write its copy
// and close, never crash; whatever it found, a fresh open of the folder must then work.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/store/SettingsStore.h"
#include "engine/store/StoreBackup.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own, in memory when the system has a memory file system: every open and close
// syncs the store, which on a disk would make the run a hundred times slower.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tonk-fuzz-store-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        return fs::path(pattern);
    }();
    return folder;
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Empty(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        fs::remove_all(entry.path(), ec);
}

}  // namespace

// Removes the folder when the run ends.
struct RemoveAtExit {
    ~RemoveAtExit() {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    }
} removeAtExit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // TONK_FUZZ_LOG=1 shows the store's log lines, to see what a saved input does.
    static const bool log = [] {
        engine::Debug::SetEnabled(std::getenv("TONK_FUZZ_LOG") != nullptr);
        return true;
    }();
    (void)log;
    const fs::path file = Folder() / "settings.db";
    Empty(Folder());
    Write(file, data, size);
    if (size > 0 && (data[0] & 1))
        Write(engine::StoreBackup::CopyOf(file), data, size);

    if (engine::SettingsStore::Open(file, nullptr)) {
        engine::SettingsStore& store = engine::SettingsStore::Instance();
        store.GetInt("isFirstGameLaunch");
        store.GetFloat("coin");
        store.GetString("name");
        store.HasKey("sound");
        store.SetFloat("coin", 4321);
        if (store.GetFloat("coin") != 4321 && !store.ReadOnly() && !store.LastWriteFailed())
            std::abort();
        store.Backup();
    }
    engine::SettingsStore::Close();
    if (!engine::SettingsStore::Open(file, nullptr))
        std::abort();
    engine::SettingsStore::Close();
    engine::SettingsStore::TakeNotices();
    return 0;
}
