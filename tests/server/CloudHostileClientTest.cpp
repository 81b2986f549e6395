// What a hostile or clumsy client tries against quillamo-cloud: slow sockets,
// parallel guesses, restarts, paths out of the static folder, sizes, other
// clients' buckets, requests without the secrets they need.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sqlite3.h>
#include <unistd.h>

#include <thread>

#include "engine/core/Log.h"
#include "tests/server/CloudServerFixture.h"
#include "tests/server/RawClient.h"

namespace cloudtest {
namespace {

// Whether the server closed (or answered and closed) the socket within `ms`.
bool closedWithin(int fd, int ms) {
    // `ms` bounds each wait for input. A peer that stays silent that long counts as open.
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return false;
    char buf[512];
    // Input alone does not prove a close, since an answer may come before it. The loop drains what
    // has arrived until recv gives 0, the orderly end of the stream.
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0) return true;
        // EAGAIN means that nothing more has arrived yet. Other errors, such as a reset
        // connection, count as closed.
        if (n < 0) return errno != EAGAIN;
        if (::poll(&p, 1, ms) <= 0) return false;
    }
}

// Keeps just the permission bits. A failed stat gives -1, which equals no real mode, so a missing
// file fails the comparison.
int fileMode(const std::filesystem::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

TEST_F(CloudServerTest, SlowClientsNeverDelayOthers) {
    startServer([](cloud::ServerOptions& o, auto&) { o.threads = 4; });
    // The blank line that ends a request head is left out, so the server can neither answer the
    // request nor move on to its body.
    const std::string part = "POST /backupData HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n";
    auto slowFrom = [&](const std::string& source) {
        const int fd = connectFrom(source.c_str(), server->port());
        // A fatal ASSERT returns void and would not compile in a lambda that returns int. The
        // check is therefore non-fatal, and the send is guarded by hand. The caller closes the
        // descriptor.
        EXPECT_GE(fd, 0) << source;
        if (fd >= 0) {
            EXPECT_EQ(::send(fd, part.data(), part.size(), MSG_NOSIGNAL), static_cast<ssize_t>(part.size()));
        }
        return fd;
    };
    // 70 clients, each stuck inside its request head, on four workers.
    std::vector<int> many;
    for (int i = 1; i <= 70; ++i) many.push_back(slowFrom("127.0.1." + std::to_string(i)));
    auto c = client();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c.post("/backupData", sampleBackup(i)).status(), 1) << "answered at once";
    int open = 0;
    // An open socket costs the full 50 ms, so this pass takes about 3.5 seconds when all seventy
    // are still waiting.
    for (int fd : many) open += closedWithin(fd, 50) ? 0 : 1;
    EXPECT_EQ(open, 70) << "the slow ones are still waiting, holding no worker";
    for (int fd : many) ::close(fd);

    // 70 from one address: it holds a few connections; the rest are answered 503 and closed.
    std::vector<int> one;
    for (int i = 0; i < 70; ++i) one.push_back(slowFrom("127.0.0.2"));
    EXPECT_EQ(c.post("/backupData", sampleBackup()).status(), 1);
    open = 0;
    // This server's connectionsPerClient is not set by the test. Eight of the seventy stay open,
    // so 62 must have been turned away.
    for (int fd : one) open += closedWithin(fd, 200) ? 0 : 1;
    EXPECT_EQ(open, 8);
    for (int fd : one) ::close(fd);
    std::vector<int> held;
    // A new address starts with no connections to its name: eight fill its share, and the ninth is
    // the first to be refused.
    for (int i = 0; i < 8; ++i) held.push_back(slowFrom("127.0.0.5"));
    const int ninth = slowFrom("127.0.0.5");
    char buf[64] = {};
    pollfd p{ninth, POLLIN, 0};
    ASSERT_GT(::poll(&p, 1, 2000), 0);
    // recv runs before the string is built from buf, so the bytes are there to copy. Twelve of
    // them are exactly "HTTP/1.1 503", and max turns a failed recv's -1 into 0 instead of a huge
    // size.
    EXPECT_EQ(std::string(buf, static_cast<size_t>(std::max<ssize_t>(0, ::recv(ninth, buf, 12, 0)))), "HTTP/1.1 503");
    for (int fd : held) ::close(fd);
    ::close(ninth);
}

TEST_F(CloudServerTest, TheTrustedProxyHoldsConnectionsBeyondTheCap) {
    // These connections come from the proxy's own address. Twenty is well past the eight that an
    // ordinary address may hold, yet none may be closed, as many clients can share the proxy.
    startServer([](cloud::ServerOptions& o, auto&) { o.trustedProxy = "127.0.0.4"; });
    const std::string part = "POST /backupData HTTP/1.1\r\nContent-Length: 100\r\n";
    std::vector<int> fds;
    for (int i = 0; i < 20; ++i) {
        fds.push_back(connectFrom("127.0.0.4", server->port()));
        ASSERT_GE(fds.back(), 0);
        ::send(fds.back(), part.data(), part.size(), MSG_NOSIGNAL);
    }
    EXPECT_EQ(client().post("/backupData", sampleBackup()).status(), 1);
    int open = 0;
    for (int fd : fds) open += closedWithin(fd, 50) ? 0 : 1;
    EXPECT_EQ(open, 20);
    for (int fd : fds) ::close(fd);
}

// A request has one deadline, however its bytes trickle in (waits on real
// time, a little over a second).
TEST_F(CloudServerTest, ATricklingRequestMeetsItsDeadline) {
    startServer([](cloud::ServerOptions& o, auto&) { o.requestSeconds = 1; });
    const int fd = connectFrom("127.0.0.3", server->port());
    ASSERT_GE(fd, 0);
    // A line every 100 ms for up to 4 s: a time-out per line would never fire.
    std::string got;
    for (int line = 0; line < 40 && got.empty(); ++line) {
        // The first pass puts the request line in front of its header. The 27 in the send below is
        // the length of "POST /backupData HTTP/1.1" with its line end, so a change to that line
        // must change the number too.
        const std::string header = "X-Line-" + std::to_string(line) + ": a\r\n";
        ::send(fd, line == 0 ? ("POST /backupData HTTP/1.1\r\n" + header).c_str() : header.c_str(),
               line == 0 ? 27 + header.size() : header.size(), MSG_NOSIGNAL);
        // The poll is also the pause between lines: it returns early when the server answers, and
        // `got` then ends the loop.
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buf[256];
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n > 0) got.assign(buf, static_cast<size_t>(n));
        }
    }
    ::close(fd);
    EXPECT_EQ(got.substr(0, 12), "HTTP/1.1 408") << "one deadline for the whole request: " << got;
}

// Requests written by hand: a client that waits for "100 Continue", pipelined
// requests on one connection, and heads that are refused before any body.
TEST_F(CloudServerTest, RawRequestsAreAnsweredByTheirHeads) {
    startServer([](cloud::ServerOptions& o, auto&) { o.maxBodyBytes = 1u << 20; });
    // Makes a new connection, sends `request` and collects whatever comes back until the server
    // closes or stays silent for 500 ms. `later` is for a client that holds its body back: it is
    // sent once, when "100 Continue" has been received.
    auto exchange = [&](const std::string& request, const std::string& later = "") {
        const int fd = connectFrom("127.0.0.1", server->port());
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        std::string got;
        char buf[4096];
        pollfd p{fd, POLLIN, 0};
        // With nothing to send later, the flag starts as done, so an interim answer triggers no
        // second send.
        bool sentLater = later.empty();
        while (::poll(&p, 1, 500) > 0) {
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            got.append(buf, static_cast<size_t>(n));
            if (!sentLater && got.find("100 Continue") != std::string::npos) {
                ::send(fd, later.data(), later.size(), MSG_NOSIGNAL);
                sentLater = true;
            }
        }
        ::close(fd);
        return got;
    };
    const std::string body = "userdata=" + PayloadCipher::encrypt(sampleBackup().dump(), kKey);
    std::string encoded;
    // In a form body a bare + reads as a space. Sent unescaped, the cipher text would reach the
    // server altered and could not be decrypted.
    for (char ch : body) encoded += ch == '+' ? std::string("%2B") : ch == '/' ? std::string("%2F") : std::string(1, ch);
    // The head stops after its last field without the blank line, so that a test can add fields
    // before ending it.
    const std::string head = "POST /backupData HTTP/1.1\r\nHost: x\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                             "Content-Length: " + std::to_string(encoded.size()) + "\r\n";
    // The body goes out only if the server answers the head first. The check then wants the final
    // answer directly behind the interim one.
    const auto waited = exchange(head + "Expect: 100-continue\r\n\r\n", encoded);
    EXPECT_EQ(waited.rfind("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK", 0), 0u) << waited;

    // Both requests leave in one send. The first keeps the connection open for the second, whose
    // "Connection: close" lets exchange end at the close instead of waiting out its 500 ms.
    const auto twice = exchange(head + "\r\n" + encoded + head + "Connection: close\r\n\r\n" + encoded);
    EXPECT_EQ(twice.rfind("HTTP/1.1 200", 0), 0u);
    // Starting at 5 skips the first status line at position 0, so a match must be the second
    // answer.
    EXPECT_NE(twice.find("HTTP/1.1 200", 5), std::string::npos) << "both pipelined requests answered";

    struct Case {
        const char* name;
        std::string request;
        const char* status;
    };
    // The heads that announce a body send none, so the answer has to come from the head alone. For
    // example, 2,000,000 is over the limit of 1,048,576 set above, and the chunked request gives
    // no length to check.
    const Case cases[] = {
        {"too large", "POST /backupData HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n", "413"},
        {"chunked", "POST /backupData HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "411"},
        {"bad length", "POST /backupData HTTP/1.1\r\nContent-Length: -4\r\n\r\n", "400"},
        {"not HTTP", "HELLO\r\n\r\n", "400"},
        {"head too long", "GET /" + std::string(20000, 'a') + " HTTP/1.1\r\n\r\n", "431"},
        {"unknown path", "POST /nothing HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "404"},
        {"an operation by GET", "GET /backupData HTTP/1.1\r\n\r\n", "404"},
        {"other method", "PUT /backupData HTTP/1.1\r\nContent-Length: 0\r\n\r\n", "405"},
    };
    // "HTTP/1.1 " is nine characters long, so the status code is the three that follow. An answer
    // shorter than nine makes substr throw, which fails the test as well.
    for (const auto& k : cases)
        EXPECT_EQ(exchange(k.request).substr(9, 3), k.status) << k.name;
}

TEST_F(CloudServerTest, APathCannotWriteLinesIntoTheLog) {
    startServer();
    // The capture has to exist before the request is made, or the line to be checked would be
    // missed.
    engine::Log::Capture log;
    auto r = client().http().Get("/a%0D%0AI%20[Cloud]%20POST%20/backupData%20200%1b[2J");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find_first_of("\r\n\x1b"), std::string::npos) << line;
    // The path is logged decoded, but control bytes are escaped again: %20 shows as a space, while
    // the %1b that was sent comes out as %1B in upper case.
    EXPECT_TRUE(log.contains("GET /a%0D%0AI [Cloud] POST /backupData 200%1B[2J 404"));
}

TEST_F(CloudServerTest, ConcurrentWrongGuessesAreAllCounted) {
    // The guesses stand for several machines, each under the connection cap.
    startServer([](cloud::ServerOptions& o, auto&) {
        // Eight workers can take the largest round, eight guesses, at the same time. With fewer,
        // some guesses would wait in line and the race would be weaker.
        o.threads = 8;
        o.connectionsPerClient = 16;
    });
    auto c = client();
    const std::string email = "guess@example.com";
    // `guesses` wrong codes at once, then the right one: answers whether it still worked.
    auto round = [&](size_t guesses) {
        // An empty code asks for a new one to be mailed, so each round starts its count of tries
        // afresh.
        EXPECT_EQ(c.post("/sendOTP", otpRecord(email, "")).status(), 1);
        const std::string code = outboxCodeFor(email);
        // The wrong guess must differ from the real code, so it changes in the case where the real
        // one is 000000.
        const std::string wrong = code == "000000" ? "111111" : "000000";
        std::vector<int> statuses(guesses, -1);
        std::vector<std::thread> threads;
        for (size_t i = 0; i < guesses; ++i)
            threads.emplace_back([&, i] {
                // A client per thread gives each guess its own connection. Each thread writes its
                // own slot of statuses, so no lock is needed, and the slots are read after the
                // joins.
                auto own = client();
                statuses[i] = own.post("/sendOTP", otpRecord(email, wrong)).status();
            });
        for (auto& t : threads) t.join();
        for (int s : statuses) EXPECT_EQ(s, 0);
        return c.post("/sendOTP", otpRecord(email, code)).status() == 1;
    };
    EXPECT_TRUE(round(4)) << "four tries leave the fifth";
    // If two guesses read the same count and both stored it plus one, five would count as fewer
    // and the right code would still work.
    EXPECT_FALSE(round(5)) << "five simultaneous guesses all count";
    EXPECT_FALSE(round(8)) << "the code is dead after five";
}

TEST_F(CloudServerTest, LimitsHoldAcrossRestarts) {
    auto tune = [](cloud::ServerOptions&, cloud::CloudConfig& c) {
        c.restoreLimit = 3;
        c.otpSendLimit = 2;
    };
    startServer(tune);
    {
        auto c = client();
        // An unknown key is still a counted try, so three of them use up restoreLimit although
        // nothing is restored.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(c.post("/restoreData", Json{{"data_key", "ABCDEFGHJK"}}).userdata(), "not_found");
        for (int i = 0; i < 2; ++i) EXPECT_EQ(c.post("/sendOTP", otpRecord("r@example.com", "")).status(), 1);
    }
    // The first server must be gone before the second starts. The refusals after the restart can
    // then come only from counts that were stored, not from memory.
    server->stop();
    server.reset();
    startServer(tune);
    auto c = client();
    EXPECT_EQ(c.post("/restoreData", Json{{"data_key", "ABCDEFGHJK"}}).userdata(), "rate_limited");
    EXPECT_EQ(c.post("/sendOTP", otpRecord("r@example.com", "")).userdata(), "rate_limited");
    // One second more than an hour, by which time the restore count has lapsed.
    advance(3601);
    EXPECT_EQ(c.post("/restoreData", Json{{"data_key", "ABCDEFGHJK"}}).userdata(), "not_found");
}

TEST_F(CloudServerTest, StaticHostServesOnlyRegularFilesInsideItsFolder) {
    std::filesystem::create_directories(dir / "static" / "sub");
    std::ofstream(dir / "static" / "a.json") << "[1]";
    // This file lies beside the static folder, so a 200 for it under any name would mean that the
    // server had left its folder.
    std::ofstream(dir / "outside.txt") << "outside";
    std::filesystem::create_symlink(dir / "outside.txt", dir / "static" / "link.txt");
    std::filesystem::create_directory_symlink(dir, dir / "static" / "up");
    std::filesystem::create_symlink(dir / "static" / "a.json", dir / "static" / "inner.json");
    ::mkfifo((dir / "static" / "fifo").c_str(), 0600);
    startServer();
    auto c = client();
    struct Case {
        const char* path;
        int status;
    };
    // A link is judged by where it leads: inner.json stays inside and is served, while link.txt
    // and up lead out and look missing. The fifo must be refused by its kind, as opening one for
    // reading without a writer blocks. "/sub/../a.json" is accepted because it resolves to a file
    // inside.
    const Case cases[] = {
        {"/a.json", 200},          {"/inner.json", 200},      {"/link.txt", 404},  {"/up/outside.txt", 404},
        {"/fifo", 404},            {"/sub", 404},             {"/a.json%00.png", 400}, {"/%2e%2e/outside.txt", 404},
        {"/sub/../a.json", 200},
    };
    for (const auto& k : cases) {
        auto r = c.http().Get(k.path);
        ASSERT_TRUE(r) << k.path;
        EXPECT_EQ(r->status, k.status) << k.path;
    }
    auto head = c.http().Head("/a.json");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // HEAD reports the length that a GET would send, the three bytes of "[1]", but carries no
    // body.
    EXPECT_EQ(head->get_header_value("Content-Length"), "3");
    EXPECT_TRUE(head->body.empty());
}

TEST_F(CloudServerTest, AnOtpOfTheWrongTypeIsABadRequest) {
    startServer();
    auto c = client();
    const std::string email = "n@example.com";
    ASSERT_EQ(c.post("/sendOTP", otpRecord(email, "")).status(), 1);
    const std::string code = outboxCodeFor(email);
    // A number, a list, an object and a boolean. None may be taken for an absent code, because
    // that would mail a new one and replace the code in the outbox.
    for (const Json& otp : {Json(123456), Json::array({code}), Json{{"otp", code}}, Json(true)}) {
        Json j = otpRecord(email, "");
        j["otp"] = otp;
        EXPECT_EQ(c.post("/sendOTP", j).userdata(), "bad_request") << otp.dump();
    }
    EXPECT_EQ(outboxCodeFor(email), code) << "no new code was mailed";
    // The refused requests have not used up the code either.
    EXPECT_EQ(c.post("/sendOTP", otpRecord(email, code)).status(), 1);
}

TEST_F(CloudServerTest, EveryOperationTakesAMegabyteAndRefusesMoreThanTheLimit) {
    startServer([](cloud::ServerOptions& o, auto&) { o.maxBodyBytes = 2u << 20; });
    auto c = client();
    const std::string token = signIn(c, server->outboxPath(), "big@example.com");
    Json big = sampleBackup();
    // Encryption must carry these 819,200 bytes past 1,048,576 while staying under the 2 MiB
    // limit. The assert in the loop checks the lower bound before anything is sent.
    big["padding"] = std::string(800 * 1024, 'p');
    // Operations with a field for bulk data carry the weight there; the others get a padding
    // member, so that every path is given a large body.
    const std::vector<std::pair<std::string, Json>> operations = {
        {"/backupData", big},
        {"/restoreData", Json{{"data_key", "ABCDEFGHJK"}, {"padding", big["padding"]}}},
        {"/deleteData", Json{{"data_key", "ABCDEFGHJK"}, {"padding", big["padding"]}}},
        {"/failbackupData", Json{{"dbData", big.dump()}, {"gameData", "{}"}}},
        {"/sendOTP", Json{{"email", "big@example.com"}, {"otp", "000000"}, {"padding", big["padding"]}}},
        {"/checkloginData", loginRecord("big@example.com", "d", token, big.dump())},
        {"/setloginData", loginRecord("big@example.com", "d", token, big.dump())},
        {"/realtimeData", realTimeRecord(0, "big@example.com", "d", big.dump(), token)},
        {"/addTag", Json{{"email", "big@example.com"}, {"tag_ids", Json::array({1})}, {"padding", big["padding"]}}},
        {"/removeTag", Json{{"email", "big@example.com"}, {"tag_ids", Json::array({1})}, {"padding", big["padding"]}, {"session_token", token}}},
        {"/bulkRemoveTagsByEmail", Json{{"email", "big@example.com"}, {"tag_ids", Json::array({1})}, {"padding", big["padding"]}, {"session_token", token}}},
        {"/eventCounterData", Json{{"event_id", "e"}, {"count", 1}, {"padding", big["padding"]}}},
        {"/sheet", Json{{"TP", "10"}, {"email", "big@example.com"}, {"content", big["padding"]}}},
    };
    for (const auto& [path, payload] : operations) {
        const std::string field = PayloadCipher::encrypt(payload.dump(), kKey);
        ASSERT_GT(field.size(), 1u << 20) << path;
        const auto r = c.postRaw(path, {{"userdata", field}});
        // Only transport is checked here: HTTP 200 and a readable reply. The operation itself may
        // still say no, as for a data_key that does not exist.
        EXPECT_EQ(r.http, 200) << path;
        EXPECT_TRUE(r.body.has_value()) << path;
    }
    // Over the limit: refused from the declared length, on every operation.
    const std::string tooLarge(3u << 20, 'A');
    // The field is no valid cipher text, so 413 also shows that the size is judged before any
    // decryption.
    for (const auto& [path, payload] : operations) EXPECT_EQ(c.postRaw(path, {{"userdata", tooLarge}}).http, 413) << path;
    EXPECT_EQ(c.post("/backupData", sampleBackup()).status(), 1) << "the server stays up";
}

TEST_F(CloudServerTest, BackupsCountAgainstTheirClientsQuota) {
    startServer([](cloud::ServerOptions& o, auto&) {
        o.quotaBytes = 64 * 1024;
        // The test's own address acts as the proxy, which lets one machine appear as two clients
        // through forwardedFor.
        o.trustedProxy = "127.0.0.1";
    });
    Json record = sampleBackup();
    // Three notes of 20,480 bytes make 61,440, which leaves room for the rest of each record under
    // the quota of 65,536. A fourth would make 81,920.
    record["User"] = Json::array({"note", std::string(20 * 1024, 'q')});
    auto a = client();
    a.forwardedFor("198.51.100.7");
    auto b = client();
    b.forwardedFor("203.0.113.9");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a.post("/backupData", record).status(), 1) << i;
    EXPECT_EQ(a.post("/backupData", record).userdata(), "quota");
    // A failure backup draws on the same quota as an ordinary one.
    EXPECT_EQ(a.post("/failbackupData", Json{{"dbData", record.dump()}}).userdata(), "quota");
    EXPECT_EQ(b.post("/backupData", record).status(), 1) << "another client has a quota of its own";
    advance(33 * 86400);
    EXPECT_EQ(a.post("/backupData", record).status(), 1) << "expired copies no longer count";
}

TEST_F(CloudServerTest, ClientsBehindTheTrustedProxyHaveBucketsOfTheirOwn) {
    startServer([](cloud::ServerOptions& o, cloud::CloudConfig& c) {
        o.trustedProxy = "127.0.0.1";
        c.restoreLimit = 2;
    });
    auto a = client();
    a.forwardedFor("198.51.100.7");
    auto b = client();
    b.forwardedFor("10.0.0.1, 203.0.113.9");  // only the proxy's own entry counts
    auto forged = client();
    forged.forwardedFor("203.0.113.9, 198.51.100.8");
    const Json wrong{{"data_key", "ABCDEFGHJK"}};
    for (int i = 0; i < 2; ++i) EXPECT_EQ(a.post("/restoreData", wrong).userdata(), "not_found");
    EXPECT_EQ(a.post("/restoreData", wrong).userdata(), "rate_limited");
    EXPECT_EQ(b.post("/restoreData", wrong).userdata(), "not_found");
    EXPECT_EQ(b.post("/restoreData", wrong).userdata(), "not_found");
    EXPECT_EQ(b.post("/restoreData", wrong).userdata(), "rate_limited");
    EXPECT_EQ(forged.post("/restoreData", wrong).userdata(), "not_found") << "naming b first does not use b's bucket";
    // A proxy that adds a field of its own after the one the client sent.
    std::string form = "userdata=";
    for (char ch : PayloadCipher::encrypt(wrong.dump(), kKey))
        form += ch == '+' ? std::string("%2B") : ch == '/' ? std::string("%2F") : std::string(1, ch);
    const std::string request = "POST /restoreData HTTP/1.1\r\nX-Forwarded-For: 198.51.100.7\r\nX-Forwarded-For: 192.0.2.44\r\n"
                                "Connection: close\r\nContent-Length: " + std::to_string(form.size()) + "\r\n\r\n" + form;
    const int fd = connectFrom("127.0.0.1", server->port());
    ASSERT_GE(fd, 0);
    ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string got;
    char buf[4096];
    pollfd p{fd, POLLIN, 0};
    // n starts at 1 only to enter the loop. It ends on a close, an error or two seconds of
    // silence.
    for (ssize_t n = 1; n > 0 && ::poll(&p, 1, 2000) > 0;)
        if ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) got.append(buf, static_cast<size_t>(n));
    ::close(fd);
    const auto body = got.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos) << got;
    // Four characters skip the blank line between head and body. The body is the bare cipher text,
    // so it is decrypted as it stands.
    const auto reply = PayloadCipher::decrypt(got.substr(body + 4), kKey);
    ASSERT_TRUE(reply);
    EXPECT_EQ(Json::parse(*reply)["userdata"], "not_found") << "a's address in the client's own field is its word";
}

TEST_F(CloudServerTest, AForwardingHeaderCountsOnlyFromTheTrustedProxy) {
    // No trusted proxy is set, so the headers carry no weight: a and b share the bucket of their
    // one real address, and a's single try uses it up for both.
    startServer([](cloud::ServerOptions&, cloud::CloudConfig& c) { c.restoreLimit = 1; });
    auto a = client();
    a.forwardedFor("198.51.100.7");
    auto b = client();
    b.forwardedFor("203.0.113.9");
    EXPECT_EQ(a.post("/restoreData", Json{{"data_key", "ABCDEFGHJK"}}).userdata(), "not_found");
    EXPECT_EQ(b.post("/restoreData", Json{{"data_key", "ABCDEFGHJK"}}).userdata(), "rate_limited");
}

TEST_F(CloudServerTest, IdentityTokensNeedTheDataFoldersSecret) {
    startServer([](cloud::ServerOptions& o, auto&) { o.devIdentity = true; });
    auto c = client();
    // Leaving the secret out and giving a wrong one must end alike, in 403 and no token.
    for (const httplib::Params& form :
         {httplib::Params{{"email", "g@example.com"}}, httplib::Params{{"email", "g@example.com"}, {"secret", "0000"}}}) {
        auto r = c.http().Post("/dev-identity/token.json", form);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 403);
    }
    auto start = c.http().Post("/dev-identity/start", httplib::Params{});
    ASSERT_TRUE(start);
    EXPECT_EQ(start->status, 403);

    // The browser sign-in: the app starts it, the page completes it, the app collects.
    const std::string secret = devIdentitySecret();
    ASSERT_EQ(secret.size(), 64u);
    start = c.http().Post("/dev-identity/start", httplib::Params{{"secret", secret}});
    ASSERT_TRUE(start);
    ASSERT_EQ(start->status, 200);
    // The state links the three steps. The app gets it in exchange for the secret, the page
    // completes the sign-in with the state alone, and the app needs both to collect the result.
    const std::string state = nlohmann::json::parse(start->body)["state"];
    auto pending = c.http().Post("/dev-identity/token.json", httplib::Params{{"secret", secret}, {"state", state}});
    ASSERT_TRUE(pending);
    // 202 means that the sign-in exists but the page has not completed it yet.
    EXPECT_EQ(pending->status, 202);
    auto page = c.http().Get(("/dev-identity?state=" + state).c_str());
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find(state), std::string::npos);
    // The page is served to a browser that never had the secret, so its text must not reveal it.
    EXPECT_EQ(page->body.find(secret), std::string::npos);
    auto unknown = c.http().Post("/dev-identity/token", httplib::Params{{"state", "nope"}, {"email", "x@example.com"}});
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 403) << "the page alone mints nothing";
    // The capital G is deliberate: the collected identity must carry the address in lower case.
    auto signedIn = c.http().Post("/dev-identity/token", httplib::Params{{"state", state}, {"email", "G@example.com"}});
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->status, 200);
    auto collected = c.http().Post("/dev-identity/token.json", httplib::Params{{"secret", secret}, {"state", state}});
    ASSERT_TRUE(collected);
    ASSERT_EQ(collected->status, 200);
    const auto id = nlohmann::json::parse(collected->body);
    EXPECT_EQ(id["email"], "g@example.com");
    EXPECT_EQ(c.post("/checkloginData", loginRecord("g@example.com", "d", id["id_token"])).status(), 1);
    auto again = c.http().Post("/dev-identity/token.json", httplib::Params{{"secret", secret}, {"state", state}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 404) << "a sign-in is collected once";
}

TEST_F(CloudServerTest, EmailKeyedRemovalsNeedTheSession) {
    startServer();
    auto c = client();
    const std::string email = "victim@example.com";
    const std::string token = signIn(c, server->outboxPath(), email);
    // Adding tags takes no session; the removals that follow do.
    ASSERT_EQ(c.post("/addTag", Json{{"email", email}, {"tag_ids", Json::array({1, 2, 3})}}).status(), 1);
    EXPECT_EQ(c.post("/removeTag", Json{{"email", email}, {"tag_ids", Json::array({1})}}).userdata(), "unauthorized");
    EXPECT_EQ(c.post("/bulkRemoveTagsByEmail", Json{{"email", email}, {"tag_ids", Json::array({2})}, {"session_token", "forged"}})
                  .userdata(),
              "unauthorized");
    // This token is a valid one, so the refusal must come from comparing the session's address
    // with the one in the request.
    const std::string other = signIn(c, server->outboxPath(), "stranger@example.com");
    EXPECT_EQ(c.post("/removeTag", Json{{"email", email}, {"tag_ids", Json::array({3})}, {"session_token", other}}).userdata(),
              "unauthorized")
        << "another address's session does not do";

    ASSERT_EQ(c.post("/sheet", Json{{"TP", "50"}, {"uuid", "u"}, {"email", email}, {"language", "ko"}}).status(), 1);
    // While the account exists, this report needs the account's own session: it is refused with
    // none and with another address's.
    EXPECT_EQ(c.post("/sheet", Json{{"TP", "60"}, {"email", email}}).status(), 0);
    EXPECT_EQ(c.post("/sheet", Json{{"TP", "60"}, {"email", email}, {"session_token", other}}).status(), 0);

    // Right after the account is deleted its session has ended; the report still counts.
    ASSERT_EQ(c.post("/setloginData", loginRecord(email, "d", token, sampleBackup().dump())).status(), 1);
    ASSERT_EQ(c.post("/realtimeData", realTimeRecord(9, email, "d", "", token)).userdata(), "1");
    // 300 seconds after the deletion is inside the ten minutes. The 600 added next make 900, which
    // is past them.
    advance(300);
    EXPECT_EQ(c.post("/sheet", Json{{"TP", "60"}, {"email", email}}).status(), 1);
    advance(600);
    EXPECT_EQ(c.post("/sheet", Json{{"TP", "60"}, {"email", email}}).status(), 0) << "only within ten minutes";

    // Past its window the deleted address is not kept at all.
    ASSERT_FALSE(signIn(c, server->outboxPath(), "later@example.com").empty());
    // The server is destroyed first, so that it no longer holds the database when the test opens
    // the file directly.
    server.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "data" / "cloud.db").string().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM deleted_accounts", -1, &st, nullptr), SQLITE_OK);
    // COUNT(*) gives one row even for an empty table, so a row is expected here and its value is
    // what must be 0.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    // The statement has to be finalized before the close, because sqlite3_close refuses a
    // connection that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST_F(CloudServerTest, ServerFilesArePrivate) {
    startServer([](cloud::ServerOptions& o, auto&) { o.devIdentity = true; });
    auto c = client();
    // The sign-in writes the outbox and the backup writes the database, so the files exist before
    // their modes are read.
    ASSERT_FALSE(signIn(c, server->outboxPath(), "m@example.com").empty());
    ASSERT_EQ(c.post("/backupData", sampleBackup()).status(), 1);
    const auto data = dir / "data";
    EXPECT_EQ(fileMode(data), 0700);
    // The modes are read while the server runs: SQLite normally removes the -wal and -shm files
    // when the last connection closes.
    for (const char* f : {"cloud.db", "cloud.db-wal", "cloud.db-shm", "otp-outbox.jsonl", "dev-identity.key", "dev-identity.secret"})
        EXPECT_EQ(fileMode(data / f), 0600) << f;
}

TEST_F(CloudServerTest, ABackupWithoutItsTablesIsRefused) {
    startServer();
    auto c = client();
    EXPECT_EQ(c.post("/backupData", Json::object()).userdata(), "bad_request");
    // One member is taken out at a time, so a check that skipped any of the seven would show up
    // under its name.
    for (const char* member : {"PlotDataRecord", "PetDataRecord", "LearningRecord", "StatsDataRecord", "User", "educationStats", "gameData"}) {
        Json b = sampleBackup();
        b.erase(member);
        EXPECT_EQ(c.post("/backupData", b).userdata(), "bad_request") << member;
    }
    // The complete sample passes, which ties the refusals above to the missing member and not to
    // the sample itself.
    EXPECT_EQ(c.post("/backupData", sampleBackup()).status(), 1);
}

}  // namespace
}  // namespace cloudtest
