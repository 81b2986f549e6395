// The desktop's hand-over of links to the running app: a second launch's
// link arrives, a link left unfinished or too long is dropped, a socket left
// behind by a killed app is replaced, a second listener on the same folder
// stands back, and another user's connection is refused.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/native/desktop/LinkSocket.h"

namespace {

namespace fs = std::filesystem;

class LinkSocketTest : public ::testing::Test {
protected:
    fs::path dir;
    engine::Engine e;
    std::vector<std::string> links;

    void SetUp() override {
        char tmpl[] = "/tmp/quillamo-links-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ::unsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override { fs::remove_all(dir); }
    void listen(engine::LinkSocketListener& l, const std::string& path) {
        ASSERT_TRUE(l.listen(e, path, [this](const std::string& url) { links.push_back(url); }));
    }
    // Frames for a little real time, while a sender works beside them.
    void frames(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            e.stepManual();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    static int rawConnect(const std::string& path) {
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        return ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 ? fd : (::close(fd), -1);
    }
};

TEST_F(LinkSocketTest, ALinkArrivesAndBadOnesAreDropped) {
    const std::string path = engine::LinkSocket::pathFor((dir / "data").string());
    ASSERT_EQ(path, (dir / "data" / "run" / "link.sock").string());
    struct stat st {};
    ASSERT_EQ(::stat((dir / "data" / "run").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    engine::LinkSocketListener l;
    listen(l, path);
    bool handed = false;
    std::thread sender([&] { handed = engine::LinkSocket::handOver(path, "quillamo://open"); });
    frames(0.3);
    sender.join();
    EXPECT_TRUE(handed);
    EXPECT_EQ(links, std::vector<std::string>{"quillamo://open"});

    // Too long, or never finished: dropped, and the listener goes on.
    engine::Log::Capture cap;
    const int longOne = rawConnect(path);
    const std::string big(engine::LinkSocket::kMaxLink + 10, 'a');
    ::send(longOne, big.data(), big.size(), MSG_NOSIGNAL);
    const int silent = rawConnect(path);
    ::send(silent, "quillamo:", 9, MSG_NOSIGNAL);
    frames(2.5);
    ::close(longOne);
    ::close(silent);
    EXPECT_EQ(cap.count("dropped an unfinished or oversized link"), 2u);
    EXPECT_FALSE(engine::LinkSocket::handOver(path, "quillamo://open\nquillamo://open"));
    EXPECT_EQ(links.size(), 1u);
}

TEST_F(LinkSocketTest, ALeftSocketIsReplacedAndALiveOneKept) {
    const std::string path = engine::LinkSocket::pathFor((dir / "data").string());
    {
        // An app killed while listening leaves its socket file behind.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        std::snprintf(a.sun_path, sizeof a.sun_path, "%s", path.c_str());
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        ::close(fd);
    }
    engine::LinkSocketListener first;
    listen(first, path);
    engine::LinkSocketListener second;
    EXPECT_FALSE(second.listen(e, path, [](const std::string&) {})) << "the first app keeps the links";
    EXPECT_TRUE(first.listening());
    first.stop();
    EXPECT_FALSE(fs::exists(path)) << "the socket goes with the app";
    EXPECT_FALSE(engine::LinkSocket::handOver(path, "quillamo://open")) << "nobody listens";
}

TEST_F(LinkSocketTest, AnotherUsersConnectionIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
    const std::string path = engine::LinkSocket::pathFor((dir / "data").string());
    engine::LinkSocketListener l;
    listen(l, path);
    // Past the folder's and the socket's modes, as a careless setup might leave them.
    ::chmod(dir.c_str(), 0755);
    ::chmod((dir / "data").c_str(), 0755);
    ::chmod((dir / "data" / "run").c_str(), 0777);
    ::chmod(path.c_str(), 0777);
    engine::Log::Capture cap;
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        ::_exit(engine::LinkSocket::handOver(path, "quillamo://open", 1) ? 0 : 1);
    }
    frames(0.5);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 1) << "the other user's link was not taken";
    EXPECT_TRUE(links.empty());
    EXPECT_TRUE(cap.contains("refused a link from another user"));
}

}  // namespace
