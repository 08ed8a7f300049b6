#pragma once
#include <string>

namespace testsupport {

// Makes the settings store's file refuse every write of one key, as a full disk would, through an
// SQLite trigger on a connection of its own; Allow() lifts it again.
class RefusedWrites {
  public:
    static void Refuse(const std::string& key);
    static void Allow();
};

}  // namespace testsupport
