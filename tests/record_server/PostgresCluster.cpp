/*
 * Makes a throwaway PostgreSQL cluster and drives it by running initdb and pg_ctl as child
 * processes. Start finds the programs, makes the folder, runs initdb, appends the settings and
 * hands over to Restart, which starts the server; Kill takes it down and leaves it down until
 * Restart. Run builds its paths from bin_ and dir_, so Start must come first. running_ tells the
 * destructor whether there is a server to stop before the folder is removed.
 */
#include "tests/record_server/PostgresCluster.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace recordtest {

namespace fs = std::filesystem;

namespace {

// nobody and nogroup, as Debian numbers them.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

}  // namespace

fs::path PostgresCluster::FindPrograms() {
    std::error_code ec;
    // Debian keeps them out of the PATH, one folder per major version: the newest wins.
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb", ec) &&
            fs::exists(entry.path() / "bin" / "pg_ctl", ec))
            found.push_back(entry.path() / "bin");
    // Compared as numbers: of /usr/lib/postgresql/9/bin and /usr/lib/postgresql/15/bin the second
    // sorts last, where text order would put 9 last.
    std::sort(found.begin(), found.end(), [](const fs::path& a, const fs::path& b) {
        return std::atoi(a.parent_path().filename().c_str()) < std::atoi(b.parent_path().filename().c_str());
    });
    if (!found.empty())
        return found.back();
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ':'))
            if (!dir.empty() && ::access((fs::path(dir) / "initdb").c_str(), X_OK) == 0 &&
                ::access((fs::path(dir) / "pg_ctl").c_str(), X_OK) == 0)
                return fs::canonical(fs::path(dir) / "initdb", ec).parent_path();
    }
    return {};
}

PostgresCluster::~PostgresCluster() {
    if (running_) {
        std::string ignored;
        Run({"pg_ctl", "-D", (dir_ / "data").string(), "-m", "immediate", "-w", "stop"}, &ignored);
    }
    if (!dir_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

// The strings, argv and envp are built before fork: the calling process may have other threads, as
// when Kill is called under load, and the child may then make only async-signal-safe calls until
// execve.
bool PostgresCluster::Run(const std::vector<std::string>& args, std::string* error) const {
    std::vector<std::string> strings = args;
    strings[0] = (bin_ / args[0]).string();
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    const fs::path log = dir_ / "command.log";
    const std::string home = std::string("HOME=") + dir_.string();
    char* envp[] = {const_cast<char*>("PATH=/usr/bin:/bin"), const_cast<char*>("LC_ALL=C"),
                    const_cast<char*>(home.c_str()), nullptr};
    pid_t pid = ::fork();
    if (pid == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0 || devNull < 0 || ::dup2(devNull, 0) < 0 || ::dup2(fd, 1) < 0 || ::dup2(fd, 2) < 0)
            ::_exit(126);
        // The groups go first, since after setuid the process no longer has the right to change
        // them.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kNogroup) != 0 || ::setuid(kNobody) != 0))
            ::_exit(126);
        if (::chdir(dir_.c_str()) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp);
        ::_exit(127);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        *error = args[0] + " failed: " + text.str();
        return false;
    }
    return true;
}

bool PostgresCluster::Start(std::string* error) {
    bin_ = FindPrograms();
    if (bin_.empty()) {
        *error = "PostgreSQL's programs (initdb, pg_ctl) are not installed";
        return false;
    }
    // Short, as a Unix socket's path must be, and open to nobody.
    char pattern[] = "/tmp/tonk-pg-XXXXXX";
    if (!::mkdtemp(pattern)) {
        *error = "cannot make a temporary folder";
        return false;
    }
    dir_ = pattern;
    // mkdtemp made the folder with mode 0700 for root, so without this nobody could not even enter
    // it.
    if (::geteuid() == 0 && ::chown(dir_.c_str(), kNobody, kNogroup) != 0) {
        *error = "cannot give the temporary folder to nobody";
        return false;
    }
    const std::string data = (dir_ / "data").string();
    if (!Run({"initdb", "-D", data, "-U", "tonk", "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"},
             error))
        return false;
    {
        // The last value given for a setting wins, so appending overrides what initdb wrote. With
        // no TCP address the port only names the socket file in this folder, so clusters cannot
        // clash on 5432. Commits survive Kill even with fsync off, because the system goes on
        // running and keeps what the processes had written.
        std::ofstream conf(dir_ / "data" / "postgresql.conf", std::ios::app);
        conf << "\nlisten_addresses = ''\nunix_socket_directories = '" << dir_.string()
             << "'\nport = 5432\nfsync = off\nmax_connections = 100\n";
    }
    return Restart(error);
}

// An immediate stop skips the shutdown checkpoint, so the next start has to recover from the
// write-ahead log.
bool PostgresCluster::Kill(std::string* error) {
    running_ = false;
    return Run({"pg_ctl", "-D", (dir_ / "data").string(), "-m", "immediate", "-w", "stop"}, error);
}

bool PostgresCluster::Restart(std::string* error) {
    running_ = Run({"pg_ctl", "-D", (dir_ / "data").string(), "-l", (dir_ / "server.log").string(), "-w",
                    "-t", "60", "start"},
                   error);
    return running_;
}

// libpq takes a host that begins with a slash as the folder of a Unix socket.
std::string PostgresCluster::conninfo() const {
    return std::string("host=") + dir_.string() + " port=5432 user=tonk dbname=postgres";
}

}  // namespace recordtest
