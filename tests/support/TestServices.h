#pragma once

namespace testsupport {

// The tests' composition root for the platform services: what the engine's services are at the
// start of each test (HeadlessFixture) and benchmark. The desktop's own implementations, with a
// clipboard in memory and the house ad networks made from the service settings in force when first
// asked for; a test installs a fake over any of them.
class TestServices {
  public:
    static void Install();
};

}  // namespace testsupport
