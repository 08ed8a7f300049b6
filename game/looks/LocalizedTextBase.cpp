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

void LocalizedTextBase::Start() {
    if (engine::Text* text = label())
        Remember(*text);
    started_ = true;
    setFonts();
}

void LocalizedTextBase::OnEnable() {
    sub_ = LocalizationManager::OnChangeFonts.Subscribe([this] { setFonts(); });
    if (started_)
        setFonts();
}

void LocalizedTextBase::OnDisable() {
    sub_.reset();
}
