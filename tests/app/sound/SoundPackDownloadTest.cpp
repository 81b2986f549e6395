/*
 * Runs the voice pack download against an HTTP server on loopback and checks what it leaves
 * behind: dialog page, reported results, installed packs and temporary files. A test fills in the
 * catalogue and pack replies, puts pack keys in DownloadSoundRequest::downloadPacks, then opens a
 * SoundPackDownload and steps frames until its routine ends. The routes look the replies up at
 * request time, so answers can change between runs. The request, the result callback and the
 * static host address are static state, which SoundTest::SetUp resets before a test sets its own.
 * The closing tests cover titles and the gate without fetching a pack.
 */
#include "app/sound/SoundPackDownload.h"
#include "app/sound/DownloadSoundScript.h"
#include "app/sound/HostedJson.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "SoundTest.h"
#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"
#include "tests/support/LoopbackServer.h"

namespace {
using sound_test::SoundTest;
// The language half of a pack key and the first index of Data_SSS::versions, so the UK word pack
// is key {15, 3}. The values have to agree with the app's own numbering.
constexpr int CN = 0, KO = 2, UK = 3, US = 4;

// Has no behaviour of its own; it gives the tests a component on which to start download routines.
struct Host : engine::Component {};

// A static host on loopback: the voice catalogue and the packs under /voice/.
class SoundPackDownloadTest : public SoundTest {
protected:
    struct Reply {
        int status = 200;
        std::string body;
    };
    testing_support::LoopbackServer server;
    // Guards catalogue and files: the routes run on the server's threads while the test changes
    // the replies from its own.
    std::mutex mutex;
    Reply catalogue;
    std::map<std::string, Reply> files;
    // One entry per call of OnDownloadResult, true or false. Comparing the whole vector also
    // catches a run that reports twice or not at all.
    std::vector<bool> results;
    // Counts the separate success notification, which a failed run must not raise.
    int successes = 0;
    int subscription = 0;
    Host* host = nullptr;

    void SetUp() override {
        // Has to come first: the base clears the static host and OnDownloadResult, so values set
        // before it would be lost.
        SoundTest::SetUp();
        server.server().Get("/V28.json", [this](const auto&, auto& res) {
            std::lock_guard lock(mutex);
            res.status = catalogue.status;
            res.set_content(catalogue.body, "application/json");
        });
        // The captured part after /voice/ is the key into files. A name that was not served gets a
        // 404, as on a real static host.
        server.server().Get(R"(/voice/(.+))", [this](const httplib::Request& req, auto& res) {
            std::lock_guard lock(mutex);
            auto it = files.find(req.matches[1]);
            if (it == files.end()) {
                res.status = 404;
                return;
            }
            res.status = it->second.status;
            res.set_content(it->second.body, "application/octet-stream");
        });
        ASSERT_TRUE(server.start());
        // The address is known once the server has started, because it includes the port.
        SoundSettings::setStaticHost(server.baseUrl());
        DownloadSoundRequest::OnDownloadResult = [this](bool ok) { results.push_back(ok); };
        subscription = DownloadSoundRequest::SubscribeDownloadSuccess([this] { ++successes; });
        host = engine::Node::create("DownloadSound")->addComponent<Host>();
    }
    void TearDown() override {
        // The subscribed lambda holds this fixture's pointer, so it has to go before the fixture
        // does. OnDownloadResult holds one too and is cleared by the base TearDown.
        DownloadSoundRequest::UnsubscribeDownloadSuccess(subscription);
        SoundTest::TearDown();
    }

    // Absolute address of a served pack, in the form the catalogue lists it.
    std::string url(const std::string& name) { return server.url("/voice/" + name); }
    // A catalogue with the given addresses per language suffix.
    void setCatalogue(const std::map<std::string, std::vector<std::string>>& urls) {
        // The position in a list is the pack number: the tests fill 16 slots, 0 to 15, and leave
        // "" where a pack has no address. A suffix that is left out has no key in the document at
        // all.
        nlohmann::json doc = nlohmann::json::object();
        for (auto& [suffix, list] : urls) doc["android_url_" + suffix] = list;
        std::lock_guard lock(mutex);
        catalogue = {200, doc.dump()};
    }
    void serve(const std::string& name, Reply r) {
        std::lock_guard lock(mutex);
        files[name] = std::move(r);
    }
    // A well-formed pack holding one clip, as a response body. Cutting it short gives the damaged
    // variants.
    std::string good(const std::string& clip = "1") { return sound_test::asText(sound_test::pack({clip})); }

    // Downloads left in app storage (none once a run has ended, however it ended).
    int leftovers() {
        // Looks at the top level of app storage and goes by the file extension, so finished packs
        // are not counted.
        int n = 0;
        for (const auto& f : std::filesystem::directory_iterator(engine::AppPaths::appStorage()))
            if (f.path().extension() == Data_SSS::kDownloadSuffix) ++n;
        return n;
    }

    // Open comes before Download because it takes up the request and puts the dialog on its first
    // page. Returns false if the routine is still going after frameUntil's five seconds, hence the
    // ASSERT_TRUE around calls.
    bool run(SoundPackDownload& d) {
        d.Open();
        auto h = host->startRoutine(d.Download());
        return frameUntil([&] { return h.isDone(); });
    }
    bool installed(int pack, int language) { return Data_SSS::CheckAudio(pack, language); }
};

// The hosted in-app message settings come through the same GET: the body, or
// nothing when the host answers an error.
TEST_F(SoundPackDownloadTest, TheInAppMessageSettingsAreFetchedFromTheStaticHost) {
    std::mutex m;
    std::string settings = R"({"messages":[{"id":"welcome"}]})";
    int status = 200;
    server.server().Get("/InAppMessageSettings.json", [&](const auto&, auto& res) {
        std::lock_guard lock(m);
        res.status = status;
        res.set_content(settings, "application/json");
    });
    for (const int answer : {200, 500}) {
        {
            std::lock_guard lock(m);
            status = answer;
        }
        // The outer optional tells whether the callback ran, the inner one whether it was given a
        // body. With a single optional, a callback that never came would look the same as the
        // error answer.
        std::optional<std::optional<std::string>> got;
        auto h = host->startRoutine(HostedJson::GetInAppMessageJson([&](std::optional<std::string> t) { got = std::move(t); }));
        ASSERT_TRUE(frameUntil([&] { return h.isDone(); }));
        ASSERT_TRUE(got.has_value()) << answer;
        if (answer == 200) EXPECT_EQ(got->value_or(""), settings);
        else EXPECT_FALSE(got->has_value());
    }
}

// A fetched catalogue is one log line with its entry count, not its text.
TEST(HostedJsonLog, OneLineWithTheEntryCount) {
    std::string catalogue = R"({"version_us": [1, 1, 1], "android_url_us": [)";
    // Puts a line break before each address, so a description that quoted the text would fail the
    // one-line check below.
    for (int i = 0; i < 16; ++i) catalogue += std::string(i ? "," : "") + "\n  \"http://h/p" + std::to_string(i) + "\"";
    catalogue += "], \"note\": \"x\"}";
    const std::string line = HostedJson::DescribeHostedText("/V28.json", catalogue);
    // Array elements count one by one and a plain value counts as one: 3 versions + 16 addresses +
    // 1 note = 20.
    EXPECT_EQ(line, "/V28.json: 20 entries, " + std::to_string(catalogue.size()) + " bytes");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(HostedJson::DescribeHostedText("/x.json", "not json"), "/x.json: not a JSON object, 8 bytes");
}

// Three packs, with the middle one varied. A request that fails or brings an unusable body ends
// the run, so the third pack is not fetched. A missing or foreign address is passed over and the
// third pack still arrives, yet the run as a whole counts as failed.
TEST_F(SoundPackDownloadTest, RunsPacksInOrderAndStopsAtTheFirstFailure) {
    struct Case {
        const char* name;
        std::string second;  // address of (2, CN), "" for none
        Reply reply;         // what the host answers for it
        bool secondInstalled, thirdRequested;
    };
    const std::string html = "<html><body>Not here</body></html>";
    for (const Case& c : {Case{"all good", "sentence_2_cn", {200, good()}, true, true},
                          Case{"404", "sentence_2_cn", {404, ""}, false, false},
                          Case{"html page", "sentence_2_cn", {200, html}, false, false},
                          Case{"truncated", "sentence_2_cn", {200, good().substr(0, 40)}, false, false},
                          Case{"no address", "", {}, false, true},
                          Case{"foreign host", "https://example.com/sentence_2_cn", {}, false, true}}) {
        SCOPED_TRACE(c.name);
        results.clear();
        successes = 0;
        // Undoes the previous case: both the pack files and the saved version record go, so an
        // install seen below comes from this run.
        for (auto p : {Data_SSS::GetFilePath(0, CN), Data_SSS::GetFilePath(2, CN), Data_SSS::GetFilePath(15, UK)})
            std::filesystem::remove(p);
        engine::Preferences::deleteKey(Data_SSS::DATA_KEY);
        // True when the case names a file on the loopback server. An empty or https address goes
        // into the catalogue unchanged and gets no reply of its own.
        const bool local = c.second.rfind("https://", 0) != 0 && !c.second.empty();
        std::vector<std::string> cn(16, "");
        cn[0] = url("sentence_0_cn");
        cn[2] = local ? url(c.second) : c.second;
        std::vector<std::string> uk(16, "");
        uk[15] = url("word_uk");
        setCatalogue({{"cn", cn}, {"uk", uk}});
        serve("sentence_0_cn", {200, good()});
        serve("word_uk", {200, good()});
        if (local) serve(c.second, c.reply);

        // Listed backwards on purpose: downloadPacks is an ordered set, so the run still starts
        // with pack 0, as the check on requested().front() shows.
        DownloadSoundRequest::downloadPacks = {{15, UK}, {2, CN}, {0, CN}};
        SoundPackDownload d;
        ASSERT_TRUE(run(d));
        // For "no address" this is false && true, so the page is Failed although two of the three
        // packs were installed.
        const bool allGood = c.secondInstalled && c.thirdRequested;
        EXPECT_EQ(d.page(), allGood ? SoundPackDownload::Page::Done : SoundPackDownload::Page::Failed);
        // One result for the whole run, not one per pack.
        EXPECT_EQ(results, std::vector<bool>{allGood});
        EXPECT_EQ(successes, allGood ? 1 : 0);
        EXPECT_TRUE(installed(0, CN));
        EXPECT_EQ(installed(2, CN), c.secondInstalled);
        // Checked apart from installed(): a rejected body such as the HTML page must not reach the
        // pack's final path either.
        EXPECT_EQ(std::filesystem::exists(Data_SSS::GetFilePath(2, CN)), c.secondInstalled);
        EXPECT_EQ(installed(15, UK), c.thirdRequested);
        // front() and back() on an empty vector are undefined, so the test stops here if nothing
        // was requested.
        ASSERT_FALSE(d.requested().empty());
        EXPECT_EQ(d.requested().front(), url("sentence_0_cn"));
        // After a 404 on pack 2 the last request is pack 2's own address; when the run goes on, it
        // is word_uk.
        EXPECT_EQ(d.requested().back() == url("word_uk"), c.thirdRequested);
        EXPECT_EQ(leftovers(), 0);
    }
}

TEST_F(SoundPackDownloadTest, StaleDownloadsGoAtTheStartAndADamagedPackCountsAsNotInstalled) {
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the cleanup looks for it.
    std::ofstream(Data_SSS::GetDownloadPath(2, CN)) << "half a pack from a run that was killed";
    Data_SSS::RemoveStaleDownloads();
    EXPECT_EQ(leftovers(), 0);

    std::vector<std::string> cn(16, "");
    cn[2] = url("sentence_2_cn");
    setCatalogue({{"cn", cn}});
    serve("sentence_2_cn", {200, good()});
    DownloadSoundRequest::downloadPacks = {{2, CN}};
    SoundPackDownload d;
    ASSERT_TRUE(run(d));
    // Shows the pack counted as installed before the cut, so the change below can come from
    // nothing but the shortened file.
    ASSERT_TRUE(installed(2, CN));
    // Cut short on disk (a full disk, a bad copy): no longer counted, so it is offered again.
    const std::string pack = Data_SSS::GetFilePath(2, CN);
    // The saved version record stays as it was, so CheckAudio has to look at the file itself to
    // notice the damage.
    std::filesystem::resize_file(pack, 20);
    engine::Log::Capture cap;
    EXPECT_FALSE(installed(2, CN));
    EXPECT_TRUE(cap.contains("counts as not installed"));
}

// When the catalogue cannot be had, no pack is requested, and the saved versions and the chosen
// accent stay as they were.
TEST_F(SoundPackDownloadTest, CatalogueFailuresChangeNothing) {
    Data_SSS before;
    // A recognisable record, so the comparison below would show a run that overwrote or cleared
    // the saved data.
    before.versions[UK][0] = 28;
    ASSERT_TRUE(before.Save());
    GameManager::pronounce = 1;
    struct Case {
        const char* name;
        Reply reply;
    };
    for (const Case& c : {Case{"404", {404, ""}}, Case{"not json", {200, "<html>"}}, Case{"unreachable", {}}}) {
        SCOPED_TRACE(c.name);
        results.clear();
        // A port where nothing is expected to listen, so the connection itself fails. This case
        // has to stay last: the loopback address is not put back afterwards.
        if (std::string(c.name) == "unreachable") SoundSettings::setStaticHost("http://127.0.0.1:1");
        else {
            std::lock_guard lock(mutex);
            catalogue = c.reply;
        }
        engine::Log::Capture cap;
        DownloadSoundRequest::downloadPacks = {{15, UK}};
        SoundPackDownload d;
        ASSERT_TRUE(run(d));
        EXPECT_EQ(d.page(), SoundPackDownload::Page::Failed);
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_TRUE(d.requested().empty());
        EXPECT_EQ(Data_SSS::GetData().ToJson(), before.ToJson());
        EXPECT_EQ(GameManager::pronounce, 1);
        // A failed catalogue has to leave some trace in the log; the wording is left open.
        EXPECT_FALSE(cap.lines().empty());
    }
}

TEST_F(SoundPackDownloadTest, AWriteFailureIsAFailure) {
    std::vector<std::string> uk(16, "");
    uk[15] = url("word_uk");
    setCatalogue({{"uk", uk}});
    serve("word_uk", {200, good()});
    // The disk refuses the pack: its temporary file is gone before the rename.
    engine::Files::setBeforeRenameHook([](const std::string& temp) {
        if (temp.find("word_uk") != std::string::npos) std::filesystem::remove(temp);
    });
    DownloadSoundRequest::downloadPacks = {{15, UK}};
    SoundPackDownload d;
    engine::Log::Capture cap;
    const bool finished = run(d);
    // The hook is global and has to be removed before the first ASSERT: a failing ASSERT leaves
    // the test at once and would pass the hook on to later tests.
    engine::Files::setBeforeRenameHook(nullptr);
    ASSERT_TRUE(finished);
    EXPECT_EQ(d.page(), SoundPackDownload::Page::Failed);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(cap.contains("not stored"));
    // The version record follows the stored file: with the rename failed, the slot keeps its 0 and
    // the pack stays on offer.
    EXPECT_EQ(Data_SSS::GetData().versions[UK][15], 0);
    EXPECT_FALSE(std::filesystem::exists(Data_SSS::GetFilePath(15, UK)));
}

TEST_F(SoundPackDownloadTest, ProgressMovesWhileAPackArrives) {
    // A pack large enough to arrive over several polls.
    std::vector<std::string> clips;
    for (int i = 0; i < 200; ++i) clips.push_back(std::to_string(i));
    serve("word_uk", {200, sound_test::asText(sound_test::pack(clips, 1.0))});
    std::vector<std::string> uk(16, "");
    uk[15] = url("word_uk");
    setCatalogue({{"uk", uk}});
    DownloadSoundRequest::downloadPacks = {{15, UK}};
    SoundPackDownload d;
    d.Open();
    EXPECT_EQ(d.page(), SoundPackDownload::Page::Confirm);
    EXPECT_EQ(d.percentText(), "0<size=40>%</size>");
    EXPECT_EQ(d.progressLabel(), "英式英語單字語音");
    auto h = host->startRoutine(d.Download());
    std::set<int> seen;
    ASSERT_TRUE(frameUntil([&] {
        // The cast cuts off decimals, so 0.999 gives 99 and the entry 100 needs a completely full
        // bar. Samples are taken between frames, so the run has to hold the full bar for at least
        // one frame before resetting it.
        seen.insert(static_cast<int>(d.progress() * 100));
        return h.isDone();
    }));
    EXPECT_EQ(d.page(), SoundPackDownload::Page::Done);
    EXPECT_TRUE(seen.count(100));
    EXPECT_EQ(d.progress(), 0);  // reset after the pack settled
    EXPECT_TRUE(installed(15, UK));
}

TEST_F(SoundPackDownloadTest, DialogClosesItselfAfterASuccessAndAbortsOnClose) {
    std::vector<std::string> uk(16, "");
    uk[15] = url("word_uk");
    setCatalogue({{"uk", uk}});
    serve("word_uk", {200, good()});
    auto* node = engine::Node::create("DownloadSound");
    // Added while inactive, so the dialog does not open before its request is in place; activating
    // the node is what opens it.
    node->setActive(false);
    auto* script = node->addComponent<DownloadSoundScript>();
    DownloadSoundScript::downloadPacks = {{15, UK}};
    node->setActive(true);
    EXPECT_EQ(script->dialog().page(), SoundPackDownload::Page::Confirm);
    script->OnDownloadButton();
    ASSERT_TRUE(frameUntil([&] { return script->dialog().page() == SoundPackDownload::Page::Done; }));
    // The wait above ends as soon as the Done page shows. This second of engine time lets the
    // dialog close itself.
    runFor(1.0);
    EXPECT_FALSE(node->activeSelf());
    EXPECT_EQ(results, std::vector<bool>{true});

    // Closed while the catalogue is on its way: nothing more is fetched.
    std::filesystem::remove(Data_SSS::GetFilePath(15, UK));
    // Forgets the first install, so the final check says something about the aborted run.
    engine::Preferences::deleteKey(Data_SSS::DATA_KEY);
    results.clear();
    DownloadSoundScript::downloadMusicPack = true;
    DownloadSoundScript::downloadPacks = {{15, UK}};
    node->setActive(true);
    EXPECT_TRUE(script->dialog().musicMode());
    // The flag is static and is read on activation, so it is lowered before the dialog is reopened
    // for a voice pack.
    DownloadSoundScript::downloadMusicPack = false;
    node->setActive(false);
    EXPECT_FALSE(DownloadSoundScript::downloadMusicPack);
    node->setActive(true);
    script->OnDownloadButton();
    script->OnCloseButton();
    runFor(0.5);
    // Exactly one failure since the clear: the visit in music mode, where no download was started,
    // adds no report.
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(installed(15, UK));
}

TEST_F(SoundPackDownloadTest, Titles) {
    EXPECT_EQ(SoundPackDownload::Title({{15, UK}}), "切換為英式英語前，需要先下載單字語音（50\u00a0MB）");
    EXPECT_EQ(SoundPackDownload::Title({{15, KO}}), "下載中文單字語音（50\u00a0MB）");
    // Pack numbers count from 0 and titles from 1, so pack 3 is shown as 4.
    EXPECT_EQ(SoundPackDownload::Title({{3, 1}}), "下載「果園4」的中文例句語音（10\u00a0MB）");
    // Several packs share one title with the summed size: 50 for the words and 18 for the two
    // sentence packs.
    EXPECT_EQ(SoundPackDownload::Title({{15, UK}, {2, CN}, {0, CN}}), "下載所需的語音（共 68\u00a0MB）");
    // A megabyte here is 1048576 bytes. Size 0 gives the ready title, and a negative size stands
    // for one not known yet, shown as an ellipsis.
    EXPECT_EQ(SoundPackDownload::MusicTitleForSize(150ll * 1048576), "下載背景音樂（150.0\u00a0MB）");
    EXPECT_EQ(SoundPackDownload::MusicTitleForSize(0), SoundPackDownload::GetMusicPackReadyTitle());
    EXPECT_EQ(SoundPackDownload::MusicTitleForSize(-1), "下載背景音樂（…\u00a0MB）");
    EXPECT_EQ(SoundPackDownload::PercentText(42), "42<size=40>%</size>");
    // Every sound term has all four interface languages.
    for (const auto& term : engine::Localization::termsWithPrefix("Misc/"))
        for (const char* code : {"zh-TW", "zh", "ja", "ko"})
            EXPECT_FALSE(engine::Localization::get(term, code).empty()) << term << " " << code;
}

// Needs no server: the gate reads installed packs from disk, and the fake hub counts how often the
// dialog is asked for.
class SoundPackGateTest : public SoundTest {};

TEST_F(SoundPackGateTest, ShowsTheSpeakerOrTheDownloadForItsPack) {
    SoundPackGate us;
    // With the default accent the speaker is available although no pack has been downloaded in
    // this test.
    us.InitData(7123, false, false);
    EXPECT_TRUE(us.showsSpeaker());
    EXPECT_FALSE(us.showsDownload());

    GameManager::languageCode = "ko";
    SoundPackGate ko;
    ko.InitData(7123, true, true);
    EXPECT_FALSE(ko.showsSpeaker());
    EXPECT_TRUE(ko.showsDownload());
    ko.OnDownloadButton();
    EXPECT_EQ(hooks->opens, 1);
    // The gate asks for the one pack it lacks: id 7123 in Korean resolves to pack 7.
    EXPECT_EQ(DownloadSoundRequest::downloadPacks, (std::set<SoundPackKey>{{7, KO}}));

    // Any successful download makes every gate look again.
    writeFile(Data_SSS::GetFilePath(7, KO), sound_test::pack({"7123"}));
    Data_SSS r = Data_SSS::GetData();
    // Updates the saved record through a separate copy, as a finished download would; the gate
    // does not notice by itself.
    ASSERT_TRUE(r.UpdateVersion(7, KO));
    EXPECT_TRUE(ko.showsDownload());  // the shared copy is still the old one
    DownloadSoundRequest::RaiseDownloadSuccess();
    EXPECT_TRUE(ko.showsSpeaker());
    ASSERT_TRUE(ko.binding());
    EXPECT_EQ(ko.binding()->soundString, "7123");
    EXPECT_EQ(ko.binding()->orchardId, 7);
    EXPECT_TRUE(ko.binding()->isSentence);
    EXPECT_TRUE(ko.binding()->isLocalize);
}

// A gate can be bound again. If the second InitData failed and kept the first binding, the button
// would go on playing sound 15 for a different item.
TEST_F(SoundPackGateTest, UnknownLanguageClearsTheOldBinding) {
    GameManager::pronounce = 0;
    SoundPackGate gate;
    gate.InitData(15, false, false);
    ASSERT_TRUE(gate.binding());
    GameManager::languageCode = "en";
    engine::Log::Capture cap;
    gate.InitData(42, true, false);
    EXPECT_TRUE(cap.contains("No such language code:en"));
    EXPECT_FALSE(gate.binding());
    EXPECT_FALSE(gate.showsSpeaker());
    EXPECT_FALSE(gate.showsDownload());
    DownloadSoundRequest::RaiseDownloadSuccess();  // nothing bound: nothing to re-check
    EXPECT_FALSE(gate.showsSpeaker());
}

}  // namespace
