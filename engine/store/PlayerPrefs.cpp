#include "engine/store/PlayerPrefs.h"

#include "engine/store/SettingsStore.h"

namespace engine {

int PlayerPrefs::GetInt(const std::string& key, int def) {
    return SettingsStore::Instance().GetInt(key, def);
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    return SettingsStore::Instance().GetFloat(key, def);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    return SettingsStore::Instance().GetString(key, def);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    SettingsStore::Instance().SetInt(key, value);
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
    SettingsStore::Instance().SetFloat(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    SettingsStore::Instance().SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return SettingsStore::Instance().HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    SettingsStore::Instance().DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
    SettingsStore::Instance().DeleteAll();
}

}  // namespace engine
