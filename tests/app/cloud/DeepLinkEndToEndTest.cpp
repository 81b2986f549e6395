// The real quillamo program, headless and scripted, receives links from
// second launches ("quillamo --open-link URL") through its local socket in
// the data folder (no runtime folder here, as under CI): the accepted form
// is logged as the open destination, a refused form changes nothing, and a
// launch with a link while no app runs starts with it.
#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "app/cloud/ServiceAPI.h"
#include "tests/app/cloud/CloudProgramFixture.h"

namespace {

namespace fs = std::filesystem;

class DeepLinkEndToEnd : public cloud_program_test::CloudProgramTest {
protected:
    void SetUp() override { startCloud("quillamo-deeplink"); }
    std::string text(const fs::path& file) const {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static size_t count(const std::string& text, const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
    // A second launch on the same data folder; its exit code.
    int launch(const std::string& url, const std::string& name) {
        const auto r = testing_support::runProgram(
            {QUILLAMO_PROGRAM, "--open-link", url, "--data-dir", folder.data.string(), "--assets-dir",
             folder.assets.string()},
            environment({{"XDG_RUNTIME_DIR", ""}}), (folder.dir / (name + ".log")).string(), 30);
        return r.started && !r.timedOut ? r.exitCode : -1;
    }
};

TEST_F(DeepLinkEndToEnd, ARunningAppReceivesLinksFromSecondLaunches) {
    const fs::path go = folder.dir / "go.txt";
    const fs::path socket = folder.data / "run" / "link.sock";
    int accepted = -1, refused = -1;
    bool done = false;
    run(folder.data, "app", "wait 3\ntypefrom " + go.string() + " 3000\nwait 1\n",
        [&] {
            std::error_code ec;
            if (done || !fs::exists(socket, ec)) return;
            done = true;
            accepted = launch("quillamo://open", "second");
            refused = launch("quillamo://wipe", "third");
            std::ofstream(go) << "go\n";
        },
        {{"XDG_RUNTIME_DIR", ""}});
    ASSERT_TRUE(done) << "the app never listened for links";
    EXPECT_EQ(accepted, 0) << text(folder.dir / "second.log");
    EXPECT_EQ(refused, 0) << text(folder.dir / "third.log");
    EXPECT_NE(text(folder.dir / "second.log").find("the link went to the running app"), std::string::npos);

    const std::string log = text(folder.dir / "app.log");
    EXPECT_EQ(count(log, "[DeepLink] Activated destination: Open"), 1u) << log.substr(0, 3000);
    EXPECT_EQ(count(log, "[DeepLink] Ignored unsupported URL: quillamo://wipe"), 1u);
    EXPECT_EQ(log.find("[DeepLink] Activated destination: Open", log.find("quillamo://wipe")), std::string::npos)
        << "the refused link opened nothing";

    // The service SDKs' desktop stand-ins started, and the crash reporter
    // knows the learner by the support id, never the install id.
    EXPECT_NE(log.find("[ServiceSdk] desktop stand-in started"), std::string::npos);
    EXPECT_NE(log.find("[SocialSdk] OnInitCompleteCalled IsLoggedIn='False' IsInitialized='True'"), std::string::npos);
    const std::string crash = text(folder.data / "crash_reports.log");
    const std::string installId = [&] {
        std::ifstream in(folder.data / "preferences.json");
        const auto prefs = nlohmann::json::parse(in, nullptr, false);
        return prefs.is_object() ? prefs.value("SECRET_GUID", std::string()) : std::string();
    }();
    ASSERT_EQ(installId.size(), 32u);
    EXPECT_NE(crash.find("user " + ServiceAPI::SupportId(installId)), std::string::npos) << crash.substr(0, 2000);
    EXPECT_EQ(crash.find(installId), std::string::npos) << "the install id reached the crash reports";
    EXPECT_EQ(log.find(installId), std::string::npos) << "the install id reached the log";

    // The folder for the socket is the learner's alone, and the socket goes with the app.
    struct stat st {};
    ASSERT_EQ(::stat((folder.data / "run").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(fs::exists(socket));

    // No app running: the launch with a link starts the app, which handles it once.
    run(folder.data, "launch", "wait 3\n", {}, {{"XDG_RUNTIME_DIR", ""}}, {"--open-link", "QUILLAMO://OPEN"});
    EXPECT_EQ(count(text(folder.dir / "launch.log"), "[DeepLink] Activated destination: Open"), 1u);
}

}  // namespace
