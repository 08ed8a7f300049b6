/*
 * Checks when looking up the session bus would end in launching one, and that a guard object swaps
 * the bus address in the environment only for its own lifetime. One test passes address and
 * runtime directory straight to the decision function, while the other sets the real variables and
 * then constructs the guard. The environment is shared by the whole process, so the fixture saves
 * both variables before a test and restores them after it.
 */
#include "engine/sdl/SessionBusAutolaunch.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>

#include "tests/engine/store/TempDir.h"

namespace {

using engine::SessionBusAutolaunch;
using engine::storetest::TempDir;

constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";

// A listening socket at a path, as a user's bus daemon keeps one.
class SocketAt {
  public:
    explicit SocketAt(const std::string& path) : fd_(socket(AF_UNIX, SOCK_STREAM, 0)) {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
        // A successful bind creates the socket's entry in the file system. A failure of either
        // call leaves bound_ false, which the test asserts on before using the path.
        bound_ = fd_ >= 0 && bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
    }
    ~SocketAt() {
        if (fd_ >= 0)
            close(fd_);
    }
    // A copy would close the same descriptor a second time.
    SocketAt(const SocketAt&) = delete;
    SocketAt& operator=(const SocketAt&) = delete;
    bool bound() const { return bound_; }

  private:
    int fd_;
    bool bound_ = false;
};

// Puts the environment's bus variables back as they were after each test.
class SessionBusAutolaunchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A variable that is unset leaves its slot empty, so TearDown can tell it from one set to
        // an empty string and unset it again.
        for (const char* name : {kAddress, "XDG_RUNTIME_DIR"})
            if (const char* v = std::getenv(name))
                saved_[name == kAddress ? 0 : 1] = v;
    }
    void TearDown() override {
        const char* names[] = {kAddress, "XDG_RUNTIME_DIR"};
        for (int i = 0; i < 2; ++i)
            saved_[i] ? setenv(names[i], saved_[i]->c_str(), 1) : unsetenv(names[i]);
    }
    // Unset gives nullopt and set-but-empty gives an empty string; the restore checks depend on
    // that difference.
    static std::optional<std::string> Address() {
        const char* v = std::getenv(kAddress);
        return v ? std::optional<std::string>(v) : std::nullopt;
    }

  private:
    std::optional<std::string> saved_[2];
};

TEST_F(SessionBusAutolaunchTest, OnlyABusThatCannotBeFoundWouldBeLaunched) {
    TempDir none, file, user;
    std::ofstream(file / "bus").put('x');
    SocketAt socket((user / "bus").string());
    ASSERT_TRUE(socket.bound());
    // The table below holds raw pointers into these strings, so they must outlive it.
    const std::string noneDir = none.Path().string(), fileDir = file.Path().string(),
                      userDir = user.Path().string();
    struct Case {
        const char* address;
        const char* runtimeDir;
        bool launches;
    };
    // A null pointer stands for an unset variable; null and empty are expected to give the same
    // answer.
    const Case cases[] = {
        {"unix:path=/run/user/1000/bus", nullptr, false},
        {"unix:path=/run/user/1000/bus", noneDir.c_str(), false},
        {nullptr, userDir.c_str(), false},
        {"", userDir.c_str(), false},
        {nullptr, nullptr, true},
        {"", "", true},
        {nullptr, noneDir.c_str(), true},
        {nullptr, fileDir.c_str(), true},  // not a socket: libdbus passes it by
    };
    for (const Case& c : cases)
        EXPECT_EQ(SessionBusAutolaunch::WouldLaunch(c.address, c.runtimeDir), c.launches)
            << (c.address ? c.address : "(no address)") << " / "
            << (c.runtimeDir ? c.runtimeDir : "(no dir)");
}

TEST_F(SessionBusAutolaunchTest, GivesAnAddressThatFailsOnlyWhileItLivesAndPutsBackWhatWasThere) {
    TempDir none;
    setenv("XDG_RUNTIME_DIR", none.Path().c_str(), 1);
    // Both starting states make the guard active, but each must come back exactly: unset stays
    // unset, and empty stays empty.
    for (std::optional<std::string> before : {std::optional<std::string>(), std::optional<std::string>("")}) {
        before ? setenv(kAddress, before->c_str(), 1) : unsetenv(kAddress);
        {
            // The inner scope ends the guard's life before the address is compared with its
            // earlier value.
            SessionBusAutolaunch guard;
            EXPECT_TRUE(guard.active());
            EXPECT_EQ(Address(), std::optional<std::string>(SessionBusAutolaunch::kNoBus));
        }
        EXPECT_EQ(Address(), before);
    }
    // A bus the environment names is the one used.
    setenv(kAddress, "unix:path=/run/user/1000/bus", 1);
    {
        // The runtime directory still has no bus here, so the address alone keeps the guard
        // inactive.
        SessionBusAutolaunch guard;
        EXPECT_FALSE(guard.active());
        EXPECT_EQ(Address(), std::optional<std::string>("unix:path=/run/user/1000/bus"));
    }
    EXPECT_EQ(Address(), std::optional<std::string>("unix:path=/run/user/1000/bus"));
}

}  // namespace
