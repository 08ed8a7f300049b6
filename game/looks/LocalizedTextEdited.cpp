/*
 * Takes the font from the component's own list, using entry 0 for an empty or unknown language
 * too, and then looks the text up.
 */
#include "game/looks/LocalizedTextEdited.h"

#include "game/settings/UserPrefs.h"

void LocalizedTextEdited::setFonts() {
    if (engine::Text* text = label()) {
        std::string language = UserPrefs::Language();
        text->font = language == "Hindi"      ? customeFonts[1]
                     : language == "Gujarati" ? customeFonts[2]
                                              : customeFonts[0];
    }
    setText();
}
