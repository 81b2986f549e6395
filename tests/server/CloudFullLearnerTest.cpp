// A learner at full size through every cloud path, and downloads of a large
// static file at once.
#include <fstream>
#include <thread>

#include "tests/server/CloudServerFixture.h"
#include "tests/support/FullLearner.h"

namespace cloudtest {
namespace {

// The first 9-wide plot row of `record` as its own list.
Json plotRow(const Json& record, size_t index) {
    const auto& plots = record["PlotDataRecord"];
    return Json(std::vector<Json>(plots.begin() + static_cast<long>(index * 9), plots.begin() + static_cast<long>(index * 9 + 9)));
}

TEST_F(CloudServerTest, TheFullLearnerGoesThroughEveryCloudPath) {
    startServer();
    auto c = client();
    const Json learner = fulllearner::record();
    ASSERT_GT(PayloadCipher::encrypt(learner.dump(), kKey).size(), 500u * 1024) << "far beyond a form limit of 8,192 bytes";

    // Type 0 and 1: a backup under a code and its restore, unchanged.
    auto backup = c.post("/backupData", learner);
    ASSERT_EQ(backup.status(), 1) << backup.userdata();
    auto restored = c.post("/restoreData", Json{{"data_key", (*backup.body)["data_key"]}});
    ASSERT_EQ(restored.status(), 1);
    EXPECT_EQ(Json::parse(restored.userdata()), learner);

    // Type 3: the failure backup carries the same.
    EXPECT_EQ(c.post("/failbackupData", Json{{"dbData", learner.dump()}, {"gameData", learner["gameData"]}}).status(), 1);

    // Type 6: a login that brings the learner's data makes it the account's.
    const std::string email = "full@example.com";
    const std::string token = signIn(c, server->outboxPath(), email);
    ASSERT_EQ(c.post("/setloginData", loginRecord(email, "phone", token, learner.dump())).status(), 1);
    auto second = c.post("/setloginData", loginRecord(email, "tablet", token));
    ASSERT_EQ(second.status(), 1);
    EXPECT_EQ(Json::parse(second.userdata()), learner) << "the next device receives it whole";

    // Type 7 flag 0 from the active device replaces the copy; flag 1 changes one plot.
    Json changed = learner;
    changed["User"].push_back("replaced");
    changed["User"].push_back("1");
    ASSERT_EQ(c.post("/realtimeData", realTimeRecord(0, email, "tablet", changed.dump(), token)).userdata(), "1");
    Json plot = plotRow(learner, 1234);
    plot[3] = 9;
    ASSERT_EQ(c.post("/realtimeData", realTimeRecord(1, email, "tablet", Json{{"PlotDataRecord", plot}}.dump(), token)).userdata(), "1");
    const auto copy = Json::parse(c.post("/setloginData", loginRecord(email, "tablet", token)).userdata());
    EXPECT_EQ(copy["PlotDataRecord"].size(), learner["PlotDataRecord"].size());
    EXPECT_EQ(plotRow(copy, 1234), plot);
    EXPECT_EQ(plotRow(copy, 1233), plotRow(learner, 1233));
    EXPECT_EQ(copy["LearningRecord"], learner["LearningRecord"]);
    EXPECT_EQ(copy["User"], changed["User"]);
}

long statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
    return -1;
}

// The server streams a file in chunks: ten downloads of a large file at once
// cost the server a few buffers, not ten copies.
TEST_F(CloudServerTest, ConcurrentLargeDownloadsKeepMemoryFlat) {
    constexpr size_t kSize = 48u << 20;
    {
        std::ofstream out(dir / "static" / "large.pack", std::ios::binary);
        std::string block(1 << 20, 'x');
        for (size_t i = 0; i < kSize / block.size(); ++i) {
            block[0] = static_cast<char>(i);
            out << block;
        }
    }
    startServer([](cloud::ServerOptions& o, auto&) { o.connectionsPerClient = 16; });
    {
        auto warm = client();
        ASSERT_TRUE(warm.http().Head("/large.pack"));
    }
    const long resting = statusKb("VmRSS:");
    // Peak resident memory counts from here (Linux resets it on "5").
    std::ofstream("/proc/self/clear_refs") << "5";
    std::vector<size_t> received(10, 0);
    std::vector<std::thread> downloads;
    for (size_t i = 0; i < received.size(); ++i)
        downloads.emplace_back([&, i] {
            auto c = client();
            c.http().Get("/large.pack", [&](const char*, size_t n) {
                received[i] += n;
                return true;
            });
        });
    for (auto& t : downloads) t.join();
    for (size_t n : received) EXPECT_EQ(n, kSize);
    const long peak = statusKb("VmHWM:");
    const long growthMb = (peak - resting) / 1024;
    std::printf("ten concurrent 48 MB downloads: resting %ld MB, peak %ld MB, growth %ld MB\n", resting / 1024, peak / 1024,
                growthMb);
    RecordProperty("peak_growth_mb", static_cast<int>(growthMb));
    EXPECT_LE(growthMb, 30);
}

}  // namespace
}  // namespace cloudtest
