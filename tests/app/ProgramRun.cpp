/*
 * Starts the program as a child with both output streams on pipes, gathers what it writes and
 * turns its end into one number. ReadSome is the single place that reads, and WaitForError and
 * Finish loop on it, so text from either stream is kept whichever one is awaited. Finish drains
 * both pipes before it reaps the child, since a child blocked on a full pipe would not exit. A
 * positive pid_ marks a child not yet reaped.
 */
#include "tests/app/ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;

namespace apptest {

ProgramRun::ProgramRun(const std::vector<std::string>& args, const std::filesystem::path& tempDir,
                       const std::vector<std::string>& unset) {
    // Everything the child needs is made before fork: after it, the child only duplicates and execs.
    std::vector<std::string> strings;
    strings.push_back(TONK_PROGRAM);
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings{"TMPDIR=" + tempDir.string()};
    auto dropped = [&](const char* entry) {
        if (std::strncmp(entry, "TMPDIR=", 7) == 0)
            return true;
        // The '=' must come right after the name, so unsetting DISPLAY drops DISPLAY=:0 but keeps
        // DISPLAY_X=1.
        for (const std::string& name : unset)
            if (std::strncmp(entry, name.c_str(), name.size()) == 0 && entry[name.size()] == '=')
                return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!dropped(*e))
            envStrings.push_back(*e);
    std::vector<char*> envp;
    for (std::string& s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);

    int outPipe[2], errPipe[2];
    // Close-on-exec keeps the original pipe ends out of the program; the copies dup2 makes on 1
    // and 2 lack the flag and stay open.
    if (::pipe2(outPipe, O_CLOEXEC) != 0)
        return;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]);
        ::close(outPipe[1]);
        return;
    }
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(devNull, 0);
        ::dup2(outPipe[1], 1);
        ::dup2(errPipe[1], 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(devNull);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
    if (pid_ < 0) {
        ::close(outFd_);
        ::close(errFd_);
        outFd_ = errFd_ = -1;
    }
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Finish();
    }
}

bool ProgramRun::ReadSome() {
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    if (outFd_ < 0 && errFd_ < 0)
        return false;
    int wait = -1;
    if (deadline_) {
        // Rounded up, so 0.4 ms left waits 1 ms instead of spinning on a zero timeout. Past the
        // limit, wait stays -1 and reading goes on until the streams close.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(*deadline_ - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            Signal(SIGKILL);
            deadline_.reset();
        } else {
            wait = static_cast<int>(left.count());
        }
    }
    const int ready = ::poll(fds, 2, wait);
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return true;
    std::string* sinks[2] = {&out_, &err_};
    int* ends[2] = {&outFd_, &errFd_};
    for (int i = 0; i < 2; ++i) {
        // A closed stream has descriptor -1, which poll skips. A hang-up also sets revents, and
        // once the pipe is empty the read returns 0 and closes this end.
        if (*ends[i] < 0 || fds[i].revents == 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(*ends[i], buffer, sizeof buffer);
        if (n > 0) {
            sinks[i]->append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            ::close(*ends[i]);
            *ends[i] = -1;
        }
    }
    return outFd_ >= 0 || errFd_ >= 0;
}

bool ProgramRun::WaitForError(const std::string& fragment) {
    // The whole text is searched each time, so a fragment split over two reads is still found.
    while (err_.find(fragment) == std::string::npos)
        if (!ReadSome())
            return err_.find(fragment) != std::string::npos;
    return true;
}

void ProgramRun::Signal(int signal) {
    if (pid_ > 0)
        ::kill(pid_, signal);
}

void ProgramRun::KillAfter(std::chrono::seconds limit) {
    deadline_ = std::chrono::steady_clock::now() + limit;
}

int ProgramRun::Finish() {
    while (ReadSome()) {
    }
    if (pid_ <= 0)
        return -1;
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // From here a second Finish returns -1, and the destructor sends no signal to a number the
    // system may have given to another process.
    pid_ = -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    // A child ended by SIGKILL (9) gives 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

int RunProgram(const std::vector<std::string>& args, const std::filesystem::path& tempDir, std::string* out,
               std::string* err) {
    ProgramRun run(args, tempDir);
    const int code = run.Finish();
    if (out)
        *out = run.out();
    if (err)
        *err = run.err();
    return code;
}

}  // namespace apptest
