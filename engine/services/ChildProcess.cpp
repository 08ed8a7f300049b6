/*
 * Starts helper programs with posix_spawnp and follows them to their end from the frame loop. Run
 * gives the child a pipe as its standard output and puts it in a function-static list; Poll,
 * hooked into the Input phase by the first successful start, drains the pipes, reaps the children
 * that have exited and then runs their callbacks. Nothing locks the list, so Run, Poll and running
 * must stay on one thread.
 */
#include "engine/services/ChildProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "engine/core/Engine.h"

extern char** environ;

namespace engine {
namespace {

struct Child {
    pid_t pid = -1;
    int out = -1;  // read end of the child's standard output
    std::string output;
    ChildProcess::Done done;
    // Stays 127 when waitpid fails and there is no status to decode.
    int status = 127;
};

struct Children {
    std::vector<Child> list;
    bool hooked = false;
};

Children& All() {
    static Children children;
    return children;
}

// Takes what the child has written so far, without waiting.
void Drain(Child& c) {
    if (c.out < 0)
        return;
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(c.out, buffer, sizeof buffer);
        if (n > 0) {
            // Past the limit the bytes are still read but dropped, because a child facing a full
            // pipe would block and not exit. With 65000 bytes kept, room is 536, so a read of 4096
            // adds only 536.
            const size_t room =
                ChildProcess::kMaxOutputBytes - std::min(c.output.size(), ChildProcess::kMaxOutputBytes);
            c.output.append(buffer, std::min(static_cast<size_t>(n), room));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0) {  // the child closed it
            ::close(c.out);
            c.out = -1;
        }
        return;  // EAGAIN: nothing more for now
    }
}

}  // namespace

bool ChildProcess::Run(const std::vector<std::string>& argv, Done done, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    if (argv.empty() || argv[0].empty())
        return fail("no program to run");
    int pipe[2] = {-1, -1};
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return fail(std::string("cannot make a pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent's copy of the write end goes as well, whether or not the spawn worked: while it
    // is open, read can't report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (rc != 0) {
        ::close(pipe[0]);
        return fail("cannot run " + argv[0] + ": " + std::strerror(rc));
    }
    ::fcntl(pipe[0], F_SETFL, ::fcntl(pipe[0], F_GETFL) | O_NONBLOCK);
    Children& all = All();
    if (!all.hooked) {
        Engine::AddHook(Engine::Phase::Input, &ChildProcess::Poll);
        all.hooked = true;
    }
    all.list.push_back(Child{pid, pipe[0], {}, std::move(done), 127});
    return true;
}

void ChildProcess::Poll() {
    Children& all = All();
    if (all.list.empty())
        return;
    std::vector<Child> finished;
    for (size_t i = 0; i < all.list.size();) {
        Child& c = all.list[i];
        Drain(c);
        int status = 0;
        const pid_t r = ::waitpid(c.pid, &status, WNOHANG);
        if (r == 0) {
            ++i;
            continue;
        }
        // The child may have written between the first drain and its exit, so the rest is taken
        // before the pipe is closed.
        Drain(c);
        if (c.out >= 0)
            ::close(c.out);
        // An exit with 3 gives 3; death by signal 9 gives 128 + 9 = 137.
        if (r == c.pid)
            c.status = WIFEXITED(status)     ? WEXITSTATUS(status)
                       : WIFSIGNALED(status) ? 128 + WTERMSIG(status)
                                             : 127;
        c.out = -1;
        finished.push_back(std::move(c));
        // The next child moves down to index i, so i stays as it is.
        all.list.erase(all.list.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // After the walk: a callback may start another child.
    for (Child& c : finished)
        if (c.done)
            c.done(c.status, c.output);
}

size_t ChildProcess::running() {
    return All().list.size();
}

bool ChildProcess::OnPath(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos)
        return false;
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/local/bin:/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty())
            continue;
        const std::string file = dir + "/" + name;
        // Directories usually carry the execute bit too, so access alone would accept one.
        if (::access(file.c_str(), X_OK) == 0 && !std::filesystem::is_directory(file))
            return true;
    }
    return false;
}

}  // namespace engine
