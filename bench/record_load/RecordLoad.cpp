// record_load: the record server under load from outside. Starts K servers on one database, runs
// N clients over loopback for S seconds (each request a connection of its own, as the game's client
// makes them; the clients take the servers in turn, as a load balancer would), then stops the
// servers with SIGTERM, starts one again on the same database and checks that every write a client
// was told was done is there. Prints one row: requests a second, p50 and p99 latency, errors, and
// acknowledged writes lost. Run by scripts/record-load.
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Filled by Parse. The server program and database have no default and must be given; the other
// fields keep the values here when their flag is absent.
struct Options {
    std::string server;
    std::string db;
    std::vector<std::string> serverArgs;
    std::string label = "server";
    int servers = 1;
    int clients = 200;
    double seconds = 20;
};

// One server process, its output read until it says its port.
struct Server {
    pid_t pid = -1;
    // Stays 0 when the pipe fails or no address is read from the output, which is how main tells a
    // failed start.
    int port = 0;
};

// Forks the program with its standard output on a pipe and blocks until it prints its address or
// the output ends. It passes port 0 and reads the real port back, so several servers can run side
// by side.
Server StartServer(const Options& o) {
    std::vector<std::string> args{o.server, "--port", "0", "--db", o.db};
    args.insert(args.end(), o.serverArgs.begin(), o.serverArgs.end());
    // These pointers lead into the strings of args, so args must not change from here until the
    // exec. The list is built before the fork, leaving the child only descriptor calls and execv.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0)
        return {};
    Server s;
    s.pid = ::fork();
    if (s.pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // A read may end in the middle of the address, so the pieces are gathered until "/tonk" shows
    // up behind the port. The parent has closed its own write end, so a child that exits without
    // printing ends the loop instead of blocking it.
    std::string text;
    char buffer[512];
    ssize_t n;
    while (text.find("/tonk") == std::string::npos && (n = ::read(out[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    size_t at = text.find("127.0.0.1:");
    if (at != std::string::npos)
        s.port = std::atoi(text.c_str() + at + 10);
    return s;
}

// SIGTERM, then the wait: how long it took (or -1 when it had to be killed after 30 s).
double StopServer(Server& s) {
    const Clock::time_point start = Clock::now();
    ::kill(s.pid, SIGTERM);
    for (;;) {
        int status;
        // WNOHANG keeps the wait from blocking so the 30 s limit can be checked; a successful call
        // also reaps the child. The 2 ms sleep between polls bounds how finely the time is
        // measured.
        if (::waitpid(s.pid, &status, WNOHANG) == s.pid)
            return std::chrono::duration<double>(Clock::now() - start).count();
        if (Clock::now() - start > std::chrono::seconds(30)) {
            ::kill(s.pid, SIGKILL);
            ::waitpid(s.pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Values are spliced in without JSON escaping, which holds because ids and names made here contain
// just letters, digits and hyphens, such as "c3-0" and "v4".
std::string RecordBody(const std::string& id, const std::string& name) {
    std::string body = R"({"GAME":"Zarvel","NAME":")";
    body.append(name).append(R"(","FBID":")").append(id).append(R"(","EMAIL":"load@example.org"})");
    return body;
}

std::string FetchBody(const std::string& id) {
    std::string body = R"({"FBID":")";
    return body.append(id).append("\"}");
}

// What one client did and was told.
struct ClientResult {
    // One entry per request, failed ones included, so its size is also the request count.
    std::vector<float> latencyMs;
    long errors = 0;
    std::string firstError;
    // Player id to the name it was last told it had written.
    std::map<std::string, std::string> acked;
};

// The body of one client thread. It alone writes to r until main has joined it, and it only reads
// servers, so no lock is needed.
void RunClient(int index, const std::vector<Server>& servers, Clock::time_point until, ClientResult* r) {
    // The seed depends only on the index, so a client draws the same random numbers in each run
    // while different clients draw different ones: client 2 gets 15839.
    std::mt19937 random(static_cast<unsigned>(index) * 7919u + 1u);
    std::vector<std::string> mine;
    // Starting at the index spreads the clients out: with two servers, client 3 begins at server
    // 1, then goes to 0, then 1.
    size_t turn = static_cast<size_t>(index);
    long sequence = 0;
    auto error = [&](const std::string& what) {
        if (r->errors++ == 0)
            r->firstError = what;
    };
    while (Clock::now() < until) {
        const Server& s = servers[turn++ % servers.size()];
        // A mix of one add, two updates and three fetches in six (a new player first of all).
        const int pick = mine.empty() ? 0 : static_cast<int>(random() % 6);
        std::string path, body, id, name;
        if (pick == 0) {
            // The index keeps ids of different clients apart. The count grows only when an add is
            // acknowledged, so a failed add is tried again under the same id.
            id = "c" + std::to_string(index);
            id.append("-").append(std::to_string(mine.size()));
            name = "new";
            path = "/tonk/gameaddplayer";
            body = RecordBody(id, name);
        } else {
            // Only this client's own acknowledged players are touched, and its requests run one at
            // a time, so it knows which name a fetch should return.
            id = mine[random() % mine.size()];
            if (pick <= 2) {
                name = "v" + std::to_string(++sequence);
                path = "/tonk/gameupdateplayer";
                body = RecordBody(id, name);
            } else {
                path = "/tonk/gamegetplayer";
                body = FetchBody(id);
            }
        }
        httplib::Client client("127.0.0.1", s.port);
        client.set_connection_timeout(10, 0);
        client.set_read_timeout(10, 0);
        const Clock::time_point start = Clock::now();
        auto res = client.Post(path.c_str(), body, "application/json");
        // Taken before the reply is judged, so timeouts and refusals weigh on the percentiles too.
        // The span includes connecting, since the client object is new.
        r->latencyMs.push_back(std::chrono::duration<float, std::milli>(Clock::now() - start).count());
        if (!res) {
            error(std::string("no reply: ") + httplib::to_string(res.error()));
            continue;
        }
        if (res->status != 200) {
            error("status " + std::to_string(res->status));
            continue;
        }
        if (pick == 0) {
            if (res->body != "OK") {
                error("add: " + res->body);
                continue;
            }
            mine.push_back(id);
            r->acked[id] = name;
        } else if (pick <= 2) {
            if (res->body != "Updated") {
                error("update: " + res->body);
                continue;
            }
            r->acked[id] = name;
        } else {
            // Read after write, whichever server wrote it.
            std::string expected = R"([{"GAME":"Zarvel","NAME":")";
            expected.append(r->acked[id])
                .append(R"(","FBID":")")
                .append(id)
                .append(R"(","EMAIL":"load@example.org"}])");
            // The comparison is byte for byte: key order and spacing in the reply matter, not just
            // the values.
            if (res->body != expected)
                error("fetch: " + res->body);
        }
    }
}

bool Parse(int argc, char** argv, Options* o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--server")
            o->server = value;
        else if (key == "--db")
            o->db = value;
        else if (key == "--servers")
            o->servers = std::max(1, std::atoi(value.c_str()));
        else if (key == "--clients")
            o->clients = std::max(1, std::atoi(value.c_str()));
        else if (key == "--seconds")
            o->seconds = std::max(0.5, std::atof(value.c_str()));
        else if (key == "--label")
            o->label = value;
        else if (key == "--server-arg")
            o->serverArgs.push_back(value);
        else
            return false;
    }
    // Flags come in pairs after the program name, so a valid argc is odd. A last flag without its
    // value makes it even; the loop skips that flag and this test rejects the line.
    return !o->server.empty() && !o->db.empty() && argc % 2 == 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, &o)) {
        std::fprintf(
            stderr,
            "usage: record_load --server PROGRAM --db DATABASE [--servers K] [--clients N] [--seconds S]\n"
            "                   [--label TEXT] [--server-arg ARG]...\n");
        return 2;
    }
    std::vector<Server> servers;
    for (int i = 0; i < o.servers; ++i) {
        servers.push_back(StartServer(o));
        if (servers.back().port <= 0) {
            std::fprintf(stderr, "record_load: the server did not start\n");
            return 1;
        }
    }
    // Sized once before the threads start, because each thread keeps a pointer to its own element
    // and growth would move them.
    std::vector<ClientResult> results(static_cast<size_t>(o.clients));
    std::vector<std::thread> threads;
    const Clock::time_point start = Clock::now();
    const Clock::time_point until =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    for (int c = 0; c < o.clients; ++c)
        threads.emplace_back(RunClient, c, std::cref(servers), until, &results[static_cast<size_t>(c)]);
    for (std::thread& t : threads)
        t.join();
    // Measured after the joins, since a request begun just before the deadline may finish well
    // past it; the rate is divided by this real time.
    const double took = std::chrono::duration<double>(Clock::now() - start).count();
    double slowestStop = 0;
    for (Server& s : servers)
        slowestStop = std::max(slowestStop, StopServer(s));

    // Every acknowledged write, read back from a server started afresh on the database.
    Server check = StartServer(o);
    long lost = 0, acked = 0;
    std::vector<float> all;
    long errors = 0;
    std::string firstError;
    for (ClientResult& r : results) {
        all.insert(all.end(), r.latencyMs.begin(), r.latencyMs.end());
        errors += r.errors;
        // First in client order, not in time.
        if (firstError.empty())
            firstError = r.firstError;
        // These fetches are neither timed nor added to the errors. A missing reply counts as lost
        // just as a wrong name does.
        for (const auto& [id, name] : r.acked) {
            ++acked;
            httplib::Client client("127.0.0.1", check.port);
            auto res = client.Post("/tonk/gamegetplayer", FetchBody(id), "application/json");
            std::string expected = R"([{"GAME":"Zarvel","NAME":")";
            expected.append(name)
                .append(R"(","FBID":")")
                .append(id)
                .append(R"(","EMAIL":"load@example.org"}])");
            if (!res || res->body != expected)
                ++lost;
        }
    }
    StopServer(check);
    std::sort(all.begin(), all.end());
    // Picks the element at p times the count, rounded down, from the sorted list: for 250
    // latencies and 0.99, 247.5 becomes index 247. The cap keeps the index inside the list.
    auto percentile = [&](double p) {
        return all.empty()
                   ? 0.0
                   : all[std::min(all.size() - 1, static_cast<size_t>(p * static_cast<double>(all.size())))];
    };
    std::printf("| %s | %d | %d | %.0f | %zu | %.0f | %.1f | %.1f | %ld | %ld of %ld | %.2f |\n",
                o.label.c_str(), o.servers, o.clients, took, all.size(),
                static_cast<double>(all.size()) / took, percentile(0.50), percentile(0.99), errors, lost,
                acked, slowestStop);
    if (!firstError.empty())
        std::fprintf(stderr, "record_load: %s: first error: %s\n", o.label.c_str(), firstError.c_str());
    return 0;
}
