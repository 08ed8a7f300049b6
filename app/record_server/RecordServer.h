#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

class GuardedHttpServer;
class RecordStore;
namespace httplib {
struct Request;
struct Response;
class ContentReader;
}  // namespace httplib

// The player-record server the game's record client talks to: three POST operations with JSON
// bodies under a base path, the records kept in a RecordStore (an SQLite file, or a PostgreSQL
// database that several servers may share).
//   <base>/gameaddplayer     {"GAME","NAME","FBID","EMAIL"}: "Exist" when the game already has a
//                            record for FBID, else the record is made and the reply is "OK"
//   <base>/gamegetplayer     {"FBID"}: a JSON array of that id's records (one per game), each
//                            {"GAME","NAME","FBID","EMAIL"}; "Error" when the database fails
//   <base>/gameupdateplayer  {"GAME","NAME","FBID","EMAIL"}: the record's name and email replaced;
//                            "Updated", or "Not Found" when there is no such record
// A body that is not such a JSON object is answered with status 400, one over the size limit with
// 413, a request not whole within its deadline with 408, and a request the database cannot take
// just now (its connection lost, or busy past waiting) with 503. It listens on 127.0.0.1 unless told
// another address.
class RecordServer {
  public:
    struct Settings {
        std::string host = "127.0.0.1";
        // 0: any free port (see port() once bound).
        int port = 8470;
        std::string basePath = "/tonk";
        // An SQLite file (":memory:" keeps the records in memory only), or with `postgres` a
        // PostgreSQL connection string.
        std::string database = ":memory:";
        bool postgres = false;
        size_t maxBodyBytes = 16u << 10;
        // Database connections held by this process.
        int connections = 8;
        // Threads serving connections; more connections than these wait their turn.
        int workers = 128;
        // Of those, how many work at once; the others wait on their clients or in line.
        int active = 16;
        int backlog = 1024;
        // Headers and body must arrive within this.
        std::chrono::milliseconds requestDeadline{10000};
    };

    explicit RecordServer(Settings settings);
    ~RecordServer();
    RecordServer(const RecordServer&) = delete;
    RecordServer& operator=(const RecordServer&) = delete;

    // Opens the database (making its table the first time) and binds the address; false with
    // *error on failure.
    bool Open(std::string* error);
    // Serves until Stop (from another thread or a signal's waiter).
    void Run();
    // Serves from a thread of its own; returns once it is serving.
    bool Start();
    // Stops within moments, whatever the clients are doing.
    void Stop();
    int port() const { return port_; }
    // "http://<host>:<port><base>": what the game's recordServer setting names.
    std::string Url() const;

  private:
    void Add(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body);
    void Get(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body);
    void Update(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& body);

    Settings settings_;
    std::unique_ptr<GuardedHttpServer> server_;
    std::unique_ptr<RecordStore> store_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> finished_{false};
};
