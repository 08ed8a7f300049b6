#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace recordtest {

// The built tonk-record-server run as a child process with the environment given (nothing of the
// test's own), its output captured.
class ServerProcess {
  public:
    ServerProcess(const std::vector<std::string>& args, const std::vector<std::string>& env);
    // Kills the child if it still runs.
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Reads its output until it says where it serves: the port, or 0 when it ended first.
    int WaitForPort();
    void Signal(int signal);
    // Waits up to `most` for the child to end: its exit code (128 + a signal), or -1 if it still runs.
    int WaitForExit(std::chrono::milliseconds most);

    const std::string& output() const { return output_; }

  private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    std::string output_;
};

}  // namespace recordtest
