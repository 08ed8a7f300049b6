/*
 * Sets up and takes down the engine's global state around a test. SetUp resets the engine before
 * it installs services, log capture, store and runtime; TearDown resets it again while store and
 * runtime are still in place, then removes them and the data folder.
 */
#include "tests/support/HeadlessFixture.h"

#include <unistd.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/headless/HeadlessRuntime.h"
#include "engine/net/WebClient.h"
#include "engine/store/DataFolder.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/TestServices.h"

namespace testsupport {

void HeadlessFixture::SetUp() {
    engine::Engine::Reset();
    TestServices::Install();
    engine::Random::InitState(seed);
    engine::Application::targetFrameRate = 15;
    logLines.clear();
    engine::Debug::SetEnabled(true);
    engine::Debug::SetSink(
        [this](engine::Debug::Level, const std::string& line) { logLines.push_back(line); });

    // The process id and the fixture's address keep test processes that run side by side in
    // separate folders.
    auto base = std::filesystem::temp_directory_path() / ("tonk-test-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(base);
    dataDir = base;
    std::string error;
    ASSERT_TRUE(engine::DataFolder::Init(dataDir, &error)) << error;
    // A failed ASSERT returns from SetUp at once; gtest then skips the test body but still calls
    // TearDown.
    ASSERT_TRUE(engine::SettingsStore::Open(engine::DataFolder::File("settings.db"), &error)) << error;
    engine::HeadlessRuntime::Install();
    // A local file answers in the frame after it was asked for, however busy the machine.
    engine::WebClient::SetFileReadWait(5000);
}

void HeadlessFixture::TearDown() {
    engine::Engine::Reset();
    engine::HeadlessRuntime::Uninstall();
    engine::SettingsStore::Close();
    // The sink captures this, so it must go before the fixture is destroyed.
    engine::Debug::SetSink({});
    engine::Debug::SetEnabled(false);
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
}

bool HeadlessFixture::Logged(const std::string& line) const {
    return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
}

// Counts lines, not occurrences: "a a" adds one for the fragment "a".
int HeadlessFixture::LogCount(const std::string& fragment) const {
    return static_cast<int>(std::count_if(logLines.begin(), logLines.end(), [&](const std::string& l) {
        return l.find(fragment) != std::string::npos;
    }));
}

}  // namespace testsupport
