#include "game/looks/LocalizedTextBase.h"

#include "game/looks/LocalizationManager.h"

engine::Text* LocalizedTextBase::label() const {
    return GetComponent<engine::Text>();
}

void LocalizedTextBase::setText() {
    if (key.empty())
        return;
    if (engine::Text* text = label())
        text->text = LocalizationManager::Lookup(key);
}

void LocalizedTextBase::OnEnable() {
    sub_ = LocalizationManager::OnChangeFonts.Subscribe([this] { setFonts(); });
    // The first time this is its start, done at once so that no frame shows the text unlooked-up.
    if (!started_) {
        if (engine::Text* text = label())
            Remember(*text);
        started_ = true;
    }
    setFonts();
}

void LocalizedTextBase::OnDisable() {
    sub_.reset();
}
