// tonk-record-server: the player-record server the game's record client talks to (see
// RecordServer.h and the README). It serves until SIGINT or SIGTERM.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/record_server/RecordServer.h"

namespace {

const char* kUsage =
    "Usage: tonk-record-server [options]\n"
    "  --host ADDRESS   the address to listen on (default 127.0.0.1)\n"
    "  --port N         the port (default 8470; 0 takes any free port)\n"
    "  --base PATH      the base path of the three operations (default /tonk)\n"
    "  --db FILE        the SQLite database of the records (default records.db in\n"
    "                   $XDG_DATA_HOME/tonk-record-server, else ~/.local/share/tonk-record-server)\n"
    "  --max-body N     the largest request body accepted, in bytes (default 16384)\n"
    "  --help           show this help and exit\n";

// An XDG_DATA_HOME that is not absolute is passed over in favour of HOME, and with neither usable
// the path is relative to the working directory. For example XDG_DATA_HOME=data with HOME=/home/u
// gives /home/u/.local/share/tonk-record-server/records.db.
std::filesystem::path DefaultDatabase() {
    std::filesystem::path dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        dir = xdg;
    else if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        dir = std::filesystem::path(home) / ".local" / "share";
    else
        dir = ".";
    return dir / "tonk-record-server" / "records.db";
}

// Accepts the text only when strtol consumes it to the end, so "80x" fails. An empty text also
// leaves *end at the terminator, hence its own test. A value too big for long comes back clamped
// to LONG_MAX or LONG_MIN and then fails the callers' range checks. *out is written only on
// success.
bool Number(std::string_view text, long low, long high, long* out) {
    char* end = nullptr;
    std::string s(text);
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || v < low || v > high)
        return false;
    *out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    RecordServer::Settings settings;
    std::string database;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--help") {
            std::printf("%s", kUsage);
            return 0;
        }
        // Past --help every option takes a value, so a last argument standing alone is refused
        // before its name is looked at.
        if (i + 1 >= argc) {
            std::fprintf(stderr, "tonk-record-server: unknown option or missing value: %s\n%s", argv[i],
                         kUsage);
            return 2;
        }
        // This moves i on to the value, which is why the error message below finds the option at
        // argv[i - 1].
        std::string_view value = argv[++i];
        long n = 0;
        if (arg == "--host") {
            settings.host = std::string(value);
        } else if (arg == "--port" && Number(value, 0, 65535, &n)) {
            settings.port = static_cast<int>(n);
        } else if (arg == "--base" && (value.empty() || value.front() == '/')) {
            settings.basePath = std::string(value);
        } else if (arg == "--db") {
            database = std::string(value);
        } else if (arg == "--max-body" && Number(value, 64, 64l << 20, &n)) {
            settings.maxBodyBytes = static_cast<size_t>(n);
        } else {
            std::fprintf(stderr, "tonk-record-server: bad option %s %s\n%s", argv[i - 1], argv[i], kUsage);
            return 2;
        }
    }
    // "/tonk//" becomes "/tonk", and "/" becomes the empty base.
    while (!settings.basePath.empty() && settings.basePath.back() == '/')
        settings.basePath.pop_back();
    if (database.empty()) {
        std::filesystem::path file = DefaultDatabase();
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        database = file.string();
    }
    settings.database = database;

    // The signals are taken by this thread's sigwait, not delivered to the server's threads.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before Start because a new thread inherits its creator's signal mask, and because
    // sigwait needs its signals blocked. Left unblocked, SIGINT would end the process by its
    // default action without reaching Stop.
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
    std::printf("tonk-record-server: serving %s (records in %s)\n", server.Url().c_str(), database.c_str());
    // Output to a pipe or file is buffered, so without the flush this line could stay unseen for
    // as long as the main thread waits below.
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.Stop();
    std::printf("tonk-record-server: stopped\n");
    return 0;
}
