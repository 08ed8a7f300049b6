// Frame cost of the main menu with every panel built (the shop, the rewards, the profile and the
// menu's own), headless on the manual clock: at rest, and with the wheel's panel open while the
// wheel spins. Each is measured for the frame's logic alone (Arg 0) and with the software drawing
// of what changed (Arg 1).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "art/ArtLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/SceneManager.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/headless/OffscreenRenderer.h"
#include "engine/store/DataFolder.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/SettingsStore.h"
#include "game/profile/UserProfileManager.h"
#include "game/rewards/FortuneWheelManager.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/WheelPanelTemplate.h"
#include "game/settings/UserPrefs.h"
#include "tests/support/TestServices.h"

namespace {

constexpr double kFrame = 1.0 / 15;

// The menu of a player who has chosen a language, in a data folder of the benchmark's own, run
// for a second so that its layouts settle.
std::filesystem::path BuildMenu() {
    engine::Engine::Reset();
    testsupport::TestServices::Install();
    const auto dir =
        std::filesystem::temp_directory_path() / ("tonk-rewards-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::DataFolder::Init(dir, nullptr);
    engine::SettingsStore::Open(engine::DataFolder::File("settings.db"), nullptr);
    UserProfileManager::WriteFirstLaunchValues();
    UserPrefs::Language("English");
    engine::HeadlessRuntime::Install();
    art::ArtLibrary::RegisterAll();
    MainMenuScene::Register();
    engine::Application::targetFrameRate = 15;
    engine::SceneManager::LoadScene(MainMenuScene::kName);
    engine::ManualClock(15).Step(15);
    return dir;
}

void Finish(const std::filesystem::path& dir) {
    engine::Engine::Reset();
    engine::HeadlessRuntime::Uninstall();
    engine::SettingsStore::Close();
    std::filesystem::remove_all(dir);
}

void BM_MenuFrameAtRest(benchmark::State& state) {
    const auto dir = BuildMenu();
    {
        engine::OffscreenRenderer renderer(1280, 720);
        renderer.Draw(true);
        for (auto _ : state) {
            engine::Engine::Frame(kFrame);
            if (state.range(0))
                renderer.Draw(false);
        }
    }
    Finish(dir);
}
BENCHMARK(BM_MenuFrameAtRest)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MenuFrameWheelSpinning(benchmark::State& state) {
    const auto dir = BuildMenu();
    {
        FortuneWheelManager& wheel = *FortuneWheelManager::instance;
        OpenWheel(&wheel);
        engine::OffscreenRenderer renderer(1280, 720);
        renderer.Draw(true);
        int spins = 0;
        for (auto _ : state) {
            if (!wheel.isStarted) {
                // A new spin as soon as the last has stopped: nearly every frame turns the disc.
                state.PauseTiming();
                engine::PlayerPrefs::SetInt(FortuneWheelManager::Isspinavailable, 1);
                wheel.CheckDate();
                wheel.TurnWheel();
                ++spins;
                state.ResumeTiming();
            }
            engine::Engine::Frame(kFrame);
            if (state.range(0))
                renderer.Draw(false);
        }
        state.counters["spins"] = spins;
    }
    Finish(dir);
}
BENCHMARK(BM_MenuFrameWheelSpinning)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
