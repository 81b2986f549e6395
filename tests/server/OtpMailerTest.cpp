/*
 * Tests how sign-in codes leave by mail, against a small SMTP server run on a thread inside the
 * test. The constructor opens the port and starts the thread, a mailer or the cloud server then
 * connects to url(), and serve() answers each command while it stores the recipient and message.
 * Tests call finish() before they read those two strings, because the join is all that orders the
 * thread's writes before the reads. The message body is then Base64-decoded to find the code.
 */
#include <arpa/inet.h>
#include <nettle/base64.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "server/OtpMailer.h"
#include "tests/server/CloudServerFixture.h"

namespace cloudtest {
namespace {

// Accepts one SMTP session on loopback and keeps what it was sent. Every wait
// is bounded, so a client that never comes does not hang the test.
class FakeSmtpServer {
public:
    FakeSmtpServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        // The port stays 0, so the kernel picks a free one and getsockname() below reads it back.
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(fd_, 1);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last, since serve() uses fd_. The socket already listens by now, so a client may
        // connect as soon as the constructor returns.
        thread_ = std::thread([this] { serve(); });
    }
    ~FakeSmtpServer() {
        // Covers a test that left early on a failed ASSERT: destroying a joinable std::thread ends
        // the program, and serve() may still be using fd_.
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    std::string url() const { return "smtp://127.0.0.1:" + std::to_string(port_); }
    // Waits for the session to end.
    void finish() {
        if (thread_.joinable()) thread_.join();
    }
    std::string rcpt, data;

private:
    void serve() {
        pollfd p{fd_, POLLIN, 0};
        // With no client in five seconds the thread ends and rcpt and data stay empty.
        if (::poll(&p, 1, 5000) <= 0) return;
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        auto say = [c](const char* line) { (void)!::write(c, line, std::strlen(line)); };
        say("220 fake ESMTP\r\n");
        std::string buf;
        bool inData = false;
        for (;;) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 5000) <= 0) break;
            char chunk[4096];
            const ssize_t n = ::read(c, chunk, sizeof chunk);
            if (n <= 0) break;
            buf.append(chunk, static_cast<size_t>(n));
            bool quit = false;
            // TCP keeps no line boundaries: one read may bring several commands or half of one.
            // Complete lines are taken off the front, and an unfinished tail waits in buf for the
            // next read.
            for (size_t eol; !quit && (eol = buf.find("\r\n")) != std::string::npos;) {
                const std::string line = buf.substr(0, eol);
                buf.erase(0, eol + 2);
                // Checked before the commands, so a message line that reads "QUIT" is stored as
                // text. A lone dot ends the message.
                if (inData) {
                    if (line == ".") {
                        inData = false;
                        say("250 queued\r\n");
                    } else {
                        data += line + "\r\n";
                    }
                } else if (line.rfind("EHLO", 0) == 0 || line.rfind("HELO", 0) == 0) {
                    say("250 fake\r\n");
                } else if (line.rfind("RCPT TO:", 0) == 0) {
                    rcpt = line.substr(8);
                    say("250 ok\r\n");
                } else if (line == "DATA") {
                    inData = true;
                    say("354 go on\r\n");
                } else if (line == "QUIT") {
                    say("221 bye\r\n");
                    quit = true;
                } else {
                    say("250 ok\r\n");
                }
            }
            if (quit) break;
        }
        ::close(c);
    }

    int fd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

std::string decodeBase64(const std::string& text) {
    // The macro gives an upper bound, so the buffer may be too long at first; the decoder sets n
    // to the bytes really written and resize() cuts the rest.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t n = out.size();
    base64_decode_update(&ctx, &n, reinterpret_cast<uint8_t*>(out.data()), text.size(), text.data());
    out.resize(n);
    return out;
}

// The body of a mail made by OtpMailer: one Base64 line after the headers.
std::string bodyOf(const std::string& data) {
    // The first empty line separates headers from body. Without one the result is empty, and the
    // caller's search for a code fails.
    const auto start = data.find("\r\n\r\n");
    if (start == std::string::npos) return {};
    std::string b64 = data.substr(start + 4);
    while (!b64.empty() && (b64.back() == '\n' || b64.back() == '\r')) b64.pop_back();
    return decodeBase64(b64);
}

TEST(OtpMailer, SendsTheCodeInTheLearnersLanguage) {
    FakeSmtpServer smtp;
    cloud::OtpMailer mailer(smtp.url(), "codes@quillamo.test");
    ASSERT_TRUE(mailer.deliver("kim@example.com", "482913", "ko"));
    smtp.finish();
    EXPECT_EQ(smtp.rcpt, "<kim@example.com>");
    EXPECT_NE(smtp.data.find("To: <kim@example.com>"), std::string::npos);
    const std::string body = bodyOf(smtp.data);
    EXPECT_NE(body.find("482913"), std::string::npos);
    EXPECT_NE(body.find("인증 코드"), std::string::npos);
}

TEST(OtpMailer, AddressesThatCouldInjectCommandsAreRefused) {
    for (const char* a : {"a@b.c", "first.last+tag@example.co.jp"}) EXPECT_TRUE(cloud::OtpMailer::isPlainAddress(a)) << a;
    // The third address would close the bracket and begin a second RCPT command if it were pasted
    // into the session.
    for (const char* a : {"", "a b@c.d", "a@b.c>\r\nRCPT TO:<x@y.z", "a@b.c,x@y.z", "<a@b.c>", "@b.c", "a@"})
        EXPECT_FALSE(cloud::OtpMailer::isPlainAddress(a)) << a;
    cloud::OtpMailer mailer("smtp://127.0.0.1:1", "codes@quillamo.test");
    EXPECT_FALSE(mailer.deliver("a@b.c>\r\nDATA", "123456", "ja"));
}

TEST_F(CloudServerTest, CodesGoThroughTheRelayWhenOneIsSet) {
    FakeSmtpServer smtp;
    startServer([&](cloud::ServerOptions& o, auto&) {
        o.smtpUrl = smtp.url();
        o.smtpFrom = "codes@quillamo.test";
    });
    auto c = client();
    // An empty code asks for one to be sent; the second request below hands back the code read
    // from the mail.
    ASSERT_EQ(c.post("/sendOTP", otpRecord("relay@example.com", "")).status(), 1);
    smtp.finish();
    EXPECT_FALSE(std::filesystem::exists(server->outboxPath()));
    const std::string body = bodyOf(smtp.data);
    // Takes the first digit in the body as the start of the six-digit code, so the mail text must
    // have no digit ahead of it.
    const auto digits = body.find_first_of("0123456789");
    ASSERT_NE(digits, std::string::npos);
    const std::string code = body.substr(digits, 6);
    EXPECT_EQ(c.post("/sendOTP", otpRecord("relay@example.com", code)).status(), 1);
}

TEST_F(CloudServerTest, AFailingRelayIsAFailedCodeRequest) {
    startServer([](cloud::ServerOptions& o, auto&) {
        o.smtpUrl = "smtp://127.0.0.1:1";  // nothing listens there
        o.smtpFrom = "codes@quillamo.test";
    });
    auto c = client();
    EXPECT_EQ(c.post("/sendOTP", otpRecord("relay@example.com", "")).status(), 0);
}

}  // namespace
}  // namespace cloudtest
