#include "app/GameApp.h"
#include "app/ProfileDemoScene.h"
#include "app/RewardsDemoScene.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "app/StoreReport.h"
#include "app/demo/DemoScene.h"
#include "app/sim/StopSignals.h"
#include "app/stats/RunStats.h"
#include "art/AppIconPainter.h"
#include "art/ArtLibrary.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/headless/Screenshot.h"
#include "engine/media/PictureCache.h"
#include "engine/media/SoundClip.h"
#include "engine/net/WebClient.h"
#include "engine/sdl/PictureCodec.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/WindowMessage.h"
#include "engine/store/DataFolder.h"
#include "engine/store/FolderLock.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRuntime.h"
#include "game/looks/StringTable.h"
#include "game/profile/UserProfileManager.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/SceneControllerTemplate.h"
#include "game/settings/SoundManager.h"
#include "game/settings/UserPrefs.h"
#include "game/shell/MenuBehavior.h"
#include "game/shell/SceneController.h"
#include "game/table/BoardManager.h"

namespace {
// The string-table row of the window message that refuses a second program.
constexpr const char* kAlreadyRunningKey = "already_running";
}  // namespace

bool GameApp::Prepare(const Options& options, ProgramServices::Screen screen) {
    std::string error;
    std::optional<std::filesystem::path> dir;
    if (options.dataDir)
        dir = *options.dataDir;
    if (!engine::DataFolder::Init(dir, &error)) {
        std::fprintf(stderr, "tonk: %s\n", error.c_str());
        return false;
    }
    // Before the store opens, so that what it finds (a damaged or read-only store) is reported.
    engine::Debug::SetEnabled(options.log);
    StoreReport::Start();
    bool heldElsewhere = false;
    if (!engine::FolderLock::Acquire(engine::DataFolder::Path(), &error, &heldElsewhere)) {
        std::fprintf(stderr, "tonk: %s\n", error.c_str());
        if (heldElsewhere && screen == ProgramServices::Screen::Window)
            TellRefusalInAWindow(options);
        return false;
    }
    engine::SettingsStore::Open(engine::DataFolder::File("settings.db"), nullptr);
    ProgramServices::Install(screen);
    if (options.language)
        UserPrefs::Language(*options.language);
    uint64_t seed = options.seed
                        ? *options.seed
                        : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    engine::Random::InitState(seed);
    art::ArtLibrary::RegisterAll();
    RegisterScenes();
    ChooseTable(options);
    return true;
}

void GameApp::TellRefusalInAWindow(const Options& options) {
    std::string language = options.language.value_or("");
    if (language.empty())
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
                const std::string locale = value;
                language = locale.starts_with("hi")   ? "Hindi"
                           : locale.starts_with("gu") ? "Gujarati"
                                                      : "English";
                break;
            }
    std::string text = "The game is already running.";
    for (const LocalizationData& row : StringTable::Default())
        if (row.Key == kAlreadyRunningKey) {
            text = language == "Hindi" ? row.ValueH : language == "Gujarati" ? row.ValueG : row.ValueE;
            break;
        }
    std::string error;
    if (!engine::WindowMessage::ShowError("Tonk", text, &error))
        std::fprintf(stderr, "tonk: no message box could be shown: %s\n", error.c_str());
}

void GameApp::ChooseTable(const Options& options) {
    UserProfileManager::WriteFirstLaunchValues();
    SceneController::keepDebugLog = options.log;
    if (options.quickStart) {
        // Left for the menu to pick up. --boot accepts nothing below 1, so a boot of 0 can stand
        // for "not given".
        MenuBehavior::QuickStart start;
        start.mode = options.noKnock ? Enums::GameMode::NoKnock : Enums::GameMode::Knock;
        start.players = options.players;
        start.boot = options.boot.value_or(0);
        MenuBehavior::pendingQuickStart = start;
    }
}

void GameApp::RegisterScenes() {
    DemoScene::Register();
    ProfileDemoScene::Register();
    RewardsDemoScene::Register();
    GameScene::Register();
    MainMenuScene::Register();
}

// Needs RegisterScenes to have run. The name is checked before the controller is made, so an
// unknown --scene fails with nothing built.
bool GameApp::StartFirstScene(const Options& options) {
    std::string first = FirstScene(options);
    if (!engine::SceneManager::IsRegistered(first)) {
        std::fprintf(stderr, "tonk: no scene called '%s'\n", first.c_str());
        return false;
    }
    // The controller comes with the first scene and stays for the whole run.
    SceneControllerTemplate::Ensure();
    // Built now rather than at the end of the first frame, so the first frame already shows it.
    engine::SceneManager::LoadScene(first);
    engine::SceneManager::ProcessPendingLoad();
    return true;
}

// --scene wins even when --demo is also given, and its name is returned unchecked; StartFirstScene
// does the checking.
std::string GameApp::FirstScene(const Options& options) {
    if (options.scene)
        return *options.scene;
    if (!options.demo && engine::SceneManager::IsRegistered(kFirstScene))
        return kFirstScene;
    return DemoScene::kHand;
}

void GameApp::KeepPictures() {
    // A game in a window on a display paints its first screen from the pictures an earlier start
    // painted; tests, screenshots and the simulator paint every picture themselves.
    if (!engine::SdlBackend::onDisplay())
        return;
    std::optional<std::string> build = engine::PictureCache::ThisBuild(TONK_VERSION);
    std::optional<std::filesystem::path> folder =
        engine::PictureCache::FolderFor(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"), "tonk");
    if (build && folder)
        engine::PictureCache::Open(*folder, *build, kKeptPictureBytes);
}

void GameApp::Finish() {
    engine::PictureCache::Close();
    engine::Engine::Reset();
    // A clean exit keeps a copy of the store as it is now; a store later found damaged is
    // restored from it.
    if (engine::SettingsStore::IsOpen())
        engine::SettingsStore::Instance().Backup();
    engine::SettingsStore::Close();
    engine::FolderLock::Release();
}

int GameApp::RunWindow(const Options& options) {
    // The terminal closing ends the game as an interrupt or a termination does: at the end of the
    // frame, with the store's copy a clean exit keeps.
    StopSignals stopSignals;
#ifdef __GLIBC__
    // Pictures and textures (a card is 60 KB, a background 3.6 MB) come and go all session long.
    // Left to itself, glibc raises the size it maps on its own to the largest block freed, and
    // every smaller one then lands in the heap, whose holes it never hands back: a window played
    // for an hour grew by tens of MB. With the bound fixed, each such block is mapped on its own
    // and is gone from the process the moment it is freed.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    // Every thread that allocates (the picture painters, the sound maker, the file reader) would
    // otherwise get an arena of its own, kept for the rest of the run with what it last held: about
    // 1 MB at the menu. They allocate little besides the pictures, which are mapped on their own.
    mallopt(M_ARENA_MAX, 1);
#endif
    if (!Prepare(options, ProgramServices::Screen::Window))
        return 1;
    std::string error;
    engine::SdlWindow::Settings window;
    window.width = options.width;
    window.height = options.height;
    window.fullScreen = options.fullscreen;
    // Desktops scale the window's icon down from whatever it is given; 64 pixels looks sharp in a
    // task bar and costs little to paint.
    window.icon = art::AppIconPainter::Paint(64);
    window.needsDisplay = true;
    if (!engine::SdlBackend::Install(window, &error)) {
        if (error == engine::SdlBackend::kNoDisplay)
            error.append(" (set DISPLAY, or use --screenshot or --simulate)");
        std::fprintf(stderr, "tonk: %s\n", error.c_str());
        Finish();
        return 1;
    }
    KeepPictures();
    engine::UiRuntime::Install();
    if (!StartFirstScene(options)) {
        engine::UiRuntime::Uninstall();
        Finish();
        engine::SdlBackend::Uninstall();
        return 1;
    }

    long residentAtFirstFrame = 0;
    double cpuAtFirstFrame = 0;
    engine::SdlBackend::onFirstPresent = [&] {
        residentAtFirstFrame = RunStats::ResidentKilobytes();
        cpuAtFirstFrame = RunStats::CpuSeconds();
        // Said at once, so a measuring script can tell when the window first showed the game.
        if (options.stats)
            std::fprintf(stderr, "tonk stats: first frame presented\n");
    };
    bool sampled = false, toldTurn = false;
    auto nextCacheReport = RunStats::Clock::now();
    engine::FrameLoop::Run([&] {
        if (std::optional<bool> sound = engine::SdlBackend::soundOpen(); !sampled && sound) {
            sampled = true;
            // The sounds are made while the first screen is shown rather than before it, and only
            // where they can be heard: without a device they would be kept for nothing.
            if (*sound)
                engine::SoundClip::MakeInBackground(SoundManager::DefaultClips());
        }
        if (options.stats) {
            // The human's seat is the last one: its first turn is when the table waits for a player.
            if (!toldTurn && BoardManager::instance && BoardManager::currentTurn != 0 &&
                BoardManager::currentTurn == static_cast<int>(BoardManager::instance->Players.size())) {
                toldTurn = true;
                std::fprintf(stderr, "tonk stats: your turn\n");
            }
            if (auto now = RunStats::Clock::now(); now >= nextCacheReport) {
                nextCacheReport = now + std::chrono::seconds(10);
                std::string caches = engine::SdlBackend::CacheReport();
                if (engine::PictureCache::IsOpen())
                    caches.append(", ").append(engine::PictureCache::Report());
                std::fprintf(stderr, "tonk stats: caches: %s\n", caches.c_str());
            }
        }
        return StopSignals::received() == 0;
    });
    engine::SdlBackend::onFirstPresent = nullptr;
    if (options.stats)
        std::fprintf(
            stderr, "%s",
            RunStats::Report(engine::SdlBackend::firstPresent(), cpuAtFirstFrame, residentAtFirstFrame,
                             engine::Time::frameCount(), engine::SdlBackend::framesPresented())
                .c_str());
    engine::UiRuntime::Uninstall();
    Finish();
    engine::SdlBackend::Uninstall();
    return 0;
}

int GameApp::RunScreenshot(const Options& options) {
    if (!Prepare(options, ProgramServices::Screen::Headless))
        return 1;
    engine::HeadlessRuntime::Install();
    // A screenshot after so many frames shows what a local file gave, however busy the machine.
    engine::WebClient::SetFileReadWait(5000);
    if (!StartFirstScene(options)) {
        engine::HeadlessRuntime::Uninstall();
        Finish();
        return 1;
    }
    engine::ManualClock clock(15);
    clock.Step(options.frames);
    for (const Options::Action& action : options.actions) {
        if (action.back) {
            engine::EventSystem::QueueBackKey();
        } else if (action.key != 0) {
            engine::EventSystem::QueueKey(action.key);
        } else {
            engine::Vec2 at{static_cast<float>(action.x), 720.0f - static_cast<float>(action.y)};
            if (action.point) {
                engine::EventSystem::QueuePointerHover(at);
            } else {
                engine::EventSystem::QueuePointerDown(at);
                engine::EventSystem::QueuePointerUp(at);
            }
        }
        clock.Step(options.frames);
    }
    std::string error;
    auto before = std::chrono::steady_clock::now();
    bool ok = engine::Screenshot::Save(*options.screenshot, options.width, options.height, &error);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
    if (!ok)
        std::fprintf(stderr, "tonk: %s\n", error.c_str());
    else if (options.stats)
        std::fprintf(stderr, "tonk stats: screenshot drawn and written in %.1f ms, resident memory %.1f MB\n",
                     ms, RunStats::ResidentKilobytes() / 1024.0);
    engine::HeadlessRuntime::Uninstall();
    Finish();
    return ok ? 0 : 1;
}

// Needs no Prepare: no data folder, lock or store is touched.
int GameApp::WriteIcon(const std::string& path, int size) {
    std::vector<uint8_t> png = engine::PictureCodec::EncodePng(art::AppIconPainter::Paint(size));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The flush makes a write error that is still buffered show up here, before success is
    // returned.
    if (png.empty() ||
        !out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size())) ||
        !out.flush()) {
        std::fprintf(stderr, "tonk: cannot write the icon to %s\n", path.c_str());
        return 1;
    }
    return 0;
}
