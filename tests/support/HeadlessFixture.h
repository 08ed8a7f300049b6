#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/ManualClock.h"

namespace testsupport {

// Runs scenes headless: a manual clock at 15 frames per second, a seeded random source, a fresh
// temporary data folder and settings store, captured log lines, every static field back at its
// start value and the tests' services (TestServices). Each test starts from the state of a new
// process.
class HeadlessFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs n frames of the manual clock.
    void Step(int frames = 1) { clock.Step(frames); }
    // Runs frames until at least this much real time (which equals game time at scale 1) has passed.
    void StepSeconds(double seconds) { clock.StepSeconds(seconds); }
    template <class Pred>
    bool StepUntil(Pred condition, int maxFrames = 15 * 600) {
        return clock.StepUntil(condition, maxFrames);
    }
    // True when some captured log line equals the text exactly.
    bool Logged(const std::string& line) const;
    // Number of captured log lines that contain the fragment.
    int LogCount(const std::string& fragment) const;

    engine::ManualClock clock{15};
    std::vector<std::string> logLines;
    std::filesystem::path dataDir;
    uint64_t seed = 12345;
};

}  // namespace testsupport
