/*
 * Checks the desktop versions of the platform bridges: opening addresses, composing mail, alerts
 * and social login. Mail is sent by building a mailto address and passing it to the opener that
 * Platform holds, so a fake opener can record it. Alerts and logins are answered by callback on
 * the next frame, which the tests drive with frame().
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/native/Platform.h"
#include "engine/native/desktop/DesktopAlerts.h"
#include "engine/native/desktop/DesktopEmail.h"
#include "engine/native/desktop/DesktopSocialLogin.h"
#include "engine/native/desktop/DesktopUrlOpener.h"
#include "engine/native/fake/FakeUrlOpener.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class DesktopBridgesTest : public testing_support::EngineTest {
protected:
    // Platform is shared by the whole process, so a fake opener installed by one test must not
    // stay for the next.
    void TearDown() override { Platform::reset(); }
};

TEST(DesktopUrlOpenerTest, OnlyHttpHttpsAndMailtoAreAllowed) {
    const struct {
        const char* url;
        // The scheme is matched without regard to case, and the web schemes need // and something
        // after it. A line break refuses an otherwise good address, and text with no scheme, such
        // as an option or a path, is refused too.
        bool allowed;
    } cases[] = {
        {"https://example.com/a?b=c", true},
        {"HTTP://example.com", true},
        {"mailto:help@example.com?subject=Hi", true},
        {"https://", false},
        {"https:example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan#Intent;end", false},
        {"--help", false},
        {"/usr/bin/xterm", false},
        {"https://example.com/\nsecond line", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopUrlOpener::isAllowed(c.url), c.allowed) << c.url;
}

TEST(DesktopUrlOpenerTest, StartsTheProgramWithTheAddressAsOneArgument) {
    DesktopUrlOpener opener;
    const std::string url = "https://example.com/a b;$(rm -rf ~)&x=1";
    // The address stays one element of the argument list, spaces, semicolon and $( included; it is
    // not split or quoted as a shell line.
    EXPECT_EQ(opener.argumentVector(url), (std::vector<std::string>{"xdg-open", url}));

    // `true` stands in for the opener: it starts, takes the argument and exits.
    DesktopUrlOpener stand_in("true");
    EXPECT_TRUE(stand_in.open(url));
}

TEST(DesktopUrlOpenerTest, RefusalsAndMissingOpenerAreLoggedAndReportedWithoutTheAddress) {
    Log::Capture cap;
    DesktopUrlOpener opener("quillamo-no-such-opener");
    // Refused for its scheme, before any program is started. The log names the scheme but not the
    // address.
    EXPECT_FALSE(opener.open("file:///home/learner/SECRET"));
    EXPECT_TRUE(cap.contains("refused to open an address with scheme \"file\""));
    EXPECT_FALSE(cap.contains("SECRET"));
    // This address is allowed, so the failure comes from starting the program and gives the other
    // message.
    EXPECT_FALSE(opener.open("https://example.com/"));
    EXPECT_TRUE(cap.contains("could not start quillamo-no-such-opener"));
}

TEST_F(DesktopBridgesTest, EmailBecomesAMailtoAddressWhoseFieldsCannotAddHeaders) {
    // Characters that separate fields are percent-encoded: & becomes %26, = becomes %3D and a line
    // break %0A, so they stay inside their field.
    EXPECT_EQ(DesktopEmail::mailtoUrl("help@example.com", "Hi & bye?", "a=1\nb&cc=x@y.z"),
              "mailto:help@example.com?subject=Hi%20%26%20bye%3F&body=a%3D1%0Ab%26cc%3Dx%40y.z");
    // In the recipient, ? and = are encoded while @ is kept. An empty subject and body leave no
    // query at all.
    EXPECT_EQ(DesktopEmail::mailtoUrl("a@b.c?cc=evil@x.y", "", ""), "mailto:a@b.c%3Fcc%3Devil@x.y");

    auto opener = std::make_shared<FakeUrlOpener>();
    Platform::setUrlOpener(opener);
    DesktopEmail email;
    // The plain text is empty, so the HTML is used as the body, tags included.
    EXPECT_TRUE(email.compose("help@example.com", "S", "", "<b>only html</b>"));
    ASSERT_NE(opener->calls.last("open"), nullptr);
    EXPECT_EQ(opener->calls.last("open")->args[0], "mailto:help@example.com?subject=S&body=%3Cb%3Eonly%20html%3C%2Fb%3E");
}

TEST_F(DesktopBridgesTest, AlertsAreAnsweredOnTheNextFrameWithTheSafeButton) {
    DesktopAlerts alerts;
    std::vector<std::string> answers;
    alerts.showAlert("T", "M", "OK", [&] { answers.push_back("ok"); });
    // A confirm is answered with its second button, so the update callback must not run. The
    // callbacks refer to the local answers, which has to live until the frame.
    alerts.showConfirm("T", "M", "Update", "Later", [&] { answers.push_back("update"); },
                       [&] { answers.push_back("later"); });
    EXPECT_TRUE(answers.empty());
    frame();
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "later"}));
}

TEST_F(DesktopBridgesTest, SocialLoginFailsOnTheNextFrame) {
    DesktopSocialLogin login;
    std::optional<SocialLoginResult> got;
    login.login(SocialLoginKind::Google, [&](const SocialLoginResult& r) { got = r; });
    // Still empty, so the callback did not run inside login().
    EXPECT_FALSE(got);
    frame();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok);
    EXPECT_FALSE(got->error.empty());
}

TEST_F(DesktopBridgesTest, PlatformGivesTheInstalledFakeAndNullRestoresTheDesktop) {
    EXPECT_NE(dynamic_cast<DesktopUrlOpener*>(&Platform::urlOpener()), nullptr);
    auto fake = std::make_shared<FakeUrlOpener>();
    Platform::setUrlOpener(fake);
    EXPECT_EQ(&Platform::urlOpener(), fake.get());
    Platform::setUrlOpener(nullptr);
    EXPECT_NE(dynamic_cast<DesktopUrlOpener*>(&Platform::urlOpener()), nullptr);
    Platform::setUrlOpener(fake);
    Platform::reset();
    // The test still holds the fake, so its address cannot have been reused and the comparison
    // means something.
    EXPECT_NE(&Platform::urlOpener(), fake.get());
    EXPECT_EQ(Platform::permissions().notificationPermission(), NotificationPermission::Allowed);
}

}  // namespace
