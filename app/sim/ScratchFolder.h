#pragma once
#include <filesystem>
#include <string>

// The simulator's own data folder when it is given none: a new folder under the temporary folder
// ($TMPDIR, else /tmp) named tonk-simulate-<process id>-<random>, removed when the object goes, so
// on a normal exit, an error exit and after SIGINT, SIGTERM or SIGHUP (which stop the run, not the process).
// A simulator killed outright (SIGKILL) cannot clean up: the next one to start removes the folders
// of simulators that are no longer running.
class ScratchFolder {
  public:
    static constexpr const char* kPrefix = "tonk-simulate-";

    // Removes leftovers, then creates the folder; on failure ok() is false and error() says why.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    const std::string& error() const { return error_; }
    const std::filesystem::path& path() const { return path_; }

    // Removes the folders in tempDir that a simulator no longer running left behind; returns how
    // many it removed. Folders of running processes and every other name are left alone.
    static int RemoveLeftovers(const std::filesystem::path& tempDir);

  private:
    std::filesystem::path path_;
    std::string error_;
};
