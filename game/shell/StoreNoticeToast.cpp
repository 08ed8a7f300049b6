/*
 * Turns each notice taken from the settings store into one toast, by way of a string-table key
 * chosen from the notice's kind.
 */
#include "game/shell/StoreNoticeToast.h"

#include "engine/services/Toast.h"
#include "engine/store/SettingsStore.h"
#include "game/looks/LocalizationManager.h"

std::string StoreNoticeToast::KeyOf(engine::StoreNotice::Kind kind) {
    using Kind = engine::StoreNotice::Kind;
    switch (kind) {
        case Kind::Restored:
            return "store_restored";
        case Kind::StartedAfresh:
            return "store_afresh";
        case Kind::ReadOnly:
            return "store_read_only";
        case Kind::Unavailable:
            return "store_unavailable";
        case Kind::WriteFailed:
            return "store_write_failed";
    }
    // Reached only by a value outside the listed kinds; it gets the text for an unavailable store,
    // so KeyOf returns a usable key for any input.
    return "store_unavailable";
}

void StoreNoticeToast::Update() {
    // English while no language is stored: a store started afresh has none yet.
    for (const engine::StoreNotice& notice : engine::SettingsStore::TakeNotices())
        engine::Toast::Show(LocalizationManager::LookupOrEnglish(KeyOf(notice.kind)));
}
