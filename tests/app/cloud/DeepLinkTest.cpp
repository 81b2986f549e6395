// Which links open the app: the app's own scheme, the web host's "/open",
// and the forms that are refused; and the manager that hears them.
#include <gtest/gtest.h>

#include "app/cloud/DeepLinkManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/native/AppLinks.h"

namespace {

TEST(DeepLinkRules, TheLinkTable) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        // The app's scheme with the host "open".
        {"quillamo://open", true},
        {"quillamo://open/", true},
        {"quillamo://OPEN", true},
        {"QUILLAMO://open", true},
        {"quillamo://open?from=mail", true},
        {"quillamo://open/more", false},
        {"quillamo://close", false},
        {"quillamo://open:8080", false},
        // Without a host: the path is the keyword.
        {"quillamo:open", true},
        {"quillamo:/open", true},
        {"quillamo:/open/", true},
        {"quillamo:///open", true},
        {"quillamo:settings", false},
        {"quillamo:", false},
        // The web host.
        {"https://quillamo.app/open", true},
        {"https://quillamo.app/open/", true},
        {"https://QUILLAMO.APP/open", true},
        {"https://quillamo.app:443/open", true},
        {"https://quillamo.app/Open", false},
        {"https://quillamo.app:8443/open", false},
        {"https://quillamo.app/open/more", false},
        {"https://example.org/open", false},
        {"http://quillamo.app/open", false},
        // User information, other schemes, blanks, not absolute.
        {"https://user@quillamo.app/open", false},
        {"quillamo://me@open", false},
        {"otherapp://open", false},
        {"", false},
        {"   ", false},
        {"open", false},
        {"/open", false},
        {"quillamo://op en", false},
    };
    for (const auto& c : cases) {
        DeepLinkManager::Destination d = DeepLinkManager::Destination::Open;
        EXPECT_EQ(DeepLinkManager::TryGetDestination(c.url, d), c.accepted) << c.url;
        EXPECT_EQ(d, c.accepted ? DeepLinkManager::Destination::Open : DeepLinkManager::Destination::None) << c.url;
    }
}

TEST(DeepLinkManagerTest, OneManagerHearsTheLaunchLinkAndLaterOnes) {
    engine::Engine e;
    engine::AppLinks::reset();
    engine::AppLinks::setLaunchUrl("quillamo://open");
    engine::Log::Capture cap;
    auto activated = [&] {
        size_t n = 0;
        for (const auto& line : cap.lines())
            n += line.find("Activated destination: Open") != std::string::npos && line.find("Ignored") == std::string::npos;
        return n;
    };
    DeepLinkManager::Initialize();
    DeepLinkManager::Initialize();  // a second call makes no second manager
    e.stepManual();
    EXPECT_EQ(activated(), 1u);
    engine::AppLinks::deliver("quillamo://wipe\n[DeepLink] Activated destination: Open");
    EXPECT_EQ(activated(), 1u) << "a refused link forges no line";
    EXPECT_TRUE(cap.contains("[DeepLink] Ignored unsupported URL: quillamo://wipe?[DeepLink]"));
    engine::AppLinks::deliver("https://quillamo.app/open/");
    EXPECT_EQ(activated(), 2u);
    engine::AppLinks::reset();
}

}  // namespace
