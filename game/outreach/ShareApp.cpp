/*
 * Shares the invitation and store link through the engine's share service, then shows a toast
 * whose text depends on whether sending succeeded.
 */
#include "game/outreach/ShareApp.h"

#include "engine/services/Share.h"
#include "engine/services/Toast.h"
#include "game/looks/LocalizationManager.h"
#include "game/settings/Constants.h"
#include "game/settings/UserPrefs.h"

std::string ShareApp::getShreText() const {
    const std::string language = UserPrefs::Language();
    // Refers to the chosen member string, so texts changed on the instance are the ones sent.
    const std::string& text = language == "Hindi" ? hi : language == "Gujarati" ? gu : en;
    return text + "\n" + Constants::PLAYSTORELINK;
}

void ShareApp::shareText() {
    const bool copied = engine::Share::Send(subject, getShreText());
    engine::Toast::Show(LocalizationManager::LookupOrEnglish(copied ? kCopiedToastKey : kFailedToastKey));
}
