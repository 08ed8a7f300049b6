#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace recordtest {

// A PostgreSQL server of the test's own: a cluster made with initdb in a temporary folder and run
// with pg_ctl, reached only through a Unix socket in that folder. PostgreSQL refuses to run as
// root, so under root its programs run as the unprivileged user nobody.
class PostgresCluster {
  public:
    PostgresCluster() = default;
    // Stops the server and removes the folder.
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    // The folder of PostgreSQL's programs (initdb, pg_ctl), or empty when they are not installed.
    static std::filesystem::path FindPrograms();

    // Makes the cluster and starts it; false with *error on failure.
    bool Start(std::string* error);
    // Ends the server as a crash would (immediate shutdown), then starts it again.
    bool Kill(std::string* error);
    bool Restart(std::string* error);
    // A libpq connection string for the cluster's database.
    std::string conninfo() const;

  private:
    // Runs one of PostgreSQL's programs (as nobody under root); false with its output in *error.
    bool Run(const std::vector<std::string>& args, std::string* error) const;

    std::filesystem::path bin_;
    std::filesystem::path dir_;
    bool running_ = false;
};

}  // namespace recordtest
