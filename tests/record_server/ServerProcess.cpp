/*
 * Runs a program as a child through fork and execve, with its stdout and stderr merged into one
 * pipe whose read end stays here. WaitForPort and WaitForExit both drain that pipe into output_,
 * so the text gathers in one place whichever is called. A pid_ above 0 means a child not yet
 * reaped; after that, signals and waits do nothing.
 */
#include "tests/record_server/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

namespace recordtest {

ServerProcess::ServerProcess(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    std::vector<std::string> strings{TONK_RECORD_SERVER};
    strings.insert(strings.end(), args.begin(), args.end());
    // These pointers aim into `strings`, which must not change from here until execve has run.
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = env;
    std::vector<char*> envp;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    int out[2];
    // The copies dup2 makes lose the close-on-exec flag, so the child keeps just descriptors 0 to
    // 2 of these.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return;
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(devNull, 0);
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(devNull);
    ::close(out[1]);
    outFd_ = out[0];
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        WaitForExit(std::chrono::seconds(10));
    }
    if (outFd_ >= 0)
        ::close(outFd_);
}

int ServerProcess::WaitForPort() {
    const std::string mark = "serving http://";
    for (;;) {
        size_t at = output_.find(mark);
        if (at != std::string::npos) {
            size_t colon = output_.find(':', at + mark.size());
            size_t slash = output_.find('/', colon);
            if (colon != std::string::npos && slash != std::string::npos)
                return std::atoi(output_.substr(colon + 1, slash - colon - 1).c_str());
        }
        char buffer[1024];
        ssize_t n = outFd_ < 0 ? 0 : ::read(outFd_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        output_.append(buffer, static_cast<size_t>(n));
    }
}

void ServerProcess::Signal(int signal) {
    if (pid_ > 0)
        ::kill(pid_, signal);
}

int ServerProcess::WaitForExit(std::chrono::milliseconds most) {
    if (pid_ <= 0)
        return -1;
    const auto until = std::chrono::steady_clock::now() + most;
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // Forgotten once reaped, because the system may give the same pid to another process.
            pid_ = -1;
            // What it said last.
            char buffer[1024];
            ssize_t n;
            while (outFd_ >= 0 && (n = ::read(outFd_, buffer, sizeof buffer)) > 0)
                output_.append(buffer, static_cast<size_t>(n));
            // A child ended by SIGKILL (9) gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= until)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace recordtest
