#pragma once
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace apptest {

// The built tonk program run as a child process, with its temporary folder ($TMPDIR) set to one the
// test owns, no standard input, and its standard output and error captured. Reading blocks on the
// child's output; nothing waits on a clock unless a limit is set.
class ProgramRun {
  public:
    // The child's environment is this process's, without the variables named in unset.
    ProgramRun(const std::vector<std::string>& args, const std::filesystem::path& tempDir,
               const std::vector<std::string>& unset = {});
    // Kills the child if it still runs.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads the child's output until its standard error holds the fragment (true) or it closes both
    // streams (false).
    bool WaitForError(const std::string& fragment);
    void Signal(int signal);
    // A safety net for a test whose program might run for ever: reading gives up and the child is
    // killed (SIGKILL) once this much wall-clock time has passed from now.
    void KillAfter(std::chrono::seconds limit);
    // Reads the rest of the output and waits for the child: its exit code, or 128 + the signal that
    // ended it.
    int Finish();

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

  private:
    // Reads what is ready on either stream; false once both are closed.
    bool ReadSome();

    std::optional<std::chrono::steady_clock::time_point> deadline_;
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string out_;
    std::string err_;
};

// Runs the program to its end; the exit code as Finish gives it.
int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& tempDir, std::string* out,
               std::string* err);

}  // namespace apptest
