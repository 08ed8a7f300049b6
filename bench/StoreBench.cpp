// Cost of one committed settings write on a file store (WAL, synchronous=NORMAL), of the first
// launch's values in one transaction, and of the copy of the store kept after every round.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/store/SettingsStore.h"
#include "engine/store/StoreTransaction.h"

namespace {

namespace fs = std::filesystem;

// A store in a folder of its own, removed with it.
class BenchStore {
  public:
    explicit BenchStore(benchmark::State& state) {
        std::string pattern = (fs::temp_directory_path() / "tonk-store-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            state.SkipWithError("cannot make a temporary folder");
            return;
        }
        dir_ = pattern;
        std::string error;
        ok_ = engine::SettingsStore::Open(dir_ / "settings.db", &error);
        if (!ok_)
            state.SkipWithError(error.c_str());
    }
    ~BenchStore() {
        engine::SettingsStore::Close();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    bool ok() const { return ok_; }

  private:
    fs::path dir_;
    bool ok_ = false;
};

void BM_SetIntCommitted(benchmark::State& state) {
    BenchStore bench(state);
    if (!bench.ok())
        return;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    int value = 0;
    for (auto _ : state) {
        store.SetInt("coin", ++value);
    }
    benchmark::DoNotOptimize(store.GetInt("coin"));
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_NineWritesInOneTransaction(benchmark::State& state) {
    BenchStore bench(state);
    if (!bench.ok())
        return;
    int value = 0;
    for (auto _ : state) {
        engine::StoreTransaction transaction;
        for (const char* key : {"a", "b", "c", "d", "e", "f", "g", "h", "i"})
            engine::SettingsStore::Instance().SetInt(key, ++value);
        benchmark::DoNotOptimize(transaction.Commit());
    }
}
BENCHMARK(BM_NineWritesInOneTransaction)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The copy after a round, of a store holding a player's usual keys.
void BM_BackupAfterARound(benchmark::State& state) {
    BenchStore bench(state);
    if (!bench.ok())
        return;
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    for (int i = 0; i < 20; ++i)
        store.SetInt("key" + std::to_string(i), i);
    int value = 0;
    for (auto _ : state) {
        store.SetFloat("coin", static_cast<float>(++value));
        benchmark::DoNotOptimize(store.Backup());
    }
}
BENCHMARK(BM_BackupAfterARound)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
