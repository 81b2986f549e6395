/*
 * Follows the start-up over its longest roads: packaged content that is damaged before a second
 * launch, watched until the loading screen shows a code, and the Splash scene handing over to the
 * main scene. Both step the engine by hand, so a minute of waiting costs no real time. The plain
 * tests at the end check the crash report file and the support mail text without any engine.
 */
#include <filesystem>

#include "app/core/FileCrashReports.h"
#include "app/core/SqliteConnection.h"
#include "app/core/Splash.h"
#include "app/core/SupportMail.h"
#include "engine/ui/Label.h"
#include "tests/app/startup/StartupFixture.h"

namespace startup_test {
namespace {

using StartupEndToEnd = StartupTest;

TEST_F(StartupEndToEnd, CorruptPackagedContentFailsAndTheWatchdogShowsACode) {
    start();
    // This row goes into the user database; it is the learner's data that must still be there
    // after the failed launch.
    DataBaseScript::SaveUserValue("hasShowStartIntro", "1", false);
    relaunch();
    // What the learner has: the settings and the game values.
    auto learnerRows = [&] {
        std::string rows;
        SqliteConnection c;
        std::string error;
        // A failed open returns the error text instead of rows. The search for hasShowStartIntro=1
        // below catches that in the first snapshot, and the final comparison catches it in the
        // second.
        if (!c.open(userDbPath(), true, error)) return error;
        c.query("SELECT key, value FROM User UNION ALL SELECT key, value FROM GameValue ORDER BY 1", {},
                [&](SqlReader& r) {
                    while (r.Read()) rows += r.GetString(0) + "=" + r.GetString(1) + "\n";
                },
                error);
        return rows;
    };
    const std::string before = learnerRows();
    ASSERT_NE(before.find("hasShowStartIntro=1"), std::string::npos);
    // The damage goes into the packaged file, not the copy in the data folder, because each launch
    // replaces that copy from the package.
    writeFile(assets / "quillamo_content.db", std::string(8192, '\x5a'));
    transport->code = "FB-000123";

    DataBaseStartup* db = start();
    ASSERT_TRUE(db && db->Failed());
    EXPECT_EQ(db->InitializationStage, "content_db");
    EXPECT_EQ(db->InitializationFailureType, "ContentDatabaseError");
    // start() returns as soon as the routine fails, while the screen is still waiting. The loop
    // below moves the engine on to 61 seconds in quarter-second steps, and by then the failure and
    // the code must show.
    auto* screen = engine->findObjectOfType<LoadingStartScript>();
    ASSERT_NE(screen, nullptr);
    while (engine->time().time < 61) engine->stepManual(0.25);

    EXPECT_TRUE(screen->ShowsFailure());
    EXPECT_EQ(screen->loadingFailurePassword, "FB-000123");
    ASSERT_FALSE(hooks->events.empty());
    bool sawReason = false;
    // Only the last event is searched; if it has no "reason", sawReason stays false and the test
    // fails.
    for (const auto& [k, v] : hooks->events.back().second)
        if (k == "reason") sawReason = v == "initialization_exception";
    EXPECT_TRUE(sawReason);
    DataBaseScript::CloseConnections();
    EXPECT_EQ(learnerRows(), before);
}

TEST_F(StartupEndToEnd, SplashHandsOverToTheMainSceneWhoseStartReachesComplete) {
    StartupScenes::registerScenes();
    engine->scenes().loadScene("Splash");
    // At most six seconds of frames, so a hang ends in a failed check. The pointer is tested first
    // because it can be null until the main scene has been built.
    for (int i = 0; i < 60 * 6 && !(DataBaseStartup::me && DataBaseStartup::me->Finished()); ++i)
        engine->stepManual(1.0 / 60);
    ASSERT_NE(DataBaseStartup::me, nullptr);
    EXPECT_TRUE(DataBaseStartup::me->Finished());
    EXPECT_GE(engine->time().time, Splash::kFadeSeconds + Splash::kHoldSeconds);
    EXPECT_EQ(hooks->count("open startintro"), 1u);
    // Another 1.5 seconds for the splash to fade out and remove itself after the hand-over.
    for (int i = 0; i < 90; ++i) engine->stepManual(1.0 / 60);
    EXPECT_EQ(engine->findObjectOfType<Splash>(), nullptr);
}

TEST(FileCrashReportsTest, KeepsBreadcrumbsKeysAndReportsOneALine) {
    const auto path = std::filesystem::temp_directory_path() / ("crash-" + std::to_string(::getpid()) + ".log");
    std::filesystem::remove(path);
    {
        // The inner block destroys the reporter before the file is read back.
        FileCrashReports reports(path.string());
        reports.log("[Loading] 0.000 stage=user_db");
        reports.setCustomKey("loading_stage", "user_db");
        reports.recordError("ContentDatabaseError", "two\nlines");
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    // The line break inside the message is written as a backslash and an n, so three reports stay
    // three lines.
    EXPECT_EQ(lines, (std::vector<std::string>{"log [Loading] 0.000 stage=user_db", "key loading_stage=user_db",
                                               "non-fatal ContentDatabaseError: two\\nlines"}));
    std::filesystem::remove(path);
}

TEST(SupportMailTest, HtmlBodyEscapesBeforeBreakingLines) {
    const std::string body = SupportMail::Body("error_code: <b>&1", "model=\"x\"", "words 3");
    EXPECT_EQ(body, "\n\n\n\n\nerror_code: <b>&1\nmodel=\"x\"\nwords 3");
    // Escaping has to come first: done after the line breaks, it would also turn the brackets of
    // each <br/> into text.
    EXPECT_EQ(SupportMail::HtmlBody(body),
              "<br/><br/><br/><br/><br/>error_code: &lt;b&gt;&amp;1<br/>model=&quot;x&quot;<br/>words 3");
    // An empty first part adds no line of its own: "i" follows the five line breaks directly.
    EXPECT_EQ(SupportMail::Body("", "i", "n"), "\n\n\n\n\ni\nn");
}

}  // namespace
}  // namespace startup_test
