#pragma once

#include <string>

namespace engine {

// The static face of the settings store that game code calls (PlayerPrefs::GetInt("coin")).
// Every call goes to SettingsStore::Instance(): reads come from the store, writes are committed
// at once; nothing is cached here.
class PlayerPrefs {
  public:
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
};

}  // namespace engine
