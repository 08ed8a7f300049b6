#include "game/shell/HowToPlay.h"

#include <string>

#include "game/settings/UserPrefs.h"

void HowToPlay::OnEnable() {
    for (auto& page : texts)
        if (page)
            page->SetActive(false);
    std::string language = UserPrefs::Language();
    int shown = language == "Hindi" ? 1 : language == "Gujarati" ? 2 : 0;
    if (!texts[shown])
        return;
    texts[shown]->SetActive(true);
    if (scroll) {
        scroll->content = texts[shown];
        // From the top, however far the page was scrolled when it was last open.
        texts[shown]->transform().localPosition = {0, 0, 0};
    }
}
