/*
 * Sends real requests to a small HTTP server on the loopback address and checks what each one
 * reports: result, status, body, error, progress, log lines and callbacks. The usual path is to
 * create a request, send() it, then run frames until isDone() holds, since a reply reaches the
 * request as frames run. Requests refused by the address or header rules end inside send(), but
 * their callbacks still wait for the next frame. Some server handlers stall until the test sets
 * the shared release flag, which lets a test look at a request halfway through.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <thread>

#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/web/WebClient.h"
#include "engine/web/WebRequest.h"

using engine::WebForm;
using engine::WebRequest;
using engine::WebResult;

namespace {

class WebRequestTest : public testing_support::EngineTest {
protected:
    testing_support::LoopbackServer srv;
    // Written by the test and read by handlers on the server's threads, hence atomic.
    std::atomic<bool> release{false};

    void SetUp() override {
        auto& s = srv.server();
        s.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Reply", "yes");
            res.set_content("hello " + req.get_header_value("X-Test"), "text/plain");
        });
        // Answers in four lines: the content type, the raw body, then the two decoded fields. The
        // raw line shows how the form was encoded, the others that it decodes to what was sent.
        s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "\n" + req.body + "\n" +
                                req.get_param_value("userdata") + "\n" + req.get_param_value("name"),
                            "text/plain");
        });
        auto echo = [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + " " + req.get_header_value("Content-Type") + " " + req.body, "text/plain");
        };
        s.Put("/echo", echo);
        s.Patch("/echo", echo);
        s.Delete("/echo", echo);
        // Routes are registered by method, so the 404 needs one for GET and another for POST.
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        s.Post("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            waitForRelease();
            res.set_content("late", "text/plain");
        });
        // The target is a plain http address that a request could fetch directly, so a refusal
        // comes from the redirect itself.
        s.Get("/to-http", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(srv.url("/hello"));
        });
        // Sends 256 KiB of 'a' at once and holds back the same amount of 'b' until the release.
        // The total is given up front, so the client knows the expected length.
        s.Get("/halves", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kHalves, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= kHalves / 2) waitForRelease();
                                         std::string chunk(kHalves / 2, offset == 0 ? 'a' : 'b');
                                         sink.write(chunk.data(), chunk.size());
                                         return true;
                                     });
        });
        // Sends eight pieces of 1024 bytes without announcing a length. The piece at offset 7168
        // reaches 8192 and ends the reply.
        s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                std::string chunk(1024, 'c');
                sink.write(chunk.data(), chunk.size());
                if (offset + chunk.size() >= 8192) sink.done();
                return true;
            });
        });
        // As many bytes as /chunked, but with the length known from the start.
        s.Get("/sized", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(8192, 's'), "application/octet-stream");
        });
        // Started after the routes are in place. A failed assertion here keeps the test body from
        // running.
        ASSERT_TRUE(srv.start());
    }

    void TearDown() override {
        // Comes first, so that a handler still waiting returns now and does not hold up the
        // server's stop for up to three seconds.
        release = true;
        engine.reset();  // closes the kept-alive connections, so the server stops at once
        srv.stop();
    }

    static constexpr size_t kHalves = 512 * 1024;

    // A stalled handler waits for the test, but never for long.
    void waitForRelease() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!release && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // Steps frames until `done` holds, bounded in real time.
    template <class Pred>
    bool pumpUntil(Pred done, double seconds = 3.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // The condition is tested before the clock and before a frame is run, so one that already
        // holds costs nothing. The short sleep gives the server real time to answer between
        // frames.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // True means that the request has ended, not that it succeeded, so callers still check the
    // result.
    bool finish(const std::shared_ptr<WebRequest>& r) {
        return pumpUntil([&] { return r->isDone(); });
    }
};

TEST_F(WebRequestTest, GetReportsStatusBodyAndReplyHeadersAndSendsHeaders) {
    auto r = WebRequest::get(srv.url("/hello"), {{"X-Test", "abc"}});
    r->send();
    // Sending does not wait for the reply: the request is still open when send() returns.
    EXPECT_FALSE(r->isDone());
    ASSERT_TRUE(finish(r));
    EXPECT_TRUE(r->succeeded());
    EXPECT_EQ(r->result(), WebResult::Success);
    EXPECT_EQ(r->status(), 200);
    EXPECT_EQ(r->body(), "hello abc");
    EXPECT_EQ(r->error(), "");
    // The server wrote X-Reply, so header names are matched without regard to case.
    EXPECT_EQ(r->responseHeader("x-reply"), "yes");
    EXPECT_DOUBLE_EQ(r->progress(), 1.0);
}

TEST_F(WebRequestTest, LocalhostByNameCountsAsLoopback) {
    auto r = WebRequest::get("http://localhost:" + std::to_string(srv.port()) + "/hello", {{"X-Test", "lh"}});
    r->send();
    ASSERT_TRUE(finish(r));
    EXPECT_EQ(r->body(), "hello lh") << r->error();
}

TEST_F(WebRequestTest, SeveralRequestsInFlightAllFinish) {
    std::vector<std::shared_ptr<WebRequest>> rs;
    for (int i = 0; i < 6; ++i) {
        rs.push_back(WebRequest::get(srv.url("/hello"), {{"X-Test", std::to_string(i)}}));
        rs.back()->send();
    }
    // Read before a frame has run: requests count from send() on, whether or not the network has
    // begun.
    EXPECT_EQ(engine->service<engine::WebClient>().inFlight(), 6u);
    ASSERT_TRUE(pumpUntil([&] { return std::all_of(rs.begin(), rs.end(), [](auto& r) { return r->isDone(); }); }));
    // Each reply carries its own index, so a body handed to the wrong request would show.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rs[i]->body(), "hello " + std::to_string(i));
    EXPECT_EQ(engine->service<engine::WebClient>().inFlight(), 0u);
}

TEST_F(WebRequestTest, FormPostEncodesBase64AndUnicodeSoTheyArriveIntact) {
    // Holds the characters of base64 that a form can damage: a bare + would be decoded as a space.
    // The name adds & and =, which separate fields, and %, which starts an escape.
    const std::string payload = "q+/w==AB+c/9=";
    const std::string name = "日本語 a&b=c%";
    auto r = WebRequest::post(srv.url("/form"), WebForm{{"userdata", payload}, {"name", name}});
    r->send();
    ASSERT_TRUE(finish(r));
    ASSERT_TRUE(r->succeeded()) << r->error();
    std::istringstream lines(r->body());
    std::string type, raw, gotPayload, gotName;
    std::getline(lines, type);
    std::getline(lines, raw);
    std::getline(lines, gotPayload);
    std::getline(lines, gotName);
    EXPECT_EQ(type, "application/x-www-form-urlencoded");
    // Looks at the bytes on the wire. Neither + nor / may appear, so a space must be sent as %20
    // too.
    EXPECT_EQ(raw.find_first_of("+/"), std::string::npos) << raw;
    EXPECT_EQ(gotPayload, payload);
    EXPECT_EQ(gotName, name);
}

TEST(WebFormTest, PercentEncodesEverythingButUnreservedCharacters) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a+b/c=", "a%2Bb%2Fc%3D"},
        {"a b&c", "a%20b%26c"},
        {"é", "%C3%A9"},
        {"", ""},
    };
    // Encoding works on UTF-8 bytes, so é gives two escapes. A space becomes %20, not +.
    for (const auto& c : cases) EXPECT_EQ(WebForm::percentEncode(c.in), c.out) << c.in;
    // Field names are encoded like values, fields keep their order, and an empty value keeps its
    // equals sign.
    EXPECT_EQ((WebForm{{"k 1", "v=1"}, {"k2", ""}}).encode(), "k%201=v%3D1&k2=");
}

TEST_F(WebRequestTest, PutPatchDeleteSendMethodBodyAndContentType) {
    // The server answers with method, content type and body, separated by spaces. DELETE has
    // neither type nor body, so its answer ends in two spaces.
    const struct {
        std::shared_ptr<WebRequest> request;
        std::string expected;
    } cases[] = {
        {WebRequest::put(srv.url("/echo"), R"({"a":1})", "application/json"), R"(PUT application/json {"a":1})"},
        {WebRequest::patch(srv.url("/echo"), "x=2", "text/plain"), "PATCH text/plain x=2"},
        {WebRequest::del(srv.url("/echo")), "DELETE  "},
    };
    // The three are sent before the first is waited for, so they are in flight together.
    for (const auto& c : cases) c.request->send();
    for (const auto& c : cases) {
        ASSERT_TRUE(finish(c.request));
        EXPECT_TRUE(c.request->succeeded()) << c.request->error();
        EXPECT_EQ(c.request->body(), c.expected);
    }
}

TEST_F(WebRequestTest, ErrorStatusIsDoneButNotSucceededAndKeepsTheBody) {
    auto r = WebRequest::get(srv.url("/missing"));
    r->send();
    ASSERT_TRUE(finish(r));
    EXPECT_FALSE(r->succeeded());
    // An answer with an error status is a ProtocolError. ConnectionError is for requests that got
    // no complete reply, as in the tests below.
    EXPECT_EQ(r->result(), WebResult::ProtocolError);
    EXPECT_EQ(r->status(), 404);
    EXPECT_EQ(r->body(), "not here");
    EXPECT_NE(r->error().find("404"), std::string::npos);
}

TEST_F(WebRequestTest, LogsNameMethodHostPathAndStatusButNeitherQueryNorBody) {
    // Must exist before the request is sent, to catch the lines it logs.
    engine::Log::Capture cap;
    auto r = WebRequest::post(srv.url("/missing?auth=TOKEN123"), WebForm{{"userdata", "SECRETPAYLOAD"}});
    r->send();
    ASSERT_TRUE(finish(r));
    // The path ends where the query would begin: the status follows straight after /missing.
    EXPECT_TRUE(cap.contains("[Web] POST 127.0.0.1:" + std::to_string(srv.port()) + "/missing answered 404"));
    EXPECT_FALSE(cap.contains("TOKEN123"));
    EXPECT_FALSE(cap.contains("SECRETPAYLOAD"));
}

TEST_F(WebRequestTest, ProgressRisesThroughTheBodyToOne) {
    auto r = WebRequest::get(srv.url("/halves"));
    r->send();
    double last = 0;
    bool monotonic = true;
    // Called before each frame of both waits, so a step backwards between two frames would be
    // noticed.
    auto watch = [&] {
        monotonic = monotonic && r->progress() >= last;
        last = r->progress();
    };
    // The server sends half, then waits for the test to have seen it.
    ASSERT_TRUE(pumpUntil([&] {
        watch();
        return r->progress() > 0 || r->isDone();
    }));
    EXPECT_GT(r->progress(), 0.0);
    // At most half of the body can have arrived, as the server holds the rest until the release
    // below.
    EXPECT_LT(r->progress(), 1.0);
    EXPECT_EQ(r->bytesExpected(), static_cast<int64_t>(kHalves));
    release = true;
    ASSERT_TRUE(pumpUntil([&] {
        watch();
        return r->isDone();
    }));
    EXPECT_TRUE(r->succeeded()) << r->error();
    EXPECT_TRUE(monotonic);
    EXPECT_DOUBLE_EQ(r->progress(), 1.0);
    EXPECT_EQ(r->bytesReceived(), kHalves);
    EXPECT_EQ(r->body().size(), kHalves);
    // The last byte comes from the second half, so the part sent after the release was appended.
    EXPECT_EQ(r->body().back(), 'b');
}

TEST_F(WebRequestTest, TimeOutEndsAStalledRequest) {
    auto r = WebRequest::get(srv.url("/stall"));
    // Far shorter than the three seconds that the handler and finish() allow, so the request's own
    // limit is what ends it.
    r->setTimeout(0.2).send();
    ASSERT_TRUE(finish(r));
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    // The result is the same as for a refused connection: just the error text tells a time out
    // apart.
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
}

TEST_F(WebRequestTest, RefusedPortGivesAConnectError) {
    // Starting and stopping a second server yields a port where nothing listens. The address is
    // read while that server still runs.
    testing_support::LoopbackServer closed;
    ASSERT_TRUE(closed.start());
    const std::string url = closed.url("/");
    closed.stop();
    auto r = WebRequest::get(url);
    r->send();
    ASSERT_TRUE(finish(r));
    EXPECT_EQ(r->result(), WebResult::ConnectionError);
    // No reply came, so there is no status to report.
    EXPECT_EQ(r->status(), 0);
    EXPECT_NE(r->error().find("connect"), std::string::npos) << r->error();
}

TEST_F(WebRequestTest, AddressesOutsideThePolicyAreRefusedBeforeAnyTraffic) {
    const char* urls[] = {
        "http://example.com/x?k=SECRET",  // plain http to a remote host
        "http://10.1.2.3/",
        "http://127.0.0.1.example.com/",
        "http://[::ffff:127.0.0.1]/",
        "ftp://127.0.0.1/file",
        "file:///etc/passwd",
        "gopher://localhost/",
        "not an address",
    };
    for (const char* url : urls) {
        // A fresh capture for each address, so the refusal logged for an earlier one cannot
        // satisfy the check.
        engine::Log::Capture cap;
        int calls = 0;
        auto r = WebRequest::get(url);
        r->onComplete([&](WebRequest&) { ++calls; }).send();
        // No frame has run yet: the refusal happens inside send().
        EXPECT_TRUE(r->isDone()) << url;
        EXPECT_EQ(r->result(), WebResult::Refused) << url;
        EXPECT_FALSE(r->error().empty()) << url;
        EXPECT_EQ(engine->service<engine::WebClient>().inFlight(), 0u) << url;
        EXPECT_TRUE(cap.contains("refused")) << url;
        EXPECT_FALSE(cap.contains("SECRET")) << url;
        EXPECT_EQ(calls, 0) << "callback ran inside send(): " << url;
        frame();
        EXPECT_EQ(calls, 1) << url;
    }
}

TEST_F(WebRequestTest, HeaderWithALineBreakIsRefused) {
    // Sent as it stands, the value would end its own line and add X-Injected as a second header.
    auto r = WebRequest::get(srv.url("/hello"), {{"X-Test", "a\r\nX-Injected: 1"}});
    r->send();
    EXPECT_EQ(r->result(), WebResult::Refused);
}

TEST_F(WebRequestTest, RedirectToPlainHttpIsNotFollowed) {
    auto r = WebRequest::get(srv.url("/to-http"));
    r->send();
    // The first address is allowed, so unlike the refusals above this one is known only after the
    // server has answered.
    ASSERT_TRUE(finish(r));
    EXPECT_EQ(r->result(), WebResult::Refused);
    EXPECT_NE(r->error().find("redirect"), std::string::npos) << r->error();
    // Had the redirect been followed, the body would hold the greeting from /hello.
    EXPECT_EQ(r->body(), "");
}

TEST_F(WebRequestTest, ReplyAboveTheLimitFailsWithKnownOrUnknownLength) {
    engine->service<engine::WebClient>().setMaxBodyBytes(4000);
    // Both replies are 8192 bytes. The first announces a length above the limit, while the second
    // can be caught only by counting what arrives.
    for (const char* path : {"/sized", "/chunked"}) {
        auto r = WebRequest::get(srv.url(path));
        r->send();
        ASSERT_TRUE(finish(r)) << path;
        EXPECT_EQ(r->result(), WebResult::ConnectionError) << path;
        EXPECT_NE(r->error().find("too large"), std::string::npos) << path << ": " << r->error();
        EXPECT_LE(r->body().size(), 4000u) << path;
    }
}

TEST_F(WebRequestTest, AbortEndsTheRequestAndItsCallbackRunsOnceOnTheNextFrame) {
    int calls = 0;
    WebResult seen = WebResult::InProgress;
    auto r = WebRequest::get(srv.url("/stall"));
    r->onComplete([&](WebRequest& done) {
         ++calls;
         seen = done.result();
     }).send();
    // Gives the request a few frames under way, so the abort meets a stalled transfer and not one
    // just queued.
    frames(3);
    r->abort();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::Aborted);
    // Aborting ends the request at once but leaves the callback to the next frame, so the caller
    // is not re-entered from abort().
    EXPECT_EQ(calls, 0);
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, WebResult::Aborted);
    // A second abort changes nothing and does not bring the callback back.
    r->abort();
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(engine->service<engine::WebClient>().inFlight(), 0u);
}

TEST_F(WebRequestTest, ASavedReplyGoesToItsFileWithItsDigestAndAnyOtherEndLeavesNoFile) {
    // An array and not a pointer to a literal, because mkdtemp writes the final name over the X's.
    char tmpl[] = "/tmp/quillamo-saved-XXXXXX";
    ASSERT_TRUE(mkdtemp(tmpl));
    const std::filesystem::path dir = tmpl;
    // SHA-256 of the 8192 's' bytes /sized serves.
    const std::string sized = "5c1e65f3d63f898f29d746c5aa830d175536d3d8d46db800b9ac392e21d7b17a";
    struct Case {
        // The flag tells whether a file should remain. /missing does send a body, but a 404 must
        // not leave it on disk.
        const char* path;
        bool kept;
    };
    for (const Case& c : {Case{"/sized", true}, Case{"/chunked", true}, Case{"/missing", false}}) {
        const auto file = dir / "reply.download";
        auto r = WebRequest::get(srv.url(c.path));
        r->saveTo(file.string()).send();
        ASSERT_TRUE(finish(r)) << c.path;
        EXPECT_EQ(r->succeeded(), c.kept) << c.path;
        EXPECT_EQ(std::filesystem::exists(file), c.kept) << c.path;
        EXPECT_TRUE(r->body().empty()) << c.path;  // nothing kept in memory
        if (c.kept) {
            EXPECT_EQ(std::filesystem::file_size(file), 8192u) << c.path;
            // SHA-256 is 32 bytes, written as 64 hex digits.
            EXPECT_EQ(r->savedSha256().size(), 64u);
        }
        if (std::string(c.path) == "/sized") {
            EXPECT_EQ(r->savedSha256(), sized);
        }
        // The name is used again in the next round, where a leftover would make the check for
        // /missing fail.
        std::filesystem::remove(file);
    }
    // Cut off halfway, by an abort or by the request going away: no half file stays.
    for (bool dropInstead : {false, true}) {
        const auto file = dir / "half.download";
        auto r = WebRequest::get(srv.url("/halves"));
        r->saveTo(file.string()).send();
        // Waits for the first bytes, so there is a partial file to clean up. The server keeps the
        // second half back, so the reply cannot finish first.
        ASSERT_TRUE(pumpUntil([&] { return r->bytesReceived() > 0; }));
        EXPECT_TRUE(std::filesystem::exists(file));
        if (dropInstead) {
            // No frame can run after this, which is why the case comes last and the loop ends with
            // it.
            engine.reset();  // the engine goes with the request in flight
        } else {
            r->abort();
        }
        // The test's own hold on the request goes before the file is looked for.
        r.reset();
        EXPECT_FALSE(std::filesystem::exists(file)) << dropInstead;
        if (dropInstead) break;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(WebRequestTest, CompletionCallbackRunsDuringAFrameWithTheReply) {
    std::string seen;
    int64_t frameSeen = 0;
    auto r = WebRequest::get(srv.url("/hello"), {{"X-Test", "cb"}});
    r->onComplete([&](WebRequest& done) {
         seen = done.body();
         frameSeen = engine->time().frameCount;
     }).send();
    ASSERT_TRUE(pumpUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, "hello cb");
    // The condition is tested right after each frame, so equal counts mean that the callback ran
    // within the last frame, not between frames.
    EXPECT_EQ(frameSeen, engine->time().frameCount);
}

TEST_F(WebRequestTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    engine::Log::Capture cap;
    bool secondRan = false;
    // A refused address ends at once without the server, so both callbacks are due in the same
    // frame, the throwing one sent first.
    auto first = WebRequest::get("ftp://127.0.0.1/");
    first->onComplete([](WebRequest&) { throw std::runtime_error("boom"); }).send();
    auto second = WebRequest::get("ftp://127.0.0.1/");
    second->onComplete([&](WebRequest&) { secondRan = true; }).send();
    frame();
    EXPECT_TRUE(cap.contains("threw: boom"));
    EXPECT_TRUE(secondRan);
}

struct Awaiter : engine::Component {
    std::shared_ptr<WebRequest> request;
    std::string result;
    // Suspends until the request has ended. Failure also writes a result, so a test waiting for a
    // non-empty string does not have to run into its time limit.
    engine::Routine fetch() {
        co_await request;
        result = request->succeeded() ? request->body() : "failed";
    }
};

TEST_F(WebRequestTest, RoutineCanAwaitARequest) {
    auto* node = engine::Node::create("awaiter");
    auto* a = node->addComponent<Awaiter>();
    a->request = WebRequest::get(srv.url("/hello"), {{"X-Test", "co"}});
    a->request->send();
    a->startRoutine(a->fetch());
    ASSERT_TRUE(pumpUntil([&] { return !a->result.empty(); }));
    EXPECT_EQ(a->result, "hello co");
}

TEST_F(WebRequestTest, RequestsStillInFlightWhenTheEngineGoesAreAbortedQuietly) {
    int calls = 0;
    auto r = WebRequest::get(srv.url("/stall"));
    r->onComplete([&](WebRequest&) { ++calls; }).send();
    frames(2);
    // Destroys the engine while the server still stalls. The request is marked aborted, but its
    // callback is dropped, since no further frame will come to run it.
    engine.reset();
    EXPECT_TRUE(r->isDone());
    EXPECT_EQ(r->result(), WebResult::Aborted);
    EXPECT_EQ(calls, 0);
    // The test still holds the request after its engine has gone, so a late abort must cope
    // without one.
    r->abort();
}

}  // namespace
