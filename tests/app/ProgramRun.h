#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace apptest {

// The built tonk program run as a child process, with its temporary folder ($TMPDIR) set to one the
// test owns, no standard input, and its standard output and error captured. Reading blocks on the
// child's output; nothing waits on a clock.
class ProgramRun {
  public:
    ProgramRun(const std::vector<std::string>& args, const std::filesystem::path& tempDir);
    // Kills the child if it still runs.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads the child's output until its standard error holds the fragment (true) or it closes both
    // streams (false).
    bool WaitForError(const std::string& fragment);
    void Signal(int signal);
    // Reads the rest of the output and waits for the child: its exit code, or 128 + the signal that
    // ended it.
    int Finish();

    const std::string& out() const { return out_; }
    const std::string& err() const { return err_; }

  private:
    // Reads what is ready on either stream; false once both are closed.
    bool ReadSome();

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
