#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;
namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

// The player-record server the game's record client talks to: three POST operations with JSON
// bodies under a base path, the records kept in an SQLite database.
//   <base>/gameaddplayer     {"GAME","NAME","FBID","EMAIL"}: "Exist" when the game already has a
//                            record for FBID, else the record is made and the reply is "OK"
//   <base>/gamegetplayer     {"FBID"}: a JSON array of that id's records (one per game), each
//                            {"GAME","NAME","FBID","EMAIL"}; "Error" when the database fails
//   <base>/gameupdateplayer  {"GAME","NAME","FBID","EMAIL"}: the record's name and email replaced;
//                            "Updated", or "Not Found" when there is no such record
// A body that is not such a JSON object is answered with status 400, one over the size limit with
// 413. It listens on 127.0.0.1 unless told another address.
class RecordServer {
  public:
    struct Settings {
        std::string host = "127.0.0.1";
        // 0: any free port (see port() once bound).
        int port = 8470;
        std::string basePath = "/tonk";
        // The database file; ":memory:" keeps the records in memory only.
        std::string database = ":memory:";
        size_t maxBodyBytes = 16u << 10;
    };

    explicit RecordServer(Settings settings);
    ~RecordServer();
    RecordServer(const RecordServer&) = delete;
    RecordServer& operator=(const RecordServer&) = delete;

    // Opens the database and binds the address; false with *error on failure.
    bool Open(std::string* error);
    // Serves until Stop (from another thread or a signal's waiter).
    void Run();
    // Serves from a thread of its own; returns once it is serving.
    bool Start();
    void Stop();
    int port() const { return port_; }
    // "http://<host>:<port><base>": what the game's recordServer setting names.
    std::string Url() const;

  private:
    void Add(const httplib::Request& req, httplib::Response& res);
    void Get(const httplib::Request& req, httplib::Response& res);
    void Update(const httplib::Request& req, httplib::Response& res);

    Settings settings_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex dbMutex_;
    sqlite3* db_ = nullptr;
};
