#pragma once

namespace engine {

class SettingsStore;

// Writes that belong together: every store write made while one lives is kept only when Commit()
// succeeds; a transaction dropped without Commit(), a failed write inside it, or the process dying
// before the commit leaves none of them. Transactions nest; only the outermost one commits.
// Do not open or close the store while one lives.
class StoreTransaction {
  public:
    StoreTransaction();
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    // Keeps the writes; false when they were not kept (then none of them is).
    bool Commit();

  private:
    SettingsStore& store_;
    bool done_ = false;
};

}  // namespace engine
