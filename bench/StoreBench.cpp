// Cost of one committed settings write on a file store (WAL, synchronous=NORMAL).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

void BM_SetIntCommitted(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "tonk-store-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    fs::path dir = pattern;
    std::string error;
    if (!engine::SettingsStore::Open(dir / "settings.db", &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::SettingsStore& store = engine::SettingsStore::Instance();
    int value = 0;
    for (auto _ : state) {
        store.SetInt("coin", ++value);
    }
    benchmark::DoNotOptimize(store.GetInt("coin"));
    engine::SettingsStore::Close();
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
