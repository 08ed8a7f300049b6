// The record server as a service runs it: its version, where it keeps its records by default, and
// who may read them.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/record_server/ServerProcess.h"

using recordtest::ServerProcess;
namespace fs = std::filesystem;

namespace {

TEST(ServiceTest, SaysItsVersion) {
    ServerProcess server({"--version"}, {});
    EXPECT_EQ(server.WaitForExit(std::chrono::seconds(10)), 0);
    // rfind from position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(server.output().rfind("tonk-record-server ", 0), 0u) << server.output();
}

TEST(ServiceTest, WithoutAHomeOrADatabaseItRefusesToStart) {
    // The environment holds PATH and no HOME, so there is nothing to derive a default database
    // path from.
    ServerProcess server({"--port", "0"}, {"PATH=/usr/bin:/bin"});
    EXPECT_EQ(server.WaitForExit(std::chrono::seconds(10)), 1);
    EXPECT_NE(server.output().find("give --db FILE or --pg CONNINFO"), std::string::npos) << server.output();
}

TEST(ServiceTest, TheDefaultDatabaseIsForItsOwnerAlone) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    const fs::path home = fs::temp_directory_path() / (std::string("tonk-home-") + std::to_string(getpid()));
    fs::create_directories(home);
    {
        ServerProcess server({"--port", "0"}, {std::string("HOME=") + home.string()});
        ASSERT_GT(server.WaitForPort(), 0) << server.output();
        // Sent only after the port is known, so the server is up and its database can be expected
        // on disk.
        server.Signal(SIGTERM);
        EXPECT_EQ(server.WaitForExit(std::chrono::seconds(10)), 0) << server.output();
    }
    const fs::path dir = home / ".local/share/tonk-record-server";
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions: 0700
    // lets the owner alone enter the directory.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((dir / "records.db").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    fs::remove_all(home);
}

}  // namespace
