/*
 * Passes each call on to the settings store, fetched anew every time, so a store opened or closed
 * in between is picked up.
 */
#include "engine/store/PlayerPrefs.h"

#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTransaction.h"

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

bool PlayerPrefs::SetInt(const std::string& key, int value) {
    return SettingsStore::Instance().SetInt(key, value);
}

bool PlayerPrefs::SetFloat(const std::string& key, float value) {
    return SettingsStore::Instance().SetFloat(key, value);
}

bool PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    return SettingsStore::Instance().SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return SettingsStore::Instance().HasKey(key);
}

bool PlayerPrefs::DeleteKey(const std::string& key) {
    return SettingsStore::Instance().DeleteKey(key);
}

bool PlayerPrefs::DeleteAll() {
    return SettingsStore::Instance().DeleteAll();
}

bool PlayerPrefs::WriteTogether(const std::function<void()>& writes) {
    // Must exist before `writes` runs: the setters called there reach the same store and so join
    // this transaction.
    StoreTransaction transaction;
    writes();
    return transaction.Commit();
}

// Setters outside a transaction have already committed, so this adds only the spare copy. Backup()
// refuses while a transaction is open, so a call from inside WriteTogether returns false.
bool PlayerPrefs::Save() {
    return SettingsStore::Instance().Backup();
}

}  // namespace engine
