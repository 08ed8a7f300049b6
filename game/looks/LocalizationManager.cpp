/*
 * Turns a text key into the text of the stored language and names the font that draws it. Lookups
 * go through Find, which picks the row by key and then the column by language; the static ones use
 * the scene manager's rows, or the default table when there is no manager. After a new language is
 * stored, OnFontsChanged must be called, as nothing here watches the stored value.
 */
#include "game/looks/LocalizationManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/MakeSingleton.h"
#include "engine/core/Statics.h"
#include "engine/services/ToastOverlay.h"
#include "game/looks/StringTable.h"
#include "game/settings/UserPrefs.h"

namespace {

const bool kStaticsReset = engine::Statics::Register([] {
    LocalizationManager::instance = nullptr;
    LocalizationManager::OnChangeFonts.Clear();
});

// Searches from the front, so of two rows with the same key the first wins. The pointer leads into
// rows and is good only while that vector is unchanged.
const LocalizationData* FindRow(const std::vector<LocalizationData>& rows, const std::string& key) {
    for (const LocalizationData& row : rows)
        if (row.Key == key)
            return &row;
    return nullptr;
}

// The row's text in the language; null for a language that is not one of the three.
const std::string* TextIn(const LocalizationData& row, const std::string& language) {
    if (language == "English")
        return &row.ValueE;
    if (language == "Hindi")
        return &row.ValueH;
    if (language == "Gujarati")
        return &row.ValueG;
    return nullptr;
}

// A missing key and an unknown or empty language give the same result, kNotFound, so a caller
// cannot tell them apart.
std::string Find(const std::vector<LocalizationData>& rows, const std::string& key,
                 const std::string& language) {
    const LocalizationData* row = FindRow(rows, key);
    const std::string* text = row ? TextIn(*row, language) : nullptr;
    return text ? *text : LocalizationManager::kNotFound;
}

// A manager's own table is used even when it is empty; the default table does not fill its gaps.
const std::vector<LocalizationData>& SceneRows() {
    return LocalizationManager::instance ? LocalizationManager::instance->dataDictionary
                                         : StringTable::Default();
}

}  // namespace

void LocalizationManager::Awake() {
    // A second copy stops here, so it does not replace the toast font with its own.
    if (!engine::MakeSingleton(this, engine::SecondCopy::DestroyComponent))
        return;
    engine::ToastOverlay::font = CurrentFont();
}

void LocalizationManager::OnDestroy() {
    engine::ReleaseSingleton(this);
}

std::string LocalizationManager::GetStringFromKey(const std::string& key) const {
    return Find(dataDictionary, key, UserPrefs::Language());
}

void LocalizationManager::OnFontsChanged() {
    // Switched before the event goes out, so a toast raised by a listener already has the new
    // font.
    engine::ToastOverlay::font = CurrentFont();
    OnChangeFonts.Invoke();
}

std::string LocalizationManager::Lookup(const std::string& key) {
    return Find(SceneRows(), key, UserPrefs::Language());
}

std::string LocalizationManager::LookupOrEnglish(const std::string& key) {
    std::string language = UserPrefs::Language();
    // Only an empty language becomes English; any other unknown name still gives kNotFound.
    return Find(SceneRows(), key, language.empty() ? "English" : language);
}

std::string LocalizationManager::FontFor(const std::string& language) const {
    if (language == "Hindi")
        return fontHindi;
    if (language == "Gujarati")
        return fontGujarati;
    return fontEnglish;
}

std::string LocalizationManager::CurrentFont() {
    std::string language = UserPrefs::Language();
    if (instance)
        return instance->FontFor(language);
    return language == "Hindi" ? kFontHindi : language == "Gujarati" ? kFontGujarati : kFontEnglish;
}
