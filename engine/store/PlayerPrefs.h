#pragma once

#include <functional>
#include <string>

namespace engine {

// The static face of the settings store that game code calls (PlayerPrefs::GetInt("coin")).
// Every call goes to SettingsStore::Instance(): reads come from the store, writes are committed
// at once (or with the others of a WriteTogether); nothing is cached here. A setter returns whether
// the value was written; when not, the key still reads what is stored.
class PlayerPrefs {
  public:
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static bool SetInt(const std::string& key, int value);
    static bool SetFloat(const std::string& key, float value);
    static bool SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static bool DeleteAll();
    // Runs `writes` in one store transaction: all of their writes are kept, or (on a failed write,
    // or the process dying before the end) none. Returns whether they were kept.
    static bool WriteTogether(const std::function<void()>& writes);
    // Keeps a copy of the store as it is now, which a store later found damaged is restored from.
    // Returns whether the copy was written.
    static bool Save();
};

}  // namespace engine
