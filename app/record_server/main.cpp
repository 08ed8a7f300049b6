// tonk-record-server: the player-record server the game's record client talks to (see
// RecordServer.h, the README and its manual page). It serves until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/CommandLine.h"
#include "app/record_server/RecordServer.h"
#include "app/record_server/RecordStore.h"

#ifndef TONK_VERSION
// Stands in when the build defines no version, so that --version still has something to print.
#define TONK_VERSION "unknown"
#endif

namespace {

// This is plain text: the defaults and limits it names are not read from the settings or from the
// checks in main, so a change to one needs the same change here.
const char* kUsage =
    "Usage: tonk-record-server [options]    (a value follows its option, or an equals sign: --port=0)\n"
    "  --host ADDRESS     the address to listen on (default 127.0.0.1)\n"
    "  --port N           the port (default 8470; 0 takes any free port)\n"
    "  --base PATH        the base path of the three operations (default /tonk)\n"
    "  --db FILE|URL      the records: an SQLite file, or a postgresql:// address (default\n"
    "                     records.db in $XDG_DATA_HOME/tonk-record-server, else in\n"
    "                     ~/.local/share/tonk-record-server)\n"
    "  --pg CONNINFO      the records in PostgreSQL, named by a libpq connection string\n"
    "  --connections N    database connections this server holds (default 8)\n"
    "  --workers N        connections served at once; more wait their turn (default 128)\n"
    "  --active N         of those, how many work at once, in turn; the others are waiting on\n"
    "                     their clients (default 16)\n"
    "  --deadline S       seconds a request has to arrive whole (default 10)\n"
    "  --max-body N       the largest request body accepted, in bytes (default 16384)\n"
    "  --version          show the version and exit\n"
    "  --help             show this help and exit\n";

// The default database file, its folder made (owner only); empty with *error when there is no
// home to put it in: the server never falls back to the folder it happens to run in.
std::string DefaultDatabase(std::string* error) {
    std::filesystem::path dir;
    // A relative XDG_DATA_HOME is passed over and HOME is tried next. With HOME=/home/u and no
    // XDG_DATA_HOME the result is /home/u/.local/share/tonk-record-server/records.db.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        dir = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        dir = std::filesystem::path(home) / ".local" / "share";
    else {
        *error =
            "no database named and no home folder (HOME) to keep one in: give --db FILE or --pg CONNINFO";
        return "";
    }
    dir /= "tonk-record-server";
    std::error_code ec;
    // A folder that already exists is no error here, and the chmod then narrows its mode as well.
    std::filesystem::create_directories(dir, ec);
    // The records hold names and e-mail addresses: the folder is for its owner alone.
    if (ec || ::chmod(dir.c_str(), 0700) != 0) {
        *error = std::string("cannot make the database folder ") + dir.string() +
                 (ec ? std::string(": ") + ec.message() : std::string());
        return "";
    }
    // Files an earlier version left open to all are closed to them too.
    for (const char* name : {"records.db", "records.db-wal", "records.db-shm"})
        if (std::filesystem::exists(dir / name, ec))
            ::chmod((dir / name).c_str(), 0600);
    return (dir / "records.db").string();
}

// Reads a whole decimal number within low and high, both included; *out is left untouched on a
// refusal.
bool Number(std::string_view text, long low, long high, long* out) {
    char* end = nullptr;
    std::string s(text);
    long v = std::strtol(s.c_str(), &end, 10);
    // The empty text is tested by itself, as strtol would read it as 0 with nothing left over, a
    // valid port. For "80x" the end stops at the x. A number too large for long comes back as the
    // largest or smallest long, which the limits used here refuse.
    if (s.empty() || *end != '\0' || v < low || v > high)
        return false;
    *out = v;
    return true;
}

}  // namespace

// Turns the command line into settings, then opens and starts the server, waits for a signal and
// stops it. The exit status is 0 after help, version or a normal stop, 1 when the server cannot be
// brought up and 2 for a bad command line.
int main(int argc, char** argv) {
    RecordServer::Settings settings;
    std::string database;
    bool postgres = false;
    bool help = false, version = false;
    static const std::vector<CommandLine::Option> kOptions = {
        {"help", false, 'h'}, {"version"},      {"host", true},     {"port", true},
        {"base", true},       {"db", true},     {"pg", true},       {"connections", true},
        {"workers", true},    {"active", true}, {"deadline", true}, {"max-body", true},
    };
    // Takes one option into the settings or refuses it with a message. A name listed in kOptions
    // but given no branch here would reach the final true and have no effect.
    auto handle = [&](std::string_view name, std::string_view value, std::string* error) {
        long n = 0;
        // Returns false so that a branch can refuse in one statement. For port 70000 the text is:
        // --port needs a port from 0 to 65535, not '70000'.
        auto refuse = [&](const char* needs) {
            error->assign("--")
                .append(name)
                .append(" needs ")
                .append(needs)
                .append(", not '")
                .append(value)
                .append("'");
            return false;
        };
        if (name == "help") {
            help = true;
        } else if (name == "version") {
            version = true;
        } else if (name == "host") {
            settings.host = std::string(value);
        } else if (name == "port") {
            if (!Number(value, 0, 65535, &n))
                return refuse("a port from 0 to 65535");
            settings.port = static_cast<int>(n);
        } else if (name == "base") {
            // An empty base is allowed and puts the operations at the root.
            if (!value.empty() && value.front() != '/')
                return refuse("a path that starts with /");
            settings.basePath = std::string(value);
        } else if (name == "db" || name == "pg") {
            if (value.empty())
                return refuse(name == "db" ? "a file or a postgresql:// address" : "a connection string");
            database = std::string(value);
            // Both options set the same two variables, so the later one wins whole: --pg followed
            // by --db with a plain file leaves postgres false.
            postgres = name == "pg" || RecordStore::IsPostgres(database);
        } else if (name == "connections") {
            if (!Number(value, 1, 256, &n))
                return refuse("a count from 1 to 256");
            settings.connections = static_cast<int>(n);
        } else if (name == "workers") {
            if (!Number(value, 1, 4096, &n))
                return refuse("a count from 1 to 4096");
            settings.workers = static_cast<int>(n);
        } else if (name == "active") {
            if (!Number(value, 1, 4096, &n))
                return refuse("a count from 1 to 4096");
            settings.active = static_cast<int>(n);
        } else if (name == "deadline") {
            if (!Number(value, 1, 3600, &n))
                return refuse("seconds from 1 to 3600");
            settings.requestDeadline = std::chrono::seconds(n);
        } else if (name == "max-body") {
            // 64l << 20 is 67108864, the figure the message gives; keep the two in step.
            if (!Number(value, 64, 64l << 20, &n))
                return refuse("a size in bytes from 64 to 67108864");
            settings.maxBodyBytes = static_cast<size_t>(n);
        }
        return true;
    };
    if (std::string error; !CommandLine::Parse(argc, argv, kOptions, handle, &error)) {
        std::fprintf(stderr, "tonk-record-server: %s\n%s\n", error.c_str(),
                     CommandLine::TryHelp("tonk-record-server").c_str());
        return 2;
    }
    // Looked at only after the whole line has parsed, so a parse error comes before help, and help
    // before version.
    if (help) {
        std::printf("%s", kUsage);
        return 0;
    }
    if (version) {
        std::printf("tonk-record-server %s\n", TONK_VERSION);
        return 0;
    }
    // Trailing slashes go, so "/tonk/" becomes "/tonk" and "/" becomes the empty base.
    while (!settings.basePath.empty() && settings.basePath.back() == '/')
        settings.basePath.pop_back();
    // Empty means that neither --db nor --pg was given, since the handler refuses an empty value.
    // The default is worked out this late because doing so makes a folder, which help, version or
    // a mistyped option should not.
    if (database.empty()) {
        std::string error;
        database = DefaultDatabase(&error);
        if (database.empty()) {
            std::fprintf(stderr, "tonk-record-server: %s\n", error.c_str());
            return 1;
        }
    }
    settings.database = database;
    settings.postgres = postgres;

    // The signals are taken by this thread's sigwait, not delivered to the server's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before the server is made, because threads inherit the mask of the thread that
    // starts them. One started earlier could still take SIGINT's default action and end the
    // process without Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RecordServer server(settings);
    std::string error;
    if (!server.Open(&error)) {
        std::fprintf(stderr, "tonk-record-server: %s\n", error.c_str());
        return 1;
    }
    if (!server.Start()) {
        std::fprintf(stderr, "tonk-record-server: the server did not start\n");
        return 1;
    }
    // A PostgreSQL connection string may carry a password: it is not repeated.
    std::printf("tonk-record-server: serving %s (records in %s)\n", server.Url().c_str(),
                postgres ? "PostgreSQL" : database.c_str());
    // Output to a pipe or file is held in a buffer, and the wait below may last for days; without
    // the flush a supervisor would not see the line.
    std::fflush(stdout);
    int signal = 0;
    // A signal that came while the server was starting has stayed pending and ends this wait at
    // once.
    sigwait(&stopSignals, &signal);
    server.Stop();
    std::printf("tonk-record-server: stopped\n");
    return 0;
}
