#pragma once
#include <cstdint>
#include <set>
#include <string>

#include "engine/media/Picture.h"

// The more-games icons kept in the data folder, one PNG file per title (AppData::IconFileName), so
// that a later visit shows them without the network. They are written compressed by the backend's
// PNG encoder, the files together stay within kMaxBytes (an icon that would pass it is shown but not
// kept), and the icons of titles the list no longer names are removed.
class IconCache {
  public:
    static constexpr uintmax_t kMaxBytes = 5u << 20;

    // Whether a file name in the data folder is one of the icons ("app" ... ".png").
    static bool IsIconFile(const std::string& name);
    // The bytes of every icon file together.
    static uintmax_t Bytes();
    // Writes the picture as the icon file `name`. False, with *error, when there is no encoder, the
    // write fails, or the icon would take the cache past kMaxBytes (nothing is written then).
    static bool Write(const std::string& name, const engine::Picture& picture, std::string* error);
    // Removes every icon file whose name is not in keep; returns how many went.
    static int Prune(const std::set<std::string>& keep);
};
