// The more-games list against hostile lists: icons that are not files, and web lists that name files.
#include <fcntl.h>
#include <httplib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/net/WebClient.h"
#include "engine/sdl/PictureCodec.h"
#include "engine/services/ServiceSettings.h"
#include "engine/ui/Image.h"
#include "game/outreach/AppData.h"
#include "game/outreach/MoreGames.h"
#include "game/scenes/OutreachTemplate.h"
#include "tests/engine/store/TempDir.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Returns the PNG bytes as a string, the form that both a file stream and an HTTP reply body take.
std::string Png(uint32_t colour, int side = 48) {
    std::vector<uint8_t> png = engine::PictureCodec::EncodePng(engine::Picture(side, side, colour));
    return std::string(png.begin(), png.end());
}

// The three keys are the texts a list entry is read from. The image may be relative, as
// "icons/web.png" is, or a full address.
json Entry(const std::string& name, const std::string& package, const std::string& image) {
    return json{{"App_Name", name}, {"Package_Name", package}, {"Image", image}};
}

// A safety net for a test whose game would block in open() on a FIFO: after a few seconds of wall
// clock it opens the FIFO for writing, which lets a blocked reader go on, and notes that it had to.
// (Opening for writing without blocking succeeds only while some reader has the FIFO open.)
class FifoRescue {
  public:
    // The thread starts inside the constructor, so the five seconds begin as soon as the object is
    // made. The FIFO has to exist by then, and the object has to be made before the game can try
    // to open it.
    explicit FifoRescue(fs::path fifo) : fifo_(std::move(fifo)), thread_([this] { Run(); }) {}
    ~FifoRescue() {
        {
            // The flag is set under the mutex so that Run cannot test it, find it false and then
            // miss the notification. The join then keeps the members alive until Run has finished
            // with them.
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        stopped_.notify_all();
        thread_.join();
    }
    bool rescued() const { return rescued_; }

  private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        // wait_for returns the value of the predicate: true means the test ended within five
        // seconds, and the FIFO is left untouched. On false the loop below begins.
        if (stopped_.wait_for(lock, std::chrono::seconds(5), [this] { return stop_; }))
            return;
        while (!stop_) {
            // With no reader the non-blocking open fails and gives -1, so this thread cannot hang
            // itself and rescued_ stays false.
            const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                // The writer is closed at once, so the freed reader finds the end of the file
                // instead of waiting for data.
                rescued_ = true;
                ::close(fd);
            }
            // The wait gives up the mutex, which is what lets the destructor set stop_. The loop
            // then goes round again, because a reader may block on the FIFO more than once.
            stopped_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; });
        }
    }

    fs::path fifo_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stop_ = false;
    // Atomic because rescued() reads it from the test's thread without taking the mutex.
    std::atomic<bool> rescued_{false};
    // Declared last, so the mutex, the condition variable and the flags are built before Run
    // begins to use them.
    std::thread thread_;
};

class MoreGamesSafetyTest : public testsupport::HeadlessFixture {
  protected:
    // The id is emptied so that nothing is added to the address given here.
    void UseList(const std::string& address) {
        engine::ServiceSettings s = engine::ServiceSettings::Current();
        s.moreGames.api = address;
        s.moreGames.androidId = "";
        s.packageId = "tonk";
        engine::ServiceSettings::Set(s);
    }
    MoreGames* MakeList() {
        engine::GameObject* list = engine::GameObject::Create("List");
        list->transform().SetSize({680, 240});
        OutreachTemplate::MoreGamesList(list, nullptr);
        // Replaced before the first frame is stepped, so the list believes it is online whatever
        // the machine's own network does.
        MoreGames::internetAvailable = [] { return true; };
        return list->GetComponent<MoreGames>();
    }
    // Steps frames, letting the network and file reads answer between them, until done() or a bound.
    template <class Pred>
    bool StepWhileWaiting(Pred done) {
        return StepUntil(
            [&] {
                engine::WebClient::WaitForActivity(20);
                return done();
            },
            600);
    }
    // at() throws for an index past the end, so the waiting conditions test the number of entries
    // before they call this.
    static bool IconShown(const MoreGames& games, size_t i) {
        return games.Entries().at(i)->FindChild("Icon")->GetComponent<engine::Image>()->enabled();
    }
    // Counts names that begin with "app" and end in ".png". The kept list, App_Data.bin, fails
    // both tests.
    static int IconFiles(const fs::path& dir) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir))
            n += e.path().filename().string().rfind("app", 0) == 0 && e.path().extension() == ".png";
        return n;
    }

    // Holds the list and the icons it names, apart from dataDir, where the game keeps its own
    // copies.
    engine::storetest::TempDir folder;
};

TEST_F(MoreGamesSafetyTest, AnIconThatIsAFifoHoldsNoFrameAndIsNotRead) {
    fs::create_directory(folder / "icons");
    ASSERT_EQ(::mkfifo((folder / "icons/pipe.png").c_str(), 0600), 0);
    std::ofstream(folder / "icons/fine.png", std::ios::binary) << Png(0x3366ccff);
    std::ofstream(folder / "icons/cached.png", std::ios::binary) << Png(0x33cc66ff);
    // The icon kept for "Cached" in the data folder is a FIFO too: the icon is fetched again.
    ASSERT_EQ(::mkfifo((dataDir / "appCached.png").c_str(), 0600), 0);
    std::ofstream(folder / "list.json")
        << json{{"Sheet1",
                 json::array({Entry("Pipe", "p1", "icons/pipe.png"), Entry("Fine", "p2", "icons/fine.png"),
                              Entry("Cached", "p3", "icons/cached.png")})}}
               .dump();
    // The list itself is read from a file address here, so its relative icon names lead to files
    // beside it. The next test shows that a list from the web gets no such files.
    UseList(engine::WebClient::FileUrl(folder / "list.json"));
    FifoRescue rescueList(folder / "icons/pipe.png");
    FifoRescue rescueCache(dataDir / "appCached.png");

    MoreGames* games = MakeList();
    // "Pipe" is left out of the condition because its icon is expected never to appear. The size
    // is tested first, so the indexes are in range.
    ASSERT_TRUE(StepWhileWaiting(
        [&] { return games->Entries().size() == 3 && IconShown(*games, 1) && IconShown(*games, 2); }));
    // A few more frames give a late result for "Pipe" time to show up before the checks that
    // nothing came of it.
    Step(5);
    EXPECT_FALSE(rescueList.rescued()) << "the game blocked opening the FIFO named by the list";
    EXPECT_FALSE(rescueCache.rescued()) << "the game blocked opening the FIFO in the data folder";
    EXPECT_FALSE(IconShown(*games, 0));
    EXPECT_EQ(LogCount("is not a regular file"), 1);
    EXPECT_FALSE(fs::exists(dataDir / "appPipe.png"));
}

TEST_F(MoreGamesSafetyTest, AWebListNamingFilesGetsNoneOfThemRead) {
    std::ofstream(folder / "local.png", std::ios::binary) << Png(0xff0000ff);
    testsupport::LoopbackServer server;
    // The refused addresses differ on purpose: a plain file address, one of a real picture that
    // would be shown if it were read, and one with its scheme in capitals and a host name. The
    // last entry is relative and leads back to the server, which proves that the list as a whole
    // still works.
    const json sheet = json::array({Entry("Passwd", "p1", "file:///etc/passwd"),
                                    Entry("Local", "p2", engine::WebClient::FileUrl(folder / "local.png")),
                                    Entry("Host", "p3", "FILE://localhost/etc/hostname"),
                                    Entry("Web", "p4", "icons/web.png")});
    server.server().Get("/sheet", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(json{{"Sheet1", sheet}}.dump(), "application/json");
    });
    const std::string icon = Png(0x3366ccff);
    server.server().Get("/icons/web.png", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(icon, "image/png");
    });
    ASSERT_TRUE(server.Start());
    UseList(server.Url("/sheet"));

    MoreGames* games = MakeList();
    // The web icon serves as the signal that the list has been handled. The refused entries are
    // still built, so four are expected.
    ASSERT_TRUE(StepWhileWaiting([&] { return games->Entries().size() == 4 && IconShown(*games, 3); }));
    Step(5);
    EXPECT_FALSE(IconShown(*games, 0));
    EXPECT_FALSE(IconShown(*games, 1));
    EXPECT_FALSE(IconShown(*games, 2));
    // Three refusals and no complaint about a picture mean that the addresses were turned down
    // before any bytes reached the decoder. Had /etc/passwd been read, it would have been logged
    // as not a picture.
    EXPECT_EQ(LogCount("is not a web address"), 3);
    EXPECT_EQ(LogCount("is not a picture"), 0);
    // Only the web icon was kept in the data folder.
    EXPECT_EQ(IconFiles(dataDir), 1);
    EXPECT_TRUE(fs::exists(dataDir / "appWeb.png"));
}

}  // namespace
