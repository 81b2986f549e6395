/*
 * Runs the remote music service against a small HTTP server on the loopback address, from loading
 * the catalogue to playing a track out of the cache. The fixture serves a catalogue and two
 * generated tracks, and tests alter the replies by changing its catalogue text or its tamper flag.
 * Operations progress as engine frames run, so await() pumps frames until one is done. Calling
 * configure() again stands in for a new run of the app: it forgets the loaded catalogue but keeps
 * what is on disk.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "AudioTestSupport.h"
#include "engine/audio/RemoteContent.h"
#include "engine/core/Log.h"
#include "support/LoopbackServer.h"

using namespace engine;

namespace {

// The HTTP library takes response bodies as strings, so the WAV bytes are held that way.
std::string bytesOf(const std::vector<uint8_t>& b) { return {b.begin(), b.end()}; }

// The setup order matters: the tracks come first because the catalogue contains their hashes, and
// the server starts before the catalogue is written because the entries contain its address.
class RemoteContentTest : public audio_test::AudioTest {
protected:
    RemoteContentTest() {
        // Process id and test name together give each test a folder of its own.
        dir = std::filesystem::temp_directory_path() /
              ("qrc-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // One second of sound: 44 header bytes plus 44100 of data make 44144 bytes. The second
        // track has half the frames, so 22094 bytes and 0.5 s.
        track1 = bytesOf(audio_test::wavBytes(std::vector<int16_t>(22050, 300), 22050));
        track2 = bytesOf(audio_test::wavBytes(std::vector<int16_t>(11025, 300), 22050));
        // The handler reads catalogueText when a request comes in, so a test can replace the text
        // after the server has started.
        server.server().Get("/cat.json", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(catalogueText, "application/json");
        });
        server.server().Get(R"(/(bgm0\d)\.ogg)", [this](const httplib::Request& req, httplib::Response& res) {
            // Any name other than bgm01 gets the second track. The body is a copy, so tampering
            // leaves the stored track intact.
            std::string body = req.matches[1] == "bgm01" ? track1 : track2;
            // Flips a single bit and keeps the length, so the size check passes and the hash has
            // to catch it.
            if (tamper) body[body.size() / 2] ^= 1;
            res.set_content(body, "audio/ogg");
        });
        EXPECT_TRUE(server.start());
        catalogueText = catalogueFor(server.baseUrl());
        content = &engine->service<RemoteContent>();
        content->configure(settings(server.url("/cat.json")));
    }
    ~RemoteContentTest() override { std::filesystem::remove_all(dir); }

    RemoteContent::Settings settings(const std::string& url) {
        // In order: catalogue address, permitted hosts, cache folder, packaged folder.
        return {url, {"127.0.0.1"}, (dir / "cache").string(), (dir / "packaged").string()};
    }
    std::string entryJson(const std::string& name, const std::string& base, const std::string& body) {
        const std::span<const uint8_t> b(reinterpret_cast<const uint8_t*>(body.data()), body.size());
        // Size and hash are taken from the real body, so an untouched download matches its entry.
        return R"({"name":")" + name + R"(","url":")" + base + "/" + name + R"(.ogg","size":)" +
               std::to_string(body.size()) + R"(,"sha256":")" + RemoteCatalogue::sha256Hex(b) + R"("})";
    }
    std::string catalogueFor(const std::string& base) {
        return R"({"format":1,"label":"music","entries":[)" + entryJson("bgm01", base, track1) + "," +
               entryJson("bgm02", base, track2) + "]}";
    }
    // Frames until the operation is done, bounded in real time (loopback I/O).
    bool await(const std::shared_ptr<ContentOperation>& op, std::vector<double>* progress = nullptr) {
        // The limit is in real time because the network works in real time while engine time moves
        // by frames. A hung operation then fails the test instead of blocking it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!op->isDone()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
            // Noted after each frame, so the last value belongs to the finished operation. An
            // operation already done on entry adds nothing.
            if (progress) progress->push_back(op->progress());
            // A short sleep gives the network threads a chance to run between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::filesystem::path dir;
    std::string track1, track2, catalogueText;
    bool tamper = false;
    // Declared after the strings and the flag its handlers read, so it is destroyed before them.
    testing_support::LoopbackServer server;
    // Owned by the engine; the fixture just borrows it.
    RemoteContent* content = nullptr;
};

TEST_F(RemoteContentTest, DownloadsCheckedTracksAndPlaysThemFromTheCache) {
    // -1 means the size is unknown, which differs from 0, nothing left to fetch.
    EXPECT_EQ(content->downloadSize("music"), -1);  // no catalogue yet
    auto load = content->loadCatalogue();
    EXPECT_EQ(content->loadCatalogue(), load);  // a second caller shares the load
    ASSERT_TRUE(await(load));
    ASSERT_TRUE(load->succeeded()) << load->error();
    EXPECT_FALSE(content->fromStoredCopy());
    // Nothing is cached yet, so both tracks count: 44144 + 22094 = 66238 bytes.
    EXPECT_EQ(content->downloadSize("music"), static_cast<int64_t>(track1.size() + track2.size()));
    EXPECT_EQ(content->downloadSize("other"), -1);

    std::vector<double> progress;
    auto dl = content->downloadAll("music");
    ASSERT_TRUE(await(dl, &progress));
    ASSERT_TRUE(dl->succeeded()) << dl->error();
    // Progress must not step back when one track ends and the next begins.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(content->downloadSize("music"), 0);
    auto clip = content->loadClip("bgm01");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "bgm01");
    EXPECT_DOUBLE_EQ(clip->length(), 1.0);
    // With all tracks cached the operation comes back already finished, so no frames are needed.
    EXPECT_TRUE(content->downloadAll("music")->succeeded());  // nothing left to fetch
}

TEST_F(RemoteContentTest, TamperedDownloadIsNeitherStoredNorReportedAsDone) {
    // The catalogue is loaded before tampering starts, so it holds the hashes of the true tracks.
    ASSERT_TRUE(await(content->loadCatalogue()));
    tamper = true;
    engine::Log::Capture cap;
    auto dl = content->downloadAll("music");
    ASSERT_TRUE(await(dl));
    EXPECT_FALSE(dl->succeeded());
    EXPECT_EQ(dl->error(), "bgm01: SHA-256 does not match");
    EXPECT_TRUE(cap.contains("[RemoteContent] bgm01 not downloaded: SHA-256 does not match"));
    EXPECT_FALSE(content->isCached("bgm01"));
    EXPECT_FALSE(content->loadClip("bgm01"));
    // The full size is still due, which shows that neither track was counted as stored.
    EXPECT_EQ(content->downloadSize("music"), static_cast<int64_t>(track1.size() + track2.size()));
    // Streamed to a file on its way, and that file went with the refusal.
    for (const auto& f : std::filesystem::directory_iterator(dir / "cache")) EXPECT_NE(f.path().extension(), ".download");
    // One a killed run left behind goes at the next start.
    std::ofstream(dir / "cache" / "bgm02-0123456789abcdef.ogg.download") << "half";
    // configure() clears unfinished downloads out of the cache folder; no catalogue load is needed
    // for that.
    content->configure(settings(server.url("/cat.json")));
    EXPECT_FALSE(std::filesystem::exists(dir / "cache" / "bgm02-0123456789abcdef.ogg.download"));
}

TEST_F(RemoteContentTest, UnreachableCatalogueFallsBackToTheStoredCopy) {
    ASSERT_TRUE(await(content->loadCatalogue()));
    ASSERT_TRUE(await(content->downloadAll("music")));
    // The address stays the same, but nothing answers there any more.
    server.stop();

    // A new run, offline: the stored catalogue still finds the downloaded tracks.
    engine::Log::Capture cap;
    content->configure(settings(server.url("/cat.json")));
    auto load = content->loadCatalogue();
    ASSERT_TRUE(await(load));
    EXPECT_TRUE(load->succeeded());
    EXPECT_TRUE(content->fromStoredCopy());
    EXPECT_TRUE(cap.contains("using the stored copy"));
    // The downloaded tracks are recognised through the stored catalogue, so nothing is left to
    // fetch.
    EXPECT_EQ(content->downloadSize("music"), 0);
    EXPECT_TRUE(content->loadClip("bgm02"));

    // Without a stored copy the load fails.
    std::filesystem::remove_all(dir / "cache");
    content->configure(settings(server.url("/cat.json")));
    load = content->loadCatalogue();
    ASSERT_TRUE(await(load));
    EXPECT_FALSE(load->succeeded());
    EXPECT_FALSE(load->error().empty());
    EXPECT_TRUE(cap.contains("[RemoteContent] catalogue unavailable: "));
}

TEST_F(RemoteContentTest, CatalogueAddressesOutsideTheConfiguredHostsAreRefused) {
    // The catalogue itself still comes from the permitted server; it is the track addresses inside
    // it that are refused. The test's folder is new, so there is no stored copy to fall back on.
    catalogueText = catalogueFor("https://elsewhere.example.com");
    auto load = content->loadCatalogue();
    ASSERT_TRUE(await(load));
    EXPECT_FALSE(load->succeeded());
    EXPECT_NE(load->error().find("address not allowed"), std::string::npos) << load->error();
    EXPECT_FALSE(content->catalogueLoaded());

    content->configure(settings("http://music.example.com/cat.json"));  // plain http off loopback
    load = content->loadCatalogue();
    // The address is turned down before any request is made, so the operation is finished without
    // running a frame.
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->succeeded());
}

TEST_F(RemoteContentTest, PackagedClipsNeedNoCatalogue) {
    std::filesystem::create_directories(dir / "packaged");
    {
        // The inner block closes the file, so its bytes are written out before the clip is loaded.
        std::ofstream f(dir / "packaged" / "bgm00.ogg", std::ios::binary);
        // These are WAV bytes under an .ogg name. Loading goes by the content, not the extension,
        // which is why generated tracks work throughout these tests.
        f << track2;
    }
    auto clip = content->loadClip("bgm00");
    ASSERT_TRUE(clip);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    engine::Log::Capture cap;
    // Neither packaged nor known from a catalogue, so the result is empty and the name is logged.
    EXPECT_FALSE(content->loadClip("bgm04"));
    EXPECT_TRUE(cap.contains("[RemoteContent] no clip at bgm04"));
}

}  // namespace
