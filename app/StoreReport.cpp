#include "app/StoreReport.h"

#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/store/SettingsStore.h"

void StoreReport::Start() {
    static engine::Event<const engine::StoreNotice&>::Subscription listening;
    if (listening.active())
        return;
    listening = engine::SettingsStore::Noticed().Subscribe([](const engine::StoreNotice& notice) {
        // With --log the store's own log line has said it already.
        if (!engine::Debug::enabled())
            std::fprintf(stderr, "tonk: %s\n", notice.message.c_str());
    });
}
