// The record server on PostgreSQL: the same replies as on SQLite, several servers on one database
// agreeing, and the database killed and started again under load. Each suite runs a PostgreSQL
// server of its own; the tests are skipped only where PostgreSQL is not installed.
#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "app/record_server/RecordServer.h"
#include "tests/record_server/PostgresCluster.h"

using recordtest::PostgresCluster;

namespace {

// The status stays -1 when no HTTP answer came at all. Two such replies compare equal, so a test
// that compares replies must also rule out -1.
struct Reply {
    int status = -1;
    std::string body, type;
    bool operator==(const Reply&) const = default;
};

// Makes a new client, and so a new connection, for each request, which lets many threads call it
// at once.
Reply Post(int port, const std::string& path, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    auto res = client.Post((std::string("/tonk") + path).c_str(), body, "application/json");
    if (!res)
        return {};
    return {res->status, res->body, res->get_header_value("Content-Type")};
}

// The values go into the JSON as they are, without escaping.
std::string Record(const std::string& game, const std::string& fbId, const std::string& name) {
    return std::string(R"({"GAME":")") + game + R"(","NAME":")" + name + R"(","FBID":")" + fbId +
           R"(","EMAIL":"e"})";
}

// The tests of the suite share one cluster and its database, while each makes its own record
// servers. Rows stay from test to test, so each test uses player ids of its own: same-1, shared
// and own-, or load-.
class PostgresStoreTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (PostgresCluster::FindPrograms().empty())
            return;
        cluster_ = new PostgresCluster();
        // A failed start is only noted here, and SetUp then fails each test with the reason. A
        // null cluster_ means not installed and skips; a false started_ means installed but broken
        // and fails.
        started_ = cluster_->Start(&error_);
    }
    static void TearDownTestSuite() {
        delete cluster_;
        cluster_ = nullptr;
    }
    void SetUp() override {
        if (!cluster_)
            GTEST_SKIP() << "PostgreSQL is not installed (scripts/setup installs it): its tests are skipped";
        ASSERT_TRUE(started_) << error_;
    }
    // A server on the cluster's database (or on SQLite in memory, with `sqlite`).
    std::unique_ptr<RecordServer> Server(bool sqlite = false) {
        RecordServer::Settings settings;
        // Port 0 lets the system pick a free port, so several servers can run side by side; the
        // tests ask port() for the real one.
        settings.port = 0;
        // Small enough that the request with 600 x characters goes over it.
        settings.maxBodyBytes = 512;
        if (!sqlite) {
            settings.database = cluster_->conninfo();
            settings.postgres = true;
            settings.connections = 4;
        }
        auto server = std::make_unique<RecordServer>(settings);
        std::string error;
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void.
        EXPECT_TRUE(server->Open(&error)) << error;
        EXPECT_TRUE(server->Start());
        return server;
    }

    // Static because the suite's set-up runs before there is a fixture object, and each test gets
    // a new object.
    static PostgresCluster* cluster_;
    static bool started_;
    static std::string error_;
};

PostgresCluster* PostgresStoreTest::cluster_ = nullptr;
bool PostgresStoreTest::started_ = false;
std::string PostgresStoreTest::error_;

TEST_F(PostgresStoreTest, GivesTheRepliesSqliteGivesByteForByte) {
    auto pg = Server();
    auto sqlite = Server(true);
    // The order matters, since later requests depend on the rows earlier ones left: the second add
    // meets an existing player, and the second fetch sees the update of beta.
    const std::vector<std::pair<std::string, std::string>> requests = {
        {"/gameaddplayer", Record("Zarvel", "same-1", "Mira")},
        {"/gameaddplayer", Record("Zarvel", "same-1", "Other")},
        // Games in an order where byte order and a language's order differ.
        {"/gameaddplayer", Record("beta", "same-1", "b")},
        {"/gameaddplayer", Record("Alpha", "same-1", "a")},
        {"/gameaddplayer", Record("\u00c4rger", "same-1", "\u0930\u093e\u092e \"q\" \\")},
        {"/gameaddplayer", Record("_x", "same-1", "")},
        {"/gamegetplayer", R"({"FBID":"same-1"})"},
        {"/gameupdateplayer", Record("beta", "same-1", "B2")},
        {"/gameupdateplayer", Record("gamma", "same-1", "none")},
        {"/gamegetplayer", R"({"FBID":"same-1"})"},
        {"/gamegetplayer", R"({"FBID":"nobody-1"})"},
        {"/gameaddplayer", R"({"GAME":"Zarvel","FBID":""})"},
        {"/gamegetplayer", R"({"FBID":""})"},
        {"/gameaddplayer", R"({"GAME":"Zarvel","FBID":"n\u0000ul"})"},
        {"/gameaddplayer", R"({"GAME":"Zarvel"})"},
        {"/gameaddplayer", "not json"},
        {"/gameaddplayer", std::string(R"({"GAME":"Zarvel","FBID":")") + std::string(600, 'x') + "\"}"},
    };
    for (const auto& [path, body] : requests) {
        Reply a = Post(sqlite->port(), path, body);
        Reply b = Post(pg->port(), path, body);
        // Without this, two servers that both failed to answer would count as agreeing.
        EXPECT_NE(a.status, -1) << path << " " << body;
        EXPECT_EQ(a, b) << path << " " << body << "\nSQLite: " << a.status << " " << a.body
                        << "\nPostgreSQL: " << b.status << " " << b.body;
    }
    // Byte order, whatever the database's own collation.
    const std::string fetched = Post(pg->port(), "/gamegetplayer", R"({"FBID":"same-1"})").body;
    // rfind with position 0 tests for a prefix. In byte order Alpha (0x41) comes before Zarvel
    // (0x5A), _x (0x5F) and beta (0x62).
    EXPECT_EQ(fetched.rfind(R"([{"GAME":"Alpha","NAME":"a")", 0), 0u) << fetched;
}

TEST_F(PostgresStoreTest, ServersOnOneDatabaseGiveTheAnswersOneWould) {
    std::vector<std::unique_ptr<RecordServer>> servers;
    for (int i = 0; i < 3; ++i)
        servers.push_back(Server());
    // Taking i modulo 3 spreads the requests: for c = 4 and p = 1, the add goes to server 5 % 3 =
    // 2, the update to 0 and the fetch to 1.
    auto port = [&](int i) { return servers[static_cast<size_t>(i % 3)]->port(); };
    constexpr int kClients = 12, kPlayers = 20;
    std::atomic<int> made{0}, exist{0}, wrong{0};
    // Holds the clients back until all the threads exist, so that their first adds really collide.
    std::atomic<bool> go{false};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([&, c] {
            while (!go)
                std::this_thread::yield();
            // Everyone adds the same player at once, through every server.
            std::string same = Post(port(c), "/gameaddplayer",
                                    Record("Zarvel", "shared", std::string("c") + std::to_string(c)))
                                   .body;
            (same == "OK" ? made : same == "Exist" ? exist : wrong)++;
            // Then players of its own: added through one server, changed through the next and
            // read through the third.
            for (int p = 0; p < kPlayers; ++p) {
                // The id holds both client and player number, so no two clients touch the same
                // row. Each step needs the one before it to be visible through another server at
                // once; a request that fails has an empty body and counts as wrong too.
                const std::string id = std::string("own-") + std::to_string(c) + "-" + std::to_string(p);
                if (Post(port(c + p), "/gameaddplayer", Record("Zarvel", id, "first")).body != "OK")
                    ++wrong;
                if (Post(port(c + p + 1), "/gameupdateplayer", Record("Zarvel", id, "second")).body !=
                    "Updated")
                    ++wrong;
                if (Post(port(c + p + 2), "/gamegetplayer", std::string(R"({"FBID":")") + id + "\"}").body !=
                    std::string(R"([{"GAME":"Zarvel","NAME":"second","FBID":")") + id + R"(","EMAIL":"e"}])")
                    ++wrong;
            }
        });
    go = true;
    for (std::thread& t : clients)
        t.join();
    // Of the 12 adds of one player, one must win and 11 must be told it exists, though they came
    // in through three servers.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(exist, kClients - 1);
    EXPECT_EQ(wrong, 0);
    // Which client won is not known, so only the start of the name, c, is checked; the other
    // servers must then give the very same body.
    const std::string one = Post(port(0), "/gamegetplayer", R"({"FBID":"shared"})").body;
    EXPECT_EQ(one.rfind(R"([{"GAME":"Zarvel","NAME":"c)", 0), 0u) << one;
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(Post(port(i), "/gamegetplayer", R"({"FBID":"shared"})").body, one);
}

TEST_F(PostgresStoreTest, TheDatabaseKilledAndRestartedUnderLoadLosesNoAcknowledgedWrite) {
    std::vector<std::unique_ptr<RecordServer>> servers;
    for (int i = 0; i < 2; ++i)
        servers.push_back(Server());
    std::atomic<bool> stop{false};
    std::atomic<int> unavailable{0}, other{0};
    // Written under ackedMutex and read only after the clients are joined.
    std::string firstOther;  // the first such reply, to say what it was
    // What each client was told it had written: player id to the names it may hold now (an update
    // answered 503 may or may not have been made before the connection went).
    std::mutex ackedMutex;
    std::map<std::string, std::set<std::string>> acked;
    std::vector<std::thread> clients;
    for (int c = 0; c < 6; ++c)
        clients.emplace_back([&, c] {
            // Each round adds a new player through one server and changes it through the other,
            // the two swapping roles every round.
            for (int k = 0; !stop; ++k) {
                const std::string id = std::string("load-") + std::to_string(c) + "-" + std::to_string(k);
                const int port = servers[static_cast<size_t>(k % 2)]->port();
                Reply add = Post(port, "/gameaddplayer", Record("Zarvel", id, "made"));
                Reply update = Post(servers[static_cast<size_t>((k + 1) % 2)]->port(), "/gameupdateplayer",
                                    Record("Zarvel", id, "changed"));
                // Taken only after both requests are done, so the load itself stays parallel and
                // just the bookkeeping waits.
                std::lock_guard lock(ackedMutex);
                // Not Found is a proper answer here: when the add got a 503, the update may find
                // no such player.
                for (const Reply* r : {&add, &update}) {
                    if (r->status == 503)
                        ++unavailable;
                    else if (r->status != 200 ||
                             (r->body != "OK" && r->body != "Updated" && r->body != "Not Found")) {
                        if (other++ == 0)
                            firstOther = std::to_string(r->status) + " " + r->body;
                    }
                }
                // An add answered OK allows only made. An update answered Updated allows only
                // changed, even after an add that got a 503, since it proves the row was there. OK
                // followed by a 503 leaves both names possible.
                if (add.body == "OK")
                    acked[id] = {"made"};
                if (update.body == "Updated")
                    acked[id] = {"changed"};
                else if (update.status == 503 && acked.count(id))
                    acked[id].insert("changed");
            }
        });
    // No test adds the player probe, so this asks only whether the server can reach its database,
    // not what it holds.
    auto answered = [&](int server) {
        return Post(servers[static_cast<size_t>(server)]->port(), "/gamegetplayer", R"({"FBID":"probe"})")
                   .status == 200;
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::string error;
    ASSERT_TRUE(cluster_->Kill(&error)) << error;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(answered(0));
    ASSERT_TRUE(cluster_->Restart(&error)) << error;
    // Both servers come back by themselves, with connections made anew.
    bool back = false;
    // Up to 300 tries with 50 ms between them, so about 15 seconds of waiting plus the time of the
    // requests.
    for (int i = 0; i < 300 && !back; ++i) {
        back = answered(0) && answered(1);
        if (!back)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Keeps the load on a little longer, so that writes made after the restart are checked as
    // well.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    stop = true;
    for (std::thread& t : clients)
        t.join();
    EXPECT_TRUE(back) << "the servers did not come back after the database did";
    // Shows that the kill landed while requests were running; otherwise the test would prove
    // nothing about load.
    EXPECT_GT(unavailable, 0) << "no request saw the database gone";
    EXPECT_EQ(other, 0) << "replies other than the operation's own or 503, the first: " << firstOther;
    // With hardly any writes recorded, finding none lost would mean little.
    ASSERT_GT(acked.size(), 10u);
    int lost = 0;
    for (const auto& [id, names] : acked) {
        const std::string got =
            Post(servers[0]->port(), "/gamegetplayer", std::string(R"({"FBID":")") + id + "\"}").body;
        // The whole body is compared, so a missing player, a second record or a name outside the
        // set each count as lost.
        bool found = false;
        for (const std::string& name : names)
            found = found || got == std::string(R"([{"GAME":"Zarvel","NAME":")") + name + R"(","FBID":")" +
                                        id + R"(","EMAIL":"e"}])";
        if (!found)
            ++lost;
    }
    EXPECT_EQ(lost, 0) << "of " << acked.size() << " acknowledged writes";
}

}  // namespace
