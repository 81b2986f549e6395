// Each orchard's scenery and music in the real quillamo program, by script,
// with the music pack served on loopback: the first download of the pack
// brings a damaged track (its digest is wrong), so nothing of it plays and
// the toggles go back to the stored choice; the second download is whole and
// the chosen track plays. Two orchards get different choices, which the user
// database keeps and a restart shows and plays again.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/RemoteCatalogue.h"
#include "tests/app/orchard/OrchardMapEndToEndFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using orchard_map_e2e::OrchardMapEndToEnd;

std::string readAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The music pack as the static host serves it: tracks 1 to 9 with their
// sizes and digests; the first request for track 4 gets a damaged copy.
struct MusicPackHost {
    testing_support::LoopbackServer server;
    std::vector<std::string> tracks = std::vector<std::string>(10);
    std::atomic<int> track4Requests{0};

    bool start() {
        const std::filesystem::path music = std::filesystem::path(std::getenv("QUILLAMO_ASSETS_DIR")) / "sounds" / "music";
        nlohmann::json entries = nlohmann::json::array();
        for (int m = 1; m <= 9; ++m) {
            const std::string name = "bgm0" + std::to_string(m);
            tracks[static_cast<size_t>(m)] = readAll(music / (name + ".ogg"));
            const std::string& bytes = tracks[static_cast<size_t>(m)];
            if (bytes.empty()) return false;
            entries.push_back({{"name", name},
                               {"url", "/music/" + name + ".ogg"},
                               {"size", bytes.size()},
                               {"sha256", engine::RemoteCatalogue::sha256Hex(std::vector<uint8_t>(bytes.begin(), bytes.end()))}});
        }
        // The addresses name the port, known only once the server runs.
        server.server().Get("/v2.7/addressables/Android/music_catalog.json", [this, entries](const auto&, auto& res) {
            nlohmann::json served = entries;
            for (auto& e : served) e["url"] = server.url(e["url"].get<std::string>());
            res.set_content(nlohmann::json{{"format", 1}, {"label", "music"}, {"entries", served}}.dump(), "application/json");
        });
        server.server().Get(R"(/music/bgm0(\d)\.ogg)", [this](const httplib::Request& req, httplib::Response& res) {
            const int m = std::stoi(req.matches[1]);
            std::string bytes = tracks[static_cast<size_t>(m)];
            if (m == 4 && track4Requests++ == 0) bytes[bytes.size() / 2] ^= 0x55;
            res.set_content(bytes, "application/octet-stream");
        });
        return server.start();
    }
};

constexpr const char* kOpenScenery =
    "tap **/SceneBG_Button\n"
    "waitfor **/scenebg/**/BG_Toggle_3 active 5\n"
    "wait 1\n";
constexpr const char* kCloseScenery =
    "tap **/scenebg/**/Close_Button\n"
    "wait 2\n";

std::string goTo(int orchard) {
    const std::string item = "**/map/**/Item_" + std::to_string(orchard);
    return "tap **/Map_Button\n"
           "waitfor " + item + "/Go_Button active 5\n"
           "wait 1\n"
           "tap " + item + "/Go_Button\n"
           "wait 3\n";
}

TEST_F(OrchardMapEndToEnd, SceneryAndMusicAreChosenPerOrchardWithTheMusicPackCheckedAndSurviveARestart) {
    MusicPackHost host;
    ASSERT_TRUE(host.start());
    const std::map<std::string, std::string> env = {{"QUILLAMO_STATIC_HOST", host.server.baseUrl()}};

    std::string choose = std::string(kOpenScenery) +
        "expect **/scenebg/**/BG_Toggle_0 on\n"
        "expect **/scenebg/**/BGM_Toggle_0 on\n"
        // The first orchard's background: the snow.
        "tap **/scenebg/**/BG_Toggle_2\n"
        "wait 2\n"
        "expect **/scenebg/**/BG_Toggle_2 on\n"
        // A pack track: the dialog fetches the pack, whose damaged track fails its check.
        "tap **/scenebg/**/BGM_Toggle_4\n"
        "waitfor **/downloadsound/**/DownloadButton active 10\n"
        "wait 0.5\n"
        "tap **/downloadsound/**/DownloadButton\n"
        "waitfor **/downloadsound/**/FailCloseButton active 60\n"
        "wait 0.5\n"
        "tap **/downloadsound/**/FailCloseButton\n"
        "waitfor **/downloadsound/**/Card inactive 5\n"
        "wait 1\n"
        "expect **/scenebg/**/BGM_Toggle_4 off\n"
        "expect **/scenebg/**/BGM_Toggle_0 on\n"
        "expect sound bgm04 silent\n"
        // Again: this time the pack comes whole and the track plays.
        "tap **/scenebg/**/BGM_Toggle_4\n"
        "waitfor **/downloadsound/**/DownloadButton active 10\n"
        "wait 0.5\n"
        "tap **/downloadsound/**/DownloadButton\n"
        "waitfor **/downloadsound/**/Card inactive 60\n"
        "wait 1\n"
        "expect **/scenebg/**/BGM_Toggle_4 on\n"
        "expect sound bgm04 played\n" +
        std::string(kCloseScenery) + goTo(1) + kOpenScenery +
        // The second orchard still has its own defaults.
        "expect **/scenebg/**/BG_Toggle_0 on\n"
        "expect **/scenebg/**/BGM_Toggle_0 on\n"
        "tap **/scenebg/**/BG_Toggle_1\n"
        "wait 2\n"
        // The pack is on the device now: the track plays at once.
        "tap **/scenebg/**/BGM_Toggle_7\n"
        "wait 1\n"
        "expect **/downloadsound/**/Card inactive\n"
        "expect **/scenebg/**/BGM_Toggle_7 on\n"
        "expect sound bgm07 played\n" +
        kCloseScenery;
    run("choose", choose, env);
    EXPECT_EQ(folder.storedUserValue("orchardSceneBG"), "210000000000000");
    EXPECT_EQ(folder.storedUserValue("orchardSceneBGM"), "470000000000000");
    EXPECT_EQ(host.track4Requests.load(), 2);

    // A restart opens on the second orchard, then goes back to the first.
    const std::string again = std::string("wait 2\nexpect sound bgm07 played\n") + kOpenScenery +
        "expect **/scenebg/**/BG_Toggle_1 on\n"
        "expect **/scenebg/**/BGM_Toggle_7 on\n" +
        kCloseScenery + goTo(0) +
        "expect sound bgm04 played\n" + kOpenScenery +
        "expect **/scenebg/**/BG_Toggle_2 on\n"
        "expect **/scenebg/**/BGM_Toggle_4 on\n" +
        kCloseScenery;
    run("again", again, env);
    EXPECT_EQ(folder.storedUserValue("orchardSceneBG"), "210000000000000");
    EXPECT_EQ(folder.storedUserValue("orchardSceneBGM"), "470000000000000");
}

}  // namespace
