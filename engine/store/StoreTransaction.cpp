/*
 * Pairs each Begin() with exactly one Commit() or Rollback(): done_ is set first, so even a failed
 * commit ends it.
 */
#include "engine/store/StoreTransaction.h"

#include "engine/store/SettingsStore.h"

namespace engine {

StoreTransaction::StoreTransaction() : store_(SettingsStore::Instance()) {
    store_.Begin();
}

StoreTransaction::~StoreTransaction() {
    if (!done_)
        store_.Rollback();
}

bool StoreTransaction::Commit() {
    if (done_)
        return false;
    done_ = true;
    return store_.Commit();
}

}  // namespace engine
