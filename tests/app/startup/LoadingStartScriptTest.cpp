/*
 * Tests the watchdog that gives up on a stuck start after 60 seconds of game time: it picks a
 * reason, uploads a backup if there is a file to send, logs one event and shows a failure text
 * with the returned code or NO-DATA. Table tests cover the reason and the support link. The others
 * hold plotsLoading true, usually build the main scene right after, and step the clock past the
 * limit. Replies are installed before that point, since the upload starts when the watchdog fires.
 */
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/native/fake/FakeUrlOpener.h"
#include "engine/ui/Label.h"
#include "tests/app/startup/StartupFixture.h"

namespace startup_test {
namespace {

TEST(LoadingFailureReason, FirstMatchingRowWins) {
    struct Case {
        StartupProgress progress;
        bool exists;
        const char* reason;
    };
    // The rows fix the order of precedence. A recorded exception type beats a missing file (last
    // row), a missing file beats a database that is not ready (fourth row), and "timeout" remains
    // when nothing else matches.
    const Case cases[] = {
        {{false, false, "not_started", "not_started", ""}, true, "database_instance_missing"},
        {{true, true, "plot", "wait_for_plot_loading", ""}, true, "timeout"},
        {{true, false, "user_db", "check_user_database", ""}, true, "user_db_not_ready"},
        {{true, false, "user_db", "check_user_database", ""}, false, "user_db_missing"},
        {{true, true, "plot", "wait_for_plot_loading", ""}, false, "user_db_missing"},
        {{true, true, "content_db", "write_content_database", "ContentDatabaseError"}, true, "initialization_exception"},
        {{true, false, "user_db", "x", "StartupFileError"}, false, "initialization_exception"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadingStartScript::FailureReason(c.progress, c.exists), c.reason)
            << c.progress.stage << " exists=" << c.exists;
}

TEST(LoadingFailureReason, SupportLinkIds) {
    const std::string address = "help@quillamo.app";
    // Case and surrounding blanks are ignored, and the address counts with or without "mailto:".
    for (const char* id : {"send_support_email", "  SEND_SUPPORT_EMAIL \t", "help@quillamo.app", "MailTo:Help@Quillamo.app"})
        EXPECT_TRUE(LoadingStartScript::IsSupportEmailLink(id, address)) << id;
    // A shortened keyword or another mailbox on the same domain is not enough.
    for (const char* id : {"", "https://quillamo.app", "mailto:other@quillamo.app", "send_support"})
        EXPECT_FALSE(LoadingStartScript::IsSupportEmailLink(id, address)) << id;
}

class WatchdogTest : public StartupTest {
protected:
    // Runs frames of a quarter second until `seconds` of game time.
    void runUntil(double seconds) {
        while (engine->time().time < seconds) engine->stepManual(0.25);
    }
    // Looked up on every call, because a relaunch replaces the scene and an earlier pointer would
    // be stale.
    LoadingStartScript* screen() { return engine->findObjectOfType<LoadingStartScript>(); }
    std::string failureText() {
        auto* s = screen();
        return s && s->Text_Message ? s->Text_Message->text : "";
    }
    // The static empty list gives the returned reference something to refer to when no event has
    // been logged.
    const std::vector<std::pair<std::string, std::string>>& lastEvent() {
        static const std::vector<std::pair<std::string, std::string>> none;
        return hooks->events.empty() ? none : hooks->events.back().second;
    }
    // The marker keeps an absent parameter distinct from one logged with an empty value.
    std::string param(const std::string& name) {
        for (const auto& [k, v] : lastEvent())
            if (k == name) return v;
        return "<missing>";
    }
};

TEST_F(WatchdogTest, StuckAfterTheDatabaseWasPreparedUploadsAndShowsTheReturnedCode) {
    engine::SystemInfo::overrideLanguage(engine::SystemLanguage::Korean);
    transport->code = "FB-7731";
    hooks->plotsLoading = true;  // the orchard never finishes
    StartupScenes::buildMain();
    // At exactly 60 seconds nothing has fired yet. The step to 60.25 sets isDo, and the one after
    // it brings the reply and the failure text.
    runUntil(60.0);
    ASSERT_NE(screen(), nullptr);
    EXPECT_FALSE(screen()->isDo);
    EXPECT_FALSE(screen()->ShowsFailure());

    engine->stepManual(0.25);
    EXPECT_TRUE(screen()->isDo);
    engine->stepManual(0.25);
    EXPECT_EQ(transport->uploads, 1);
    EXPECT_FALSE(transport->lastPayload.empty());
    EXPECT_TRUE(screen()->ShowsFailure());
    EXPECT_EQ(screen()->loadingFailurePassword, "FB-7731");
    EXPECT_NE(failureText().find("FB-7731"), std::string::npos);
    EXPECT_NE(failureText().find("오류 코드"), std::string::npos);
    EXPECT_EQ(param("reason"), "timeout");
    EXPECT_EQ(param("backup_skipped_reason"), "none");
    EXPECT_EQ(param("stage"), "plot");
    EXPECT_EQ(param("failure_point"), "wait_for_plot_loading");
    // The watchdog fires at the 60.25 step, yet the parameter reads 60.
    EXPECT_EQ(param("elapsed_seconds"), "60");
    EXPECT_EQ(param("plot_loading"), "1");
    EXPECT_EQ(hooks->events.size(), 1u);
    EXPECT_EQ(hooks->events[0].first, "loading_start_failed");
    EXPECT_EQ(reporter->calls.last("setCustomKey") != nullptr, true);

    // Another minute of the same stuck state must not bring a second upload or event.
    runUntil(120.0);  // fires once per run
    EXPECT_EQ(transport->uploads, 1);
    EXPECT_EQ(hooks->events.size(), 1u);
    // The override reaches beyond this test, so Korean is taken back out.
    engine::SystemInfo::overrideLanguage(engine::SystemLanguage::English);
}

TEST_F(WatchdogTest, FailedOrUndecipherableRepliesShowNoDataInTheDefaultLanguage) {
    engine::SystemInfo::overrideLanguage(engine::SystemLanguage::English);
    struct BadTransport : CloudTransport {
        std::string body;
        // Finishes the upload before returning it, so the reply is there as soon as the watchdog
        // looks.
        std::shared_ptr<CloudUpload> upload(int, const std::string&, double) override {
            auto r = std::make_shared<CloudUpload>();
            r->finish(body);
            return r;
        }
    };
    // Three ways to end without a code: an empty reply, a reply that cannot be read and no reply
    // at all.
    for (const char* body : {"", "not an envelope", "never"}) {
        SCOPED_TRACE(body);
        // Each round needs a new start, because the watchdog fires once per run.
        relaunch();
        auto bad = std::make_shared<BadTransport>();
        bad->body = body;
        // "never": a reply that does not come in time.
        struct SilentTransport : CloudTransport {
            // The returned upload is never finished, so only the timeout can end the wait.
            std::shared_ptr<CloudUpload> upload(int, const std::string&, double) override {
                return std::make_shared<CloudUpload>();
            }
        };
        if (std::string(body) == "never") CloudTransport::install(std::make_shared<SilentTransport>());
        else CloudTransport::install(bad);
        hooks->plotsLoading = true;
        StartupScenes::buildMain();
        // Two steps past the limit: 60.25 fires, and 60.5 shows the text if a reply is in.
        runUntil(60.5);
        if (std::string(body) == "never") {
            EXPECT_FALSE(screen()->ShowsFailure());  // still waiting for the reply
            runUntil(60.5 + LoadingStartScript::kUploadTimeoutSeconds + 0.5);
        }
        EXPECT_TRUE(screen()->ShowsFailure());
        EXPECT_EQ(screen()->loadingFailurePassword, "NO-DATA");
        // The system language is English, yet the text is Chinese, the default when there is no
        // translation for it.
        EXPECT_NE(failureText().find("錯誤代碼：NO-DATA"), std::string::npos) << failureText();
        EXPECT_NE(failureText().find("<link=\"send_support_email\">"), std::string::npos);
    }
}

TEST_F(WatchdogTest, MissingUserDatabaseSkipsTheBackup) {
    hooks->plotsLoading = true;
    StartupScenes::buildMain();
    runUntil(10);
    // Closing comes before removal so that the file is not held open when it is deleted.
    DataBaseScript::CloseConnections();
    std::filesystem::remove(userDbPath());
    runUntil(61);
    // With no file to send there is no upload, and so no returned code: the screen falls back to
    // NO-DATA.
    EXPECT_EQ(transport->uploads, 0);
    EXPECT_EQ(param("reason"), "user_db_missing");
    EXPECT_EQ(param("backup_skipped_reason"), "database_missing");
    EXPECT_EQ(param("database_exists"), "0");
    EXPECT_EQ(screen()->loadingFailurePassword, "NO-DATA");

    screen()->OpenSupportEmail();
    ASSERT_EQ(hooks->mails.size(), 1u);
    // The mail carries the same code the screen shows, so the two can be matched.
    EXPECT_EQ(hooks->mails[0], "error_code: NO-DATA");
}

// A start that fails before the game values load (here: the damaged
// database was set aside and the template is missing) still sends its
// failure backup, and what it sends is the file it set aside.
TEST_F(WatchdogTest, AnEarlyFailureStillSendsTheFileItSetAside) {
    // A normal start first, then a relaunch, so the damaged bytes stand where a database from an
    // earlier run would be.
    start();
    relaunch();
    const std::string damaged(6000, 'x');
    writeFile(userDbPath(), damaged);
    // Without the template no fresh database can be made, so the start fails after setting the
    // damaged file aside.
    std::filesystem::remove(assets / "quillamo_user.db");
    hooks->plotsLoading = true;
    StartupScenes::buildMain();
    runUntil(61);
    ASSERT_NE(DataBaseStartup::me, nullptr);
    EXPECT_TRUE(DataBaseStartup::me->Failed());
    // Confirms that the failure came before the game values were loaded, the case this test is
    // about.
    EXPECT_FALSE(DBManager::Loaded());
    ASSERT_FALSE(DataBaseStartup::me->SetAsidePath.empty());
    EXPECT_EQ(transport->uploads, 1);
    EXPECT_EQ(param("backup_skipped_reason"), "none");
    const auto plain = DBManager::Decrypt(transport->lastPayload);
    ASSERT_TRUE(plain.has_value());
    // The damaged bytes, base64: "xxx" is "eHh4".
    EXPECT_NE(plain->find("eHh4eHh4"), std::string::npos);
}

TEST_F(WatchdogTest, DisarmedAtThirtySecondsNeverFires) {
    hooks->plotsLoading = true;
    StartupScenes::buildMain();
    runUntil(30);
    // plotsLoading stays true, so the silence up to 90 seconds is due to this call and not to a
    // finished start.
    screen()->StopLoadingFallback();
    runUntil(90);
    EXPECT_FALSE(screen()->ShowsFailure());
    EXPECT_TRUE(hooks->events.empty());
    EXPECT_EQ(transport->uploads, 0);
}

TEST_F(WatchdogTest, ACodeWithMarkupIsShownAsText) {
    // The failure text is rich text, so a tag inside the code would turn into a link unless it is
    // neutralised first.
    transport->code = "<link=\"https://evil\">X</link>";
    hooks->plotsLoading = true;
    StartupScenes::buildMain();
    runUntil(61);
    EXPECT_EQ(failureText().find("<link=\"https://evil\">"), std::string::npos) << failureText();
}

TEST_F(WatchdogTest, LinkHandlerIsTakenOverAndGivenBack) {
    auto urls = std::make_shared<engine::FakeUrlOpener>();
    engine::Platform::setUrlOpener(urls);
    // Starts from an empty slot, so the handler found below must be the one the screen installed.
    RichTextHyperlinks::OnUrlClick.reset();
    hooks->plotsLoading = true;
    StartupScenes::buildMain();
    engine->stepManual(0.25);
    LoadingStartScript* s = screen();
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(RichTextHyperlinks::OnUrlClick);
    // Goes to the support mail, since blanks and case do not matter; other links are passed on to
    // the URL opener.
    RichTextHyperlinks::OnUrlClick->fn(" Send_Support_Email ");
    EXPECT_EQ(hooks->mails, std::vector<std::string>{""});  // no code shown yet
    RichTextHyperlinks::OnUrlClick->fn("https://quillamo.app/help");
    EXPECT_EQ(urls->calls.last("open")->args[0], "https://quillamo.app/help");

    // Someone else takes the slot meanwhile: disabling leaves theirs.
    auto theirs = RichTextHyperlinks::MakeHandler([](const std::string&) {});
    RichTextHyperlinks::OnUrlClick = theirs;
    s->node()->setActive(false);
    // Handlers are compared by identity: the screen clears the slot only while its own handler is
    // in it.
    EXPECT_EQ(RichTextHyperlinks::OnUrlClick, theirs);

    // Enabled again and disabled: the handler before it comes back.
    s->node()->setActive(true);
    // Enabling takes the slot again and remembers theirs as the previous handler, which is what
    // the next disable puts back.
    EXPECT_NE(RichTextHyperlinks::OnUrlClick, theirs);
    s->node()->setActive(false);
    EXPECT_EQ(RichTextHyperlinks::OnUrlClick, theirs);
    // The slot is static, so it is emptied to keep this handler out of later tests.
    RichTextHyperlinks::OnUrlClick.reset();
}

}  // namespace
}  // namespace startup_test
