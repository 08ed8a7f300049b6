#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/media/Picture.h"

namespace engine {

// Keeps painted pictures on disk from one start of the program to the next, so that a start
// paints only what it has never painted: the first screen's background and buttons cost more CPU
// than everything else before the first frame. A picture is kept under its sprite key and the
// build of the program that painted it (another build never reads it), in a file that says its
// size and sum; a file that is not whole, not that size or not that sum is painted anew. The
// folder is held to a size: the oldest files go first. Only painters that give the same picture in
// every run are kept (SpriteRegistry's kinds registered so), and only while a program opened the
// cache (the game in a window); everything else paints as before. Safe from the painting threads.
class PictureCache {
  public:
    // Starts keeping pictures in folder (made when missing) for the build named by build; the
    // folder is trimmed to maxBytes first. False (and nothing kept) when the folder cannot be made.
    static bool Open(const std::filesystem::path& folder, const std::string& build, uint64_t maxBytes);
    static void Close();
    static bool IsOpen();

    // The picture kept under key at that size, when there is one and it is whole.
    static std::optional<Picture> Load(const std::string& key, int width, int height);
    // Whether a picture is kept under key (whole or not: Load tells).
    static bool Holds(const std::string& key);
    // The same, read straight into width x height words at pixels (a texture's own memory); false
    // when there is none or it is not whole, and what pixels then holds is undefined.
    static bool LoadInto(const std::string& key, int width, int height, uint32_t* pixels);
    // Keeps a picture under key, making room for it, oldest first, when the folder is full.
    static void Store(const std::string& key, const Picture& picture);
    // The same for width x height words at pixels, in whatever order of channels the caller keeps.
    static void Store(const std::string& key, const uint32_t* pixels, int width, int height);

    // What the cache did since the program started: pictures read whole, asked for and not found
    // (or found damaged), written, and files let go to keep the folder to its size.
    struct Counts {
        uint64_t read = 0, missed = 0, written = 0, letGo = 0;
    };
    static Counts counts();
    // The counts as a line for a report: "picture files read 12, missed 0, written 0, let go 0".
    static std::string Report();

    // Where a program keeps its pictures: $XDG_CACHE_HOME/name/pictures, or under ~/.cache; none
    // without either.
    static std::optional<std::filesystem::path> FolderFor(const char* cacheHome, const char* home,
                                                          const std::string& name);
    // What tells this build of the running program from another: the version given, its file's size
    // and time. None when the program's file cannot be told (nothing is then kept).
    static std::optional<std::string> ThisBuild(const std::string& version);
};

}  // namespace engine
