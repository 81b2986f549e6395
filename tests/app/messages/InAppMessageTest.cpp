// The hosted announcements: reading the file, who sees which message, the
// version comparison and the texts' fallbacks, and what the alert's buttons do.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/messages/InAppMessage.h"
#include "app/messages/InAppMessageController.h"
#include "app/ui/HubService.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeAlerts.h"
#include "engine/native/fake/FakeUrlOpener.h"
#include "support/EngineFixture.h"

namespace {

// Drops the error text; an empty optional is all a test learns of a file that cannot be read.
std::optional<InAppMessageConfig> parse(const std::string& text) {
    std::string error;
    return InAppMessageConfig::FromJSON(text, error);
}

// The extra text must start with its own comma. It goes in last, so a key repeated there overrides
// the default before it; the disabled and after-session cases rely on that.
std::string launchMessage(const std::string& id, const std::string& extra = "") {
    return R"({"id": ")" + id + R"(", "enabled": true, "popuptiming": 0)" + extra + "}";
}

// Puts a comma before each message but the first, as JSON allows none at the end; an empty list
// gives an empty popups array.
std::string file(const std::vector<std::string>& messages) {
    std::string s = R"({"popups": [)";
    for (size_t i = 0; i < messages.size(); ++i) s += (i ? "," : "") + messages[i];
    return s + "]}";
}

// The two bracketed results keep an unreadable file apart from a readable one with nothing to
// show. The id is copied into the returned string while config is still alive, since the rules
// hand back only a pointer.
std::string firstEligible(const std::string& text, const std::string& version = "2.9",
                          InAppMessageTiming timing = InAppMessageTiming::OnLaunch) {
    const auto config = parse(text);
    if (!config) return "(unreadable)";
    const InAppMessageData* m = InAppMessageRules::FindFirstEligible(*config, timing, version);
    return m ? m->id : "(none)";
}

}  // namespace

TEST(InAppMessages, VersionsCompareByWholeParts) {
    struct Case {
        const char *a, *b;
        std::optional<int> cmp;
    };
    // Parts compare as numbers, so 2.10 beats 2.9 because 10 is more than 9, though plain text
    // order would say the opposite. A missing part counts as 0: 2.9 equals 2.9.0, and 2.9.1 is
    // above 2.9. Spaces around the version are ignored. A letter or an empty part gives no result
    // at all, which a caller must keep apart from 0, the answer for equal versions.
    const Case cases[] = {{"2.10", "2.9", 1},  {"2.9.1", "2.9", 1}, {"2.9", "2.9.0", 0}, {"0.1.0", "0.1", 0},
                          {"1.0", "0.99", 1},  {"3", "2.99.9", 1},  {" 2.8 ", "2.8", 0}, {"2.x", "2.8", std::nullopt},
                          {"", "1", std::nullopt}, {"2..1", "2", std::nullopt}, {"2.", "2", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(InAppMessageRules::CompareVersions(c.a, c.b), c.cmp) << c.a << " vs " << c.b;
}

TEST(InAppMessages, TheFirstMatchingMessageInTheFileIsChosen) {
    struct Case {
        const char* name;
        std::string text;
        std::string version, expected;
    };
    // Read as decimals this range would be empty, since 2.10 is less than 2.9; it holds versions
    // only when they are compared part by part.
    const std::string target = R"(, "target": {"min_app_version": "2.9", "max_app_version": "2.10"})";
    // A bound that cannot be read shuts the message out instead of being ignored, and a missing
    // enabled key counts as off. Numbers and booleans may also come as text, as the platform "2"
    // and enabled "true" cases show. JSON without popups is still a readable file, so it ends as
    // none, not as unreadable.
    const Case cases[] = {
        {"two launch messages: the first", file({launchMessage("a"), launchMessage("b")}), "2.9", "a"},
        {"disabled is skipped", file({launchMessage("a", R"(, "enabled": false)"), launchMessage("b")}), "2.9", "b"},
        {"no enabled key: off", file({R"({"id": "a", "popuptiming": 0})"}), "2.9", "(none)"},
        {"after-session timing: never at launch", file({launchMessage("a", R"(, "popuptiming": 1)")}), "2.9", "(none)"},
        {"iOS only: never", file({launchMessage("a", R"(, "target": {"platform": 1})")}), "2.9", "(none)"},
        {"Android: shown", file({launchMessage("a", R"(, "target": {"platform": "2"})")}), "2.9", "a"},
        {"min bound inclusive", file({launchMessage("a", target)}), "2.9", "a"},
        {"below min", file({launchMessage("a", target)}), "2.8", "(none)"},
        {"max bound inclusive, 2.10 after 2.9", file({launchMessage("a", target)}), "2.10", "a"},
        {"three parts inside the range", file({launchMessage("a", target)}), "2.9.1", "a"},
        {"above max", file({launchMessage("a", target)}), "2.11", "(none)"},
        {"a bound that is no version matches nobody",
         file({launchMessage("a", R"(, "target": {"max_app_version": "latest"})")}), "2.9", "(none)"},
        {"numbers as text", file({R"({"id": "a", "enabled": "true", "popuptiming": "0"})"}), "2.9", "a"},
        {"no popups", R"({"messages": []})", "2.9", "(none)"},
        {"not JSON", R"({"popups": [)", "2.9", "(unreadable)"},
    };
    for (const Case& c : cases) EXPECT_EQ(firstEligible(c.text, c.version), c.expected) << c.name;
}

TEST(InAppMessages, TextsFallBackToTraditionalChineseThenTheFirst) {
    // The title has no "ja", so asking for it gives the zh-TW text, while "ko" gives its own. The
    // content has no zh-TW and its "ja" is empty, so the search ends at the Korean text.
    const auto config = parse(file({launchMessage(
        "a", R"(, "title": {"zh-TW": "標題", "ko": "제목"}, "content": {"ko": "내용", "ja": ""}, "confirmbuttontext": "OK")")}));
    ASSERT_TRUE(config);
    const InAppMessageData& m = config->messages.at(0);
    EXPECT_EQ(m.title.Get("ja"), "標題");
    EXPECT_EQ(m.title.Get("ko"), "제목");
    EXPECT_EQ(m.content.Get("ja"), "내용");  // empty texts do not count
    EXPECT_EQ(m.confirmButtonText.Get("ja"), "");  // not an object: empty
}

TEST(InAppMessages, ADeclineButtonOnlyWithADeclineText) {
    struct Case {
        const char* value;
        bool button;
    };
    // The first case leaves the key out altogether. Null, the word "null" as text and an object
    // without texts all count as no decline text; one real text is enough for the button.
    const Case cases[] = {{"", false},          {R"(, "declinebuttontext": null)", false},
                          {R"(, "declinebuttontext": "null")", false}, {R"(, "declinebuttontext": {})", false},
                          {R"(, "declinebuttontext": {"zh-TW": "稍後"})", true}};
    for (const Case& c : cases) {
        const auto config = parse(file({launchMessage("a", c.value)}));
        ASSERT_TRUE(config) << c.value;
        EXPECT_EQ(config->messages.at(0).hasDeclineButton(), c.button) << c.value;
    }
}

namespace {

// The engine takes ownership of the service, so the count is kept outside it, behind a pointer
// that must outlive the recorder.
struct QuitRecorder : HubService {
    int* quits;
    explicit QuitRecorder(int* q) : quits(q) {}
    void quitApp() override { ++*quits; }
};

// Runs fetched text through the controller and presses the alert's buttons. The fakes are shared
// with the platform, so a test can read the recorded calls through its own pointers.
class InAppMessageAlert : public testing_support::EngineTest {
protected:
    std::shared_ptr<engine::FakeAlerts> alerts = std::make_shared<engine::FakeAlerts>();
    std::shared_ptr<engine::FakeUrlOpener> opener = std::make_shared<engine::FakeUrlOpener>();
    int quits = 0;

    void SetUp() override {
        engine::Platform::setAlerts(alerts);
        engine::Platform::setUrlOpener(opener);
        engine->provide<HubService>(std::make_unique<QuitRecorder>(&quits));
    }
    void TearDown() override {
        // The platform services and the environment variable belong to the whole process, so
        // without this later tests would inherit them.
        engine::Platform::reset();
        unsetenv("QUILLAMO_STORE_URL");
    }
    // The extra fields land inside the message after its texts and need a leading comma. A frame
    // runs before returning, so work left for the next frame is done when the test looks.
    bool show(const std::string& extra) {
        const bool shown = InAppMessageController::HandleFetched(
            InAppMessageTiming::OnLaunch,
            file({launchMessage("update", R"(, "title": {"zh-TW": "新版本"}, "content": {"zh-TW": "請更新"},
                 "confirmbuttontext": {"zh-TW": "更新"})" + extra)}));
        frame();
        return shown;
    }
    void press(bool positive) {
        // A failed assertion here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(alerts->press(positive));
        frame();
    }
};

}  // namespace

TEST_F(InAppMessageAlert, AForcedUpdateOpensTheStoreAndEndsTheApp) {
    // Here popuptype 1 is what ends the app after an answer, and confirmaction 1 is what makes the
    // confirm button open the store.
    ASSERT_TRUE(show(R"(, "popuptype": 1, "confirmaction": 1)"));
    const auto* a = alerts->calls.last("showAlert");
    ASSERT_TRUE(a);
    // Three texts and no fourth: without a decline text the controller calls showAlert; with one
    // it calls showConfirm, which carries the decline text at index 3.
    EXPECT_EQ(a->args, (std::vector<std::string>{"新版本", "請更新", "更新"}));
    press(true);
    ASSERT_EQ(opener->calls.count("open"), 1u);
    EXPECT_EQ(opener->calls.last("open")->args.at(0), InAppMessageController::kDefaultStorePage);
    EXPECT_EQ(quits, 1);
}

TEST_F(InAppMessageAlert, TwoButtonsAndEitherAnswerOfAPlainMessageKeepsTheAppRunning) {
    // The same message id is shown twice in one run, so having been answered does not keep a
    // message from showing again. With no confirmaction, confirming opens nothing.
    for (bool positive : {true, false}) {
        ASSERT_TRUE(show(R"(, "declinebuttontext": {"zh-TW": "稍後"})"));
        ASSERT_EQ(alerts->calls.last("showConfirm")->args.at(3), "稍後");
        press(positive);
    }
    EXPECT_EQ(opener->calls.count("open"), 0u);
    EXPECT_EQ(quits, 0);
    // A forced update ends the app after the decline too.
    ASSERT_TRUE(show(R"(, "popuptype": 1, "declinebuttontext": {"zh-TW": "稍後"})"));
    press(false);
    EXPECT_EQ(quits, 1);
}

TEST_F(InAppMessageAlert, OnlyAnHttpsStorePageIsOpened) {
    // The variable takes the place of the default store page. With a scheme other than https the
    // alert still shows and takes the press, but no open call follows.
    setenv("QUILLAMO_STORE_URL", "file:///etc/passwd", 1);
    ASSERT_TRUE(show(R"(, "confirmaction": 1)"));
    press(true);
    EXPECT_EQ(opener->calls.count("open"), 0u);
}

TEST_F(InAppMessageAlert, AnUnreadableFileShowsNothing) {
    // The first text is no JSON; the second is JSON but has no popups. Both come back false.
    EXPECT_FALSE(InAppMessageController::HandleFetched(InAppMessageTiming::OnLaunch, "<html>502</html>"));
    EXPECT_FALSE(InAppMessageController::HandleFetched(InAppMessageTiming::OnLaunch, "{}"));
    frame();
    EXPECT_EQ(alerts->calls.all().size(), 0u);
}
