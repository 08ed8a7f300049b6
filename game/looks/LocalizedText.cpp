/*
 * Applies the stored language's font and a size worked out from the remembered start size, not
 * from the current one, so repeated changes do not add up: a start size of 30 gives 42 in Hindi
 * and 30 again in English.
 */
#include "game/looks/LocalizedText.h"

#include "game/looks/LocalizationManager.h"
#include "game/settings/UserPrefs.h"

void LocalizedText::Remember(const engine::Text& text) {
    if (remembered_)
        return;
    baseSize_ = text.fontSize;
    remembered_ = true;
}

void LocalizedText::setFonts() {
    if (engine::Text* text = label()) {
        if (!remembered_)
            Remember(*text);
        std::string language = UserPrefs::Language();
        text->font = LocalizationManager::CurrentFont();
        if (language == "English")
            text->fontSize = baseSize_;
        else if (language == "Hindi" || language == "Gujarati")
            text->fontSize = baseSize_ + kScriptSizeIncrease;
    }
    setText();
}
