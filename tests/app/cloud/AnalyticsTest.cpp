// Event counters and custom events: the counter record as the cloud reads
// it, its way to quillamo-cloud's counter table, and the analytics sinks
// that the service start registers.
#include <nlohmann/json.hpp>

#include "app/cloud/AnalyticsManager.h"
#include "app/cloud/ServiceAPI.h"
#include "app/native/FileAnalytics.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeAnalytics.h"
#include "engine/native/fake/FakeCrashReports.h"
#include "server/CloudStore.h"
#include "tests/app/cloud/CloudAppFixture.h"

namespace cloud_app_test {
namespace {

using P = AnalyticsManager::Parameters;

// Parses with ordered_json because plain nlohmann::json sorts object keys, which would hide the
// order the record was written in.
std::vector<std::string> keys(const std::string& json) {
    std::vector<std::string> out;
    const auto j = nlohmann::ordered_json::parse(json);
    for (const auto& [k, v] : j.items()) out.push_back(k);
    return out;
}

// Calls the record builder directly, with version, language and timestamp passed in, so the whole
// text can be compared without a server or a clock.
TEST(EventCounterRecord, FieldOrderWithAndWithoutParameters) {
    const std::string plain = AnalyticsManager::EventCounterJson("bgm_change_3", {}, "1.4.0", "ko", 1'800'000'123);
    EXPECT_EQ(plain,
              R"({"event_id":"bgm_change_3","count":1,"platform":"android","app_version":"1.4.0","language":"ko",)"
              R"("client_timestamp":1800000123})");

    const std::string with = AnalyticsManager::EventCounterJson(
        "loading_start_failed", P{{"reason", std::string("timeout")}, {"database_ready", true}, {"ready", false},
                                  {"elapsed_seconds", int64_t{61}}, {"ratio", 0.5}},
        "1.4.0", "zh-TW", 7);
    // The parameters key comes last, after client_timestamp. With an empty parameter list, as in
    // the first record, the key is absent altogether.
    EXPECT_EQ(keys(with), (std::vector<std::string>{"event_id", "count", "platform", "app_version", "language",
                                                    "client_timestamp", "parameters"}));
    // Searches the raw text instead of parsed values, so it also pins that booleans and numbers
    // stay unquoted and that parameters keep the order they were given in.
    EXPECT_NE(with.find(R"("parameters":{"reason":"timeout","database_ready":true,"ready":false,)"
                        R"("elapsed_seconds":61,"ratio":0.5})"),
              std::string::npos)
        << with;
}

class AnalyticsTest : public CloudAppTest {
protected:
    std::shared_ptr<engine::FakeAnalytics> sdk = std::make_shared<engine::FakeAnalytics>();
    void SetUp() override {
        CloudAppTest::SetUp();
        // The sink is in place before each test body, so an empty event list means an event was
        // held back, not that there was nowhere to send it.
        engine::Platform::setAnalytics(sdk);
    }
    void TearDown() override {
        // The platform services are dropped before the base class tears down the engine.
        engine::Platform::reset();
        CloudAppTest::TearDown();
    }
};

TEST_F(AnalyticsTest, CountersReachTheCloudOnceTheGlobalStateIsThere) {
    startCloud();
    useDevice("A");
    AnalyticsManager::LogEventCounter("orchard_seed_50_3");  // no GameManager yet: dropped
    engine::Node::create("GameManager")->addComponent<GameManager>();
    engine->stepManual();
    AnalyticsManager::LogEventCounter("");  // no name: dropped
    AnalyticsManager::LogEventCounter("orchard_seed_50_3");
    AnalyticsManager::LogEventCounter("loading_start_failed", P{{"reason", std::string("timeout")}});
    // A second store opened on the server's own data folder reads the counts as they land, without
    // going through HTTP.
    cloud::CloudStore store;
    ASSERT_TRUE(store.open(root / "cloud"));
    // Uploads finish only while frames are being stepped, so the count is polled; the assertion
    // gives up after pumpUntil's default of five seconds.
    ASSERT_TRUE(pumpUntil([&] { return store.eventCount("loading_start_failed") == 1; }));
    ASSERT_TRUE(pumpUntil([&] { return store.eventCount("orchard_seed_50_3") == 1; }));
    // A few more frames let a late duplicate arrive. If the call made before GameManager existed
    // had been queued instead of dropped, the count would now be 2.
    settle();
    EXPECT_EQ(store.eventCount("orchard_seed_50_3"), 1);

    // A cloud that is not there: only a log line.
    engine::Log::Capture cap;
    // The capture is already open when the host is switched, so the failure line of this upload
    // cannot be missed.
    CloudSettings::setFunctionsHost(closedPortUrl());
    AnalyticsManager::LogEventCounter("bgm_change_1");
    ASSERT_TRUE(pumpUntil([&] { return cap.contains("Event counter upload failed: bgm_change_1"); }));
}

TEST_F(AnalyticsTest, CustomEventsReachTheSinkOnlyAfterTheServiceStart) {
    AnalyticsManager::LogCustomEvent("seed");
    EXPECT_TRUE(sdk->events.empty()) << "dropped before the start";

    auto crash = std::make_shared<engine::FakeCrashReports>();
    // The fake reporter has to be registered before the service starts, because the waiting user
    // id is handed over at that point.
    engine::Platform::setCrashReports(crash);
    ServiceAPI::SetCrashReportUserId("0123456789abcdef0123456789abcdef");  // waits for the start
    engine::Node::create("ServiceAPI")->addComponent<ServiceAPI>();
    engine->stepManual();
    ASSERT_TRUE(ServiceAPI::isInitialized);

    AnalyticsManager::LogCustomEvent("learn", P{{"shown", true}, {"words", int64_t{10}}, {"rate", 0.25},
                                                {"orchard", std::string("3")}});
    // Exactly one event also shows that the earlier "seed" was discarded, not kept and replayed
    // when the service started.
    ASSERT_EQ(sdk->events.size(), 1u);
    const auto& e = sdk->events[0];
    EXPECT_EQ(e.name, "learn");
    ASSERT_EQ(e.parameters.size(), 4u);
    // A boolean reaches the sink as the text "True", while the integer, the double and the string
    // keep their own types.
    EXPECT_EQ(std::get<std::string>(e.parameters[0].value), "True");
    EXPECT_EQ(std::get<int64_t>(e.parameters[1].value), 10);
    EXPECT_EQ(std::get<double>(e.parameters[2].value), 0.25);
    EXPECT_EQ(std::get<std::string>(e.parameters[3].value), "3");

    // The crash reporter knows the learner by the support id, never the install id.
    const std::string id = ServiceAPI::SupportId("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(id.size(), 12u);
    // The lookup gives a pointer, so the null check must be an ASSERT: it ends the test before the
    // next line dereferences it.
    ASSERT_NE(crash->calls.last("setUserId"), nullptr);
    EXPECT_EQ(crash->calls.last("setUserId")->args, std::vector<std::string>{id});
}

TEST(FileAnalyticsSink, AppendsJsonLinesAndStaysBounded) {
    char tmpl[] = "/tmp/quillamo-analytics-XXXXXX";
    // mkdtemp replaces the X characters in place, so the template must be a writable array;
    // afterwards it holds the folder's path, which the final remove_all uses.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string file = std::string(tmpl) + "/analytics.jsonl";
    FileAnalytics sink(file);
    // The line break inside the value has to be escaped in the file. Written raw, it would split
    // the record over two lines and the first getline would return broken JSON.
    sink.logEvent("seed", {{"orchard", int64_t{2}}, {"name", std::string("a\nb")}});
    sink.setUserProperty("level", "3");
    {
        // The sink is still alive here, so this read works only if each call's line has already
        // reached the file.
        std::ifstream in(file);
        std::string line;
        ASSERT_TRUE(std::getline(in, line));
        const auto j = nlohmann::json::parse(line);
        EXPECT_EQ(j["event"], "seed");
        EXPECT_EQ(j["parameters"]["orchard"], 2);
        EXPECT_EQ(j["parameters"]["name"], "a\nb");
        ASSERT_TRUE(std::getline(in, line));
        EXPECT_EQ(nlohmann::json::parse(line)["user_property"], "level");
    }
    // Enough events to push the file past its limit, so that the rollover checked below really
    // happens.
    for (int i = 0; i < 6000; ++i) sink.logEvent("learn_" + std::to_string(i), {});
    // The 200 bytes of slack leave room for a line that crosses the limit.
    EXPECT_LE(std::filesystem::file_size(file), uintmax_t(FileAnalytics::kMaxBytes) + 200);
    EXPECT_TRUE(std::filesystem::exists(file + ".1"));
    // Just one older file is kept, so total disk use stays bounded however long the sink runs.
    EXPECT_FALSE(std::filesystem::exists(file + ".2"));
    std::filesystem::remove_all(tmpl);
}

}  // namespace
}  // namespace cloud_app_test
