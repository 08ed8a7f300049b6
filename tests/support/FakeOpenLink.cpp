/*
 * Installs the fake opener and hands the test a non-owning pointer to it.
 */
#include "tests/support/FakeOpenLink.h"

namespace engine {

FakeOpenLink* FakeOpenLink::Install() {
    auto fake = std::make_unique<FakeOpenLink>();
    FakeOpenLink* raw = fake.get();
    OpenLink::Install(std::move(fake));
    return raw;
}

}  // namespace engine
