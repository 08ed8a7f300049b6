/*
 * Gives the desktop services a newly made memory clipboard each time it is called.
 */
#include "tests/support/TestServices.h"

#include <memory>

#include "engine/services/DesktopServices.h"
#include "engine/services/MemoryClipboard.h"

namespace testsupport {

void TestServices::Install() {
    engine::DesktopServices::Install(std::make_unique<engine::MemoryClipboard>());
}

}  // namespace testsupport
