/*
 * Drives the web client end to end against a loopback HTTP server, temporary files and plain
 * address strings. A request goes in through Send or Get and comes back as a Pending, which is
 * normally completed as frames are stepped, so the tests wait for the network and step in turn
 * until it is ready. The client is reached through static calls, so its file read wait and its
 * in-flight count are shared state, and SetUp sets the wait anew before each fixture test. Several
 * tests end by checking that nothing is left in flight.
 */
#include <httplib.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/FileReader.h"
#include "engine/net/WebClient.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LoopbackServer.h"

using namespace engine;

namespace {

// Awaits one request in a routine, as the game's components do.
class Fetcher : public Component {
  public:
    // Empty until the routine has resumed with its answer, which is how the test sees that it has
    // finished.
    std::optional<Result<WebResponse>> got;
    // The request is taken by value so that the coroutine frame owns it, whenever the body gets to
    // run.
    Routine Fetch(WebRequest request) {
        Result<WebResponse> r = co_await WebClient::Send(std::move(request));
        got = r;
    }
};

// Gives each test its own server with the same fixed routes, one for each way a reply can go:
// plain, echoed, missing, large, held back, redirected or cut short.
class WebClientTest : public testsupport::HeadlessFixture {
  protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        // File reads go to the reading threads here, as in the window; the read wait is tried on its own.
        WebClient::SetFileReadWait(0);
        // The routes are all registered before Start, so the table of handlers does not change
        // while the server is answering.
        httplib::Server& s = server.server();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi there", "text/plain");
        });
        // The handler runs on a thread of the server. The test reads contentType only after the
        // reply has arrived, by which time this write is done.
        s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            contentType = req.get_header_value("Content-Type");
            res.set_content(req.body, "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        // 65536 bytes, far over the limit of 1000 that the failure table sets for this route.
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // Holds the reply back until the test opens the gate, so a test decides by itself how long
        // the server stays silent.
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            server.WaitAtGate();
            res.set_content("late", "text/plain");
        });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        s.Get("/to-hello",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            // Promises 1000 bytes, sends 10 and closes.
            res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
                // The first call comes with offset 0 and sends ten bytes. Returning false ends the
                // transfer, so the other 990 promised bytes do not come and the client sees the
                // connection close early.
                if (offset > 0)
                    return false;
                sink.write("0123456789", 10);
                return false;
            });
        });
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a
        // server that did not start.
        ASSERT_TRUE(server.Start());
    }

    // Steps frames (waiting briefly for the network between them) until the request completes.
    Result<WebResponse> Await(const Pending<WebResponse>& pending) {
        EXPECT_TRUE(StepUntil(
            [&] {
                // Waiting for the network inside the condition keeps the loop from using up its
                // frames before the reply has had time to arrive.
                WebClient::WaitForActivity(20);
                return pending.ready();
            },
            2000));
        // EXPECT_TRUE above does not stop the test, and a request that never completed has no
        // result to read. The made-up failure lets the caller's own check report it instead of
        // dereferencing null.
        return pending.result() ? *pending.result() : Result<WebResponse>::Fail("never completed");
    }

    testsupport::LoopbackServer server;
    std::string contentType;
};

TEST_F(WebClientTest, RoutineAwaitsStatusAndBody) {
    Fetcher* f = GameObject::Create("fetcher")->AddComponent<Fetcher>();
    f->StartCoroutine(f->Fetch(WebRequest::Get(server.Url("/hello"))));
    // Must be an ASSERT, because got is still empty if the routine has not finished and the lines
    // below read through it.
    ASSERT_TRUE(StepUntil(
        [&] {
            WebClient::WaitForActivity(20);
            return f->got.has_value();
        },
        2000));
    ASSERT_TRUE(f->got->ok()) << f->got->error();
    EXPECT_EQ(f->got->value().status, 200);
    EXPECT_EQ(f->got->value().body, "hi there");
    EXPECT_EQ(WebClient::inFlight(), 0u);
}

TEST_F(WebClientTest, PostSendsItsBodyWhichOutlivesTheCaller) {
    Pending<WebResponse> p;
    {
        // The request and its body are temporaries of this block; the transfer keeps its own copy.
        std::string body = R"({"GAME":"Zarvel"})";
        p = WebClient::Send(WebRequest::Post(server.Url("/echo"), body, "application/json"));
        // Overwrites the caller's buffer with hashes, so a transfer that still read from it would
        // echo those instead of the JSON.
        body.assign(body.size(), '#');
    }
    Result<WebResponse> r = Await(p);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().body, R"({"GAME":"Zarvel"})");
    EXPECT_EQ(contentType, "application/json");
}

TEST_F(WebClientTest, FailuresGiveAnErrorText) {
    // A FIFO nobody writes would hold a reader for ever in open(); it is refused without waiting.
    ASSERT_EQ(::mkfifo((dataDir / "pipe").c_str(), 0600), 0);
    // 4000 bytes on disk against the limit of 1000 in its row, so the size limit is checked for
    // files as well as for web replies.
    std::ofstream(dataDir / "big.json") << std::string(4000, ' ');
    struct Case {
        const char* name;
        std::string url;
        size_t maxBody;
        // Looked for anywhere inside the error text, so the words around it may change without
        // breaking the row.
        std::string errorPart;
    };
    const Case cases[] = {
        {"an HTTP error status", server.Url("/missing"), WebRequest::kDefaultMaxBodyBytes, "HTTP error 404"},
        {"a reply over the size limit", server.Url("/big"), 1000, "larger than 1000 bytes"},
        {"a redirect to another scheme", server.Url("/to-file"), WebRequest::kDefaultMaxBodyBytes, ""},
        {"a connection closed mid-reply", server.Url("/cut"), WebRequest::kDefaultMaxBodyBytes, ""},
        {"no server at the port", "http://127.0.0.1:1/x", WebRequest::kDefaultMaxBodyBytes, ""},
        {"a scheme that is not fetched", "ftp://127.0.0.1/x", WebRequest::kDefaultMaxBodyBytes,
         "unsupported address"},
        {"a file that is not there", WebClient::FileUrl(dataDir / "none.json"),
         WebRequest::kDefaultMaxBodyBytes, "cannot open"},
        {"a FIFO", WebClient::FileUrl(dataDir / "pipe"), WebRequest::kDefaultMaxBodyBytes,
         "is not a regular file"},
        {"a device", "file:///dev/zero", WebRequest::kDefaultMaxBodyBytes, "is not a regular file"},
        {"a folder", WebClient::FileUrl(dataDir), WebRequest::kDefaultMaxBodyBytes, "is not a regular file"},
        {"a file over the size limit", WebClient::FileUrl(dataDir / "big.json"), 1000,
         "larger than 1000 bytes"},
        {"a file on another host", "file://elsewhere/etc/hostname", WebRequest::kDefaultMaxBodyBytes,
         "unsupported address"},
    };
    // Each request is awaited before the next is sent, so a row that leaves something behind shows
    // in the count after the loop.
    for (const Case& c : cases) {
        WebRequest request = WebRequest::Get(c.url);
        request.maxBodyBytes = c.maxBody;
        Result<WebResponse> r = Await(WebClient::Send(request));
        // EXPECT and not ASSERT, so one bad row does not hide the rows after it; the name tells
        // which one failed.
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error().find(c.errorPart), std::string::npos) << c.name << ": " << r.error();
    }
    EXPECT_EQ(WebClient::inFlight(), 0u);
}

TEST_F(WebClientTest, RedirectWithinTheSchemeIsFollowed) {
    Result<WebResponse> r = Await(WebClient::Get(server.Url("/to-hello")));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().body, "hi there");
}

TEST_F(WebClientTest, FileAddressesAreRead) {
    // The spaces send the name through both directions of the encoding: FileUrl writes them as
    // %20, and the read has to turn them back to find the file.
    const auto file = dataDir / "a list with spaces.json";
    std::ofstream(file) << R"({"Sheet1":[]})";
    Result<WebResponse> r = Await(WebClient::Get(WebClient::FileUrl(file)));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().body, R"({"Sheet1":[]})");
    // A file has no HTTP status, so a good file read carries 0. Code that takes only 200 for
    // success would reject it.
    EXPECT_EQ(r.value().status, 0);
}

TEST_F(WebClientTest, WithAReadWaitAFileIsReadAtOnceAndAnswersInTheNextFrame) {
    // Replaces the 0 from SetUp. With this wait the file has been read by the time Get returns,
    // while the answer is still kept for the next frame.
    WebClient::SetFileReadWait(5000);
    std::ofstream(dataDir / "online.txt") << "ok";
    Pending<WebResponse> there = WebClient::Get(WebClient::FileUrl(dataDir / "online.txt"));
    Pending<WebResponse> missing = WebClient::Get(WebClient::FileUrl(dataDir / "missing.txt"));
    std::filesystem::remove(dataDir / "online.txt");  // read already: what was there is answered
    // Not ready although the content is already read: the caller gets to go on with its own code
    // before the answer is delivered.
    EXPECT_FALSE(there.ready());
    Step();
    // The missing file follows the same timing as the one that is there: its failure too arrives
    // with the step and not inside Get.
    ASSERT_TRUE(there.ready() && missing.ready());
    ASSERT_TRUE(there.result()->ok()) << there.result()->error();
    EXPECT_EQ(there.result()->value().body, "ok");
    EXPECT_FALSE(missing.result()->ok());
    EXPECT_EQ(WebClient::inFlight(), 0u);
}

TEST_F(WebClientTest, ManyFileReadsAtOnceEachGetTheirOwnFileOnAFewThreads) {
    constexpr int kReads = 24;
    // The handles have to be kept, since a request whose Pending is gone is cancelled.
    std::vector<Pending<WebResponse>> pending;
    std::vector<std::string> bodies;
    for (int i = 0; i < kReads; ++i) {
        std::string name("f");
        name.append(std::to_string(i)).append(".txt");
        // Body and file share the index, "body 7" in f7.txt for example, so an answer given to the
        // wrong request shows up in the comparison below.
        bodies.emplace_back("body ").append(std::to_string(i));
        const auto file = dataDir / name;
        std::ofstream(file) << bodies.back();
        pending.push_back(WebClient::Get(WebClient::FileUrl(file)));
    }
    // One nobody awaits any more, among them, is let go without harm.
    WebClient::Get(WebClient::FileUrl(dataDir / "f0.txt"));
    for (int i = 0; i < kReads; ++i) {
        Result<WebResponse> r = Await(pending[i]);
        ASSERT_TRUE(r.ok()) << r.error();
        EXPECT_EQ(r.value().body, bodies[i]);
    }
    // One more frame, so that the request whose handle was dropped has also left the count before
    // it is checked.
    Step();
    EXPECT_EQ(WebClient::inFlight(), 0u);
    // All the reads were asked for before the first was awaited, so a thread for each read would
    // show here once their number passed the limit.
    EXPECT_LE(FileReader::threads(), FileReader::kMaxThreads);
}

TEST_F(WebClientTest, WithoutTheLibraryWebRequestsFailOnceSaidAndFilesAreStillRead) {
    // A name that no library on the system has makes loading fail, as on a machine without
    // libcurl.
    CurlLibrary::SetFileNameForTests("libtonk-no-such-library.so.0");
    std::ofstream(dataDir / "list.json") << "[]";
    // The capture has to start before the first failing request and end after the last, or a
    // repeated message would be missed.
    testing::internal::CaptureStderr();
    Result<WebResponse> first = Await(WebClient::Get(server.Url("/hello")));
    // The second failure is what makes the check for a single message mean something; it also
    // takes the POST path, where the first was a GET.
    Result<WebResponse> second =
        Await(WebClient::Send(WebRequest::Post(server.Url("/echo"), "{}", "application/json")));
    // File reads do not go through the library, so this one has to succeed while the web requests
    // fail.
    Result<WebResponse> file = Await(WebClient::Get(WebClient::FileUrl(dataDir / "list.json")));
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_FALSE(first.ok());
    EXPECT_EQ(first.error(), CurlLibrary::kMissing);
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error(), CurlLibrary::kMissing);
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file.value().body, "[]");
    EXPECT_EQ(WebClient::inFlight(), 0u);
    // Said once, however many requests fail.
    const size_t at = said.find(CurlLibrary::kMissing);
    ASSERT_NE(at, std::string::npos) << said;
    // Searching again from one character past the first find would turn up a second copy of the
    // message.
    EXPECT_EQ(said.find(CurlLibrary::kMissing, at + 1), std::string::npos) << said;
    // With the library back, the web answers again.
    CurlLibrary::SetFileNameForTests("");
    Result<WebResponse> back = Await(WebClient::Get(server.Url("/hello")));
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value().body, "hi there");
}

TEST_F(WebClientTest, ServerThatNeverAnswersTimesOutOnTheEngineClockWithoutHoldingAFrame) {
    WebRequest request = WebRequest::Get(server.Url("/slow"));
    request.timeoutSeconds = 5;
    Pending<WebResponse> p = WebClient::Send(request);
    // The gate stays closed, so only the timeout can end this request. 4.5 seconds is short of the
    // limit of 5; the step of one more second below makes 5.5 and passes it.
    StepSeconds(4.5);
    WebClient::WaitForActivity(10);
    EXPECT_FALSE(p.ready());
    // Still counted while it waits, so the zero at the end shows that the timeout itself removed
    // the transfer.
    EXPECT_EQ(WebClient::inFlight(), 1u);
    StepSeconds(1);
    ASSERT_TRUE(p.ready());
    // The same words libcurl uses for its own timeout error, so callers see one text for a
    // timeout.
    EXPECT_EQ(p.result()->error(), "Timeout was reached");
    EXPECT_EQ(WebClient::inFlight(), 0u);
}

TEST_F(WebClientTest, SlowServerAnswersWithinTheTimeout) {
    Pending<WebResponse> p = WebClient::Get(server.Url("/slow"));
    // No timeout is set on this request, so the default one has to be longer than these three
    // seconds.
    StepSeconds(3);
    EXPECT_FALSE(p.ready());
    // Only now can the handler go on and send its reply; anything ready before this would not have
    // come from the server.
    server.OpenGate();
    Result<WebResponse> r = Await(p);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r.value().body, "late");
}

TEST_F(WebClientTest, TransferNobodyAwaitsIsCancelled) {
    {
        Pending<WebResponse> dropped = WebClient::Get(server.Url("/slow"));
        // Stepped while the handle is still alive, so the transfer is seen in flight before it is
        // let go.
        Step();
        EXPECT_EQ(WebClient::inFlight(), 1u);
    }
    // Leaving the block drops the last handle, and the client acts on that in its next frame, so
    // the count is read only after this step.
    Step();
    EXPECT_EQ(WebClient::inFlight(), 0u);
}

TEST_F(WebClientTest, AFreshEngineEndsTransfersAsAbandoned) {
    Pending<WebResponse> p = WebClient::Get(server.Url("/slow"));
    Step();
    // Completes the waiting Pending on the spot, with no further frame, so whoever awaits it gets
    // an error rather than waiting for ever.
    WebClient::CancelAll();
    ASSERT_TRUE(p.ready());
    EXPECT_EQ(p.result()->error(), kOperationAbandoned);
}

TEST_F(WebClientTest, InterceptorAnswersInsteadOfTheNetwork) {
    std::vector<std::string> seen;
    // Receives the whole request together with its completer, and stores the method and address so
    // the test can check what would have been sent.
    WebClient::SetInterceptor([&](const WebRequest& request, Completer<WebResponse>& completer) {
        seen.push_back(request.method + " " + request.url);
        // Completing here, inside the call to Get, is why the Pending below is ready without a
        // step.
        completer.Complete(WebResponse{200, "faked"});
        return true;
    });
    Pending<WebResponse> p = WebClient::Get("http://example.invalid/list");
    ASSERT_TRUE(p.ready());
    EXPECT_EQ(p.result()->value().body, "faked");
    EXPECT_EQ(seen, std::vector<std::string>{"GET http://example.invalid/list"});
}

// A plain TEST without the fixture: these functions only work on strings, so neither a server nor
// an engine is needed.
TEST(WebClientAddress, ResolvesLinksAndEncodesFilePaths) {
    struct Case {
        const char *base, *ref, *resolved;
    };
    // The third row, traced: the base loses its query, fragment and last segment and leaves /a/b/,
    // then ".." takes b, which gives /a/up.png with the query and fragment of the link. The scheme
    // is put in lower case while the host keeps its capitals. Surplus ".." segments stop at the
    // root, as in the fourth row.
    const Case cases[] = {
        {"file:///data/moregames/android.json", "icons/a.png", "file:///data/moregames/icons/a.png"},
        {"http://h/x/list", "https://o/i.png", "https://o/i.png"},
        {"HTTP://Host:8080/a/b/c?q=1#f", "../up.png?v=2#x", "http://Host:8080/a/up.png?v=2#x"},
        {"http://h/a/b", "../../../../up.png", "http://h/up.png"},
        {"http://h/a/b", "./x/./y/../z.png", "http://h/a/x/z.png"},
        {"http://h/a/b", "/abs.png", "http://h/abs.png"},
        {"http://h/a/b", "//other/p.png", "http://other/p.png"},
        {"http://h/a/b?q", "", "http://h/a/b?q"},
        {"http://h/a/b?q", "?r", "http://h/a/b?r"},
        {"http://h", "i.png", "http://h/i.png"},
        {"https://h/a/", "HTTPS://o", "https://o/"},
        {"file:///d/list.json", "FILE://localhost/etc/x", "file://localhost/etc/x"},
        {"file:///d/list.json", "a b\xe0\xa4\x95.png", "file:///d/a%20b%E0%A4%95.png"},
        // Nothing to resolve against, or a control character in either.
        {"not an address", "i.png", ""},
        {"http://h/a", "a\tb.png", ""},
        {"http://h/\na", "b.png", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WebClient::Resolve(c.base, c.ref), c.resolved) << c.base << " + " << c.ref;
    EXPECT_EQ(WebClient::FileUrl("/a b/c#d.png"), "file:///a%20b/c%23d.png");
    // Given in lower case, so callers can compare schemes without minding how an address was
    // typed.
    EXPECT_EQ(WebClient::SchemeOf("HTTPS://x"), "https");
    EXPECT_EQ(WebClient::SchemeOf("no scheme"), "");
    // An address a reply names keeps to the reply's kind.
    EXPECT_TRUE(WebClient::SameKind("http://h/list", "https://o/i.png"));
    EXPECT_TRUE(WebClient::SameKind("file:///data/list.json", "file:///data/icons/a.png"));
    // A list fetched from the web must not be able to name a local file, and the row after next
    // checks the opposite direction.
    EXPECT_FALSE(WebClient::SameKind("http://h/list", "file:///etc/passwd"));
    EXPECT_FALSE(WebClient::SameKind("https://h/list", "FILE://localhost/etc/passwd"));
    EXPECT_FALSE(WebClient::SameKind("file:///data/list.json", "http://h/i.png"));
    // Equal schemes are not enough: ftp belongs neither to the web kind, where http and https
    // count as one, nor to the file kind.
    EXPECT_FALSE(WebClient::SameKind("ftp://h/list", "ftp://h/i.png"));
}

}  // namespace
