#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/looks/LocalizationData.h"

// Holds the string table and the font of each language, and announces a change of language. The
// language is the stored one (UserPrefs::Language): "English", "Hindi", "Gujarati", or empty until
// the player has chosen. A scene singleton: a second copy destroys itself.
class LocalizationManager : public engine::Component {
  public:
    // The delegate type of the change event: no arguments, no result.
    using ChangeFonts = engine::Event<>;
    static constexpr const char* kNotFound = "No string Found";
    // The font family names the text drawing knows for each language.
    static constexpr const char* kFontEnglish = "sans";
    static constexpr const char* kFontHindi = "devanagari";
    static constexpr const char* kFontGujarati = "gujarati";

    static inline engine::Ref<LocalizationManager> instance;
    // Raised when the language changes; every enabled localized text re-applies itself.
    static inline ChangeFonts OnChangeFonts;

    std::string fontEnglish = kFontEnglish;
    std::string fontHindi = kFontHindi;
    std::string fontGujarati = kFontGujarati;
    // The string table; scenes fill it from StringTable::Default().
    std::vector<LocalizationData> dataDictionary;

    // The text of the first row whose key is key, in the stored language; "No string Found" when
    // there is no such row or no language is stored.
    std::string GetStringFromKey(const std::string& key) const;
    // Raises OnChangeFonts (after a new language was stored).
    void OnFontsChanged();

    // GetStringFromKey of the scene's manager, or of the game's string table when the scene has none.
    static std::string Lookup(const std::string& key);
    // The same, but in English while no language is stored: for texts the code sets on a table that
    // a test or the simulator plays before any language was chosen. A player always chooses first.
    static std::string LookupOrEnglish(const std::string& key);
    // The font family for a language name; English's for any other value.
    std::string FontFor(const std::string& language) const;
    // The stored language's font, from the scene's manager (or the default families without one).
    static std::string CurrentFont();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
