/*
 * Starts real programs from a headless game and checks what comes back: the output, the exit
 * status, and the refusal when a program is missing. The callback given to Run fills locals of the
 * test, so a test steps frames until no child is running before it reads them. The last test
 * installs a fake link opener and checks which addresses get through to it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/services/ChildProcess.h"
#include "engine/services/OpenLink.h"
#include "tests/support/FakeOpenLink.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class ChildProcessTest : public testsupport::HeadlessFixture {
  protected:
    // Steps frames until no child runs (the children here end at once; bounded all the same).
    void StepUntilReaped() {
        for (int i = 0; i < 5000 && ChildProcess::running() > 0; ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a real process, not game time
        }
    }
};

TEST_F(ChildProcessTest, ArgumentsReachTheProgramAsTheyAreWithNoShell) {
    int status = -1;
    std::string output;
    // A shell would split this at the semicolon and run the id command; printf with %s prints it
    // back unchanged and adds no line break, so the output must equal it exactly.
    const std::string tricky = "a b; echo injected $(id) `x` \"q\" 'r' | cat";
    ASSERT_TRUE(ChildProcess::Run({"printf", "%s", tricky}, [&](int s, const std::string& out) {
        status = s;
        output = out;
    }));
    StepUntilReaped();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, tricky);
}

TEST_F(ChildProcessTest, StatusOfAFailingOrMissingProgram) {
    // Starts at -1 so that a callback that never ran can't pass for the exit status 1.
    int status = -1;
    ASSERT_TRUE(ChildProcess::Run({"false"}, [&](int s, const std::string&) { status = s; }));
    StepUntilReaped();
    EXPECT_EQ(status, 1);
    std::string error;
    EXPECT_FALSE(ChildProcess::Run({"no-such-program-here"}, nullptr, &error));
    EXPECT_NE(error.find("no-such-program-here"), std::string::npos);
    EXPECT_TRUE(ChildProcess::OnPath("sh"));
    EXPECT_FALSE(ChildProcess::OnPath("no-such-program-here"));
}

TEST_F(ChildProcessTest, OnlyWebAndFileAddressesAreOpened) {
    FakeOpenLink* fake = FakeOpenLink::Install();
    EXPECT_TRUE(OpenLink::URL("https://example.org/details?id=a"));
    EXPECT_TRUE(OpenLink::URL("file:///tmp/a.html"));
    EXPECT_FALSE(OpenLink::URL("javascript:alert(1)"));
    EXPECT_FALSE(OpenLink::URL("--help"));
    EXPECT_FALSE(OpenLink::URL("http://a/\nb"));
    EXPECT_EQ(fake->opened,
              (std::vector<std::string>{"https://example.org/details?id=a", "file:///tmp/a.html"}));
}

}  // namespace
