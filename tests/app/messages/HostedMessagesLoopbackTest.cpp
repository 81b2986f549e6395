// The hosted announcements fetched from quillamo-cloud's static folder (the
// sample the app ships) and from hosts that answer badly, on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "app/messages/InAppMessageController.h"
#include "app/sound/SoundSettings.h"
#include "engine/core/Node.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeAlerts.h"
#include "server/CloudServer.h"
#include "support/AppTestFolder.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

namespace {

struct Host : engine::Component {
    std::string typeName() const override { return "Host"; }
};

class HostedMessagesLoopback : public testing_support::EngineTest {
protected:
    testing_support::AppTestFolder folder;
    std::shared_ptr<engine::FakeAlerts> alerts = std::make_shared<engine::FakeAlerts>();
    Host* host = nullptr;

    void SetUp() override {
        folder.create("quillamo-hosted-messages");
        engine::Platform::setAlerts(alerts);
        host = engine::Node::create("Host")->addComponent<Host>();
    }
    void TearDown() override {
        engine::Platform::reset();
        SoundSettings::setStaticHost("");
    }
    // The launch fetch from `staticHost`, run to its end (real I/O, bounded).
    bool fetch(const std::string& staticHost) {
        SoundSettings::setStaticHost(staticHost);
        auto h = host->startRoutine(InAppMessageController::FetchAndShow(InAppMessageTiming::OnLaunch));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!h.isDone() && std::chrono::steady_clock::now() < until) {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        frame();
        return h.isDone();
    }
};

}  // namespace

TEST_F(HostedMessagesLoopback, TheShippedSampleShowsItsLaunchAnnouncement) {
    cloud::ServerOptions o;
    o.port = 0;
    o.dataDir = (folder.dir / "cloud").string();
    o.staticDir = QUILLAMO_STATIC_SAMPLE;
    o.threads = 4;
    cloud::CloudServer server(o);
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(fetch("http://127.0.0.1:" + std::to_string(server.port())));
    server.stop();
    // Only the first matching message, with one button; the forced update for
    // versions before 0.1 does not reach this build.
    ASSERT_EQ(alerts->calls.all().size(), 1u);
    const auto* a = alerts->calls.last("showAlert");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->args.at(0), "果園備份上雲端了");
    EXPECT_EQ(a->args.at(2), "知道了");
}

TEST_F(HostedMessagesLoopback, AFailedFetchOrABadFileShowsNothing) {
    testing_support::LoopbackServer bad;
    std::string body = R"({"popups": [ {"id": "x", "enabled": true)";
    int status = 200;
    bad.server().Get("/InAppMessageSettings.json", [&](const auto&, auto& res) {
        res.status = status;
        res.set_content(body, "application/json");
    });
    ASSERT_TRUE(bad.start());
    ASSERT_TRUE(fetch(bad.baseUrl()));  // broken JSON
    status = 404;
    body = "{}";
    ASSERT_TRUE(fetch(bad.baseUrl()));  // not there
    const int port = bad.port();
    bad.stop();
    ASSERT_TRUE(fetch("http://127.0.0.1:" + std::to_string(port)));  // nobody answers
    EXPECT_EQ(alerts->calls.all().size(), 0u);
}
