// The record server against clients that are slow, stall, or send too much: none of them keeps it
// from answering others or from stopping.
#include <httplib.h>
#include <signal.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "app/record_server/RecordServer.h"
#include "tests/record_server/RawConnection.h"
#include "tests/record_server/ServerProcess.h"

using recordtest::RawConnection;
using recordtest::ServerProcess;
using Clock = std::chrono::steady_clock;

namespace {

const char* const kChunkedAdd =
    "POST /tonk/gameaddplayer HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
    "Transfer-Encoding: chunked\r\n\r\n";

// Frames data as one HTTP chunk: its length in hex, a line break, the data, a line break. A single
// space becomes "1\r\n \r\n", and 100 bytes start with "64". Empty data would give "0\r\n\r\n",
// which ends the body.
std::string Chunk(const std::string& data) {
    char size[16];
    std::snprintf(size, sizeof size, "%zx\r\n", data.size());
    std::string chunk = size;
    chunk.append(data);
    chunk.append("\r\n");
    return chunk;
}

// Clients that have sent their headers and now send their chunked body a byte at a time, from a
// thread of their own, until told to stop.
class Tricklers {
  public:
    // Opens every connection and sends its headers before the thread starts, so the list no longer
    // changes once two threads use it.
    Tricklers(int port, int count, std::chrono::milliseconds every) {
        for (int i = 0; i < count; ++i) {
            connections_.push_back(std::make_unique<RawConnection>(port));
            connections_.back()->Send(kChunkedAdd);
        }
        thread_ = std::thread([this, every] {
            // The final zero chunk is never sent, so none of these requests is ever complete. The
            // result of Send is ignored: a connection the server has closed doesn't stop the
            // others.
            while (!stop_) {
                for (auto& c : connections_)
                    c->Send(Chunk(" "));
                std::this_thread::sleep_for(every);
            }
        });
    }
    // The thread must be joined before connections_ is destroyed, as it sends through them. This
    // can take up to one `every` of sleep.
    ~Tricklers() {
        stop_ = true;
        thread_.join();
    }
    bool AllConnected() const {
        for (const auto& c : connections_)
            if (!c->connected())
                return false;
        return true;
    }

  private:
    std::vector<std::unique_ptr<RawConnection>> connections_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// How long a request of a well-behaved client takes, and what it got.
struct Timed {
    // Stays -1, with an empty body, when no HTTP reply came at all.
    int status = -1;
    std::string body;
    std::chrono::milliseconds took{0};
};

// Sends one whole request on a connection of its own and times it from connecting to the reply.
// fbId goes into the JSON unescaped, so it must hold no quotes or backslashes.
Timed AddPlayer(int port, const std::string& fbId) {
    httplib::Client client("127.0.0.1", port);
    // Makes a starved request fail after five seconds without data instead of hanging the test.
    client.set_read_timeout(5, 0);
    const Clock::time_point start = Clock::now();
    auto res = client.Post("/tonk/gameaddplayer", std::string(R"({"GAME":"Zarvel","FBID":")") + fbId + "\"}",
                           "application/json");
    Timed t;
    t.took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    if (res) {
        t.status = res->status;
        t.body = res->body;
    }
    return t;
}

// Runs a server inside the test process, on a port the system picks (0), whatever the settings
// say. Callers read the real one from port() and call Stop themselves.
std::unique_ptr<RecordServer> StartServer(RecordServer::Settings settings) {
    settings.port = 0;
    auto server = std::make_unique<RecordServer>(settings);
    std::string error;
    EXPECT_TRUE(server->Open(&error)) << error;
    EXPECT_TRUE(server->Start());
    return server;
}

TEST(SlowClientTest, FortyTricklingClientsNeitherStarveOthersNorHoldUpSigterm) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (std::string("tonk-slow-") + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    ServerProcess server({"--port", "0", "--db", (dir / "records.db").string()}, {});
    const int port = server.WaitForPort();
    ASSERT_GT(port, 0) << server.output();
    {
        // The inner scope ends the trickling before the directory is removed, but only after the
        // server's exit has been checked.
        Tricklers tricklers(port, 40, std::chrono::milliseconds(200));
        ASSERT_TRUE(tricklers.AllConnected());
        // At one round every 200 ms, this leaves time for a few rounds, so the slow requests are
        // well under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        for (int i = 0; i < 3; ++i) {
            Timed t = AddPlayer(port, std::string("fb-") + std::to_string(i));
            EXPECT_EQ(t.status, 200);
            EXPECT_EQ(t.body, "OK");
            EXPECT_LT(t.took.count(), 1000) << "a request behind 40 slow clients";
        }
        // The 40 clients are still sending at this point, so the server has to exit with their
        // requests unfinished.
        const Clock::time_point signalled = Clock::now();
        server.Signal(SIGTERM);
        EXPECT_EQ(server.WaitForExit(std::chrono::seconds(2)), 0) << "still running 2 s after SIGTERM\n"
                                                                  << server.output();
        EXPECT_LT(Clock::now() - signalled, std::chrono::seconds(2));
    }
    std::filesystem::remove_all(dir);
}

TEST(SlowClientTest, ARequestNotWholeWithinItsDeadlineIsCutOff) {
    RecordServer::Settings settings;
    // Short enough to pass long before the loop below gives up at 5 s.
    settings.requestDeadline = std::chrono::milliseconds(500);
    auto server = StartServer(settings);
    RawConnection slow(server->port());
    ASSERT_TRUE(slow.Send(kChunkedAdd));
    const Clock::time_point start = Clock::now();
    // Bytes keep coming, so no timeout between bytes would ever end it.
    bool open = true;
    // Ends in one of three ways: a send fails because the connection was closed, a reply is read,
    // or five seconds pass.
    while (open && Clock::now() - start < std::chrono::seconds(5)) {
        open = slow.Send(Chunk(" "));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Looks for a reply only from 700 ms on, 200 ms past the deadline. Each look waits at most
        // 50 ms, so the bytes keep trickling in between.
        if (open && Clock::now() - start > std::chrono::milliseconds(700)) {
            std::string reply = slow.ReadAll(std::chrono::milliseconds(50));
            if (!reply.empty()) {
                EXPECT_EQ(reply.rfind("HTTP/1.1 408", 0), 0u) << reply;
                break;
            }
        }
    }
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << "the slow request was never cut off";
    // Cutting off one client must leave the server able to serve the next.
    EXPECT_EQ(AddPlayer(server->port(), "after").body, "OK");
    server->Stop();
}

TEST(SlowClientTest, BodiesOverTheLimitGet413HoweverTheyCome) {
    RecordServer::Settings settings;
    settings.maxBodyBytes = 256;
    auto server = StartServer(settings);
    // 25 bytes before the x's, 1000 of them and 2 after make 1027, about four times the limit.
    const std::string big = std::string(R"({"GAME":"Zarvel","FBID":")") + std::string(1000, 'x') + "\"}";
    struct Case {
        const char* name;
        std::string request;
    } cases[] = {
        {"chunked, in one chunk", kChunkedAdd + Chunk(big) + "0\r\n\r\n"},
        {"chunked, in small chunks",
         [&] {
             std::string r = kChunkedAdd;
             // Ten chunks of 100 bytes and one of 27: each is under 256, and only their sum goes
             // over, in the third chunk (300). A check of single chunks would let this body
             // through.
             for (size_t i = 0; i < big.size(); i += 100)
                 r.append(Chunk(big.substr(i, 100)));
             return r.append("0\r\n\r\n");
         }()},
        {"with a length",
         std::string("POST /tonk/gameaddplayer HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: ") +
             std::to_string(big.size()) + "\r\n\r\n" + big},
        {"with a length that never comes",
         "POST /tonk/gameaddplayer HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Length: 99999999999\r\n\r\n{"},
    };
    // The last case announces a huge length but sends one byte of body, so the 413 has to come
    // from the header alone.
    for (const Case& c : cases) {
        RawConnection raw(server->port());
        ASSERT_TRUE(raw.Send(c.request)) << c.name;
        const Clock::time_point start = Clock::now();
        std::string reply = raw.ReadAll(std::chrono::seconds(5));
        EXPECT_EQ(reply.rfind("HTTP/1.1 413", 0), 0u) << c.name << ": " << reply;
        // ReadAll would wait up to 5 s for the close, so this also requires the server to close
        // the connection promptly after its reply.
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(2)) << c.name;
    }
    // A chunked body within the limit is read as any other.
    RawConnection raw(server->port());
    ASSERT_TRUE(
        raw.Send(kChunkedAdd + Chunk(R"({"GAME":"Zarvel",)") + Chunk(R"("FBID":"c"})") + "0\r\n\r\n"));
    std::string reply = raw.ReadAll(std::chrono::seconds(5));
    EXPECT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply;
    EXPECT_EQ(reply.substr(reply.size() - 2), "OK");
    server->Stop();
}

TEST(SlowClientTest, ConnectionsBeyondTheWorkersWaitTheirTurn) {
    RecordServer::Settings settings;
    // 200 clients at once against two workers: the rest have to be queued, not refused.
    settings.workers = 2;
    auto server = StartServer(settings);
    std::vector<std::thread> clients;
    std::atomic<int> answered{0};
    for (int i = 0; i < 200; ++i)
        clients.emplace_back([&, i] {
            if (AddPlayer(server->port(), std::string("many-") + std::to_string(i)).body == "OK")
                ++answered;
        });
    for (std::thread& t : clients)
        t.join();
    EXPECT_EQ(answered, 200);
    server->Stop();
}

}  // namespace
