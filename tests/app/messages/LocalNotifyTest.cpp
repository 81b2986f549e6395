// The reminders left behind on pause and quit, cancelled on return, through a
// recording notifier.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/core/GameManager.h"
#include "app/messages/LocalNotify.h"
#include "app/orchard/OrchardService.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeLocalNotifications.h"
#include "engine/native/fake/FakePermissions.h"
#include "engine/storage/AppPaths.h"
#include "support/AppTestFolder.h"
#include "support/EngineFixture.h"

namespace {

struct FakeOrchard : OrchardService {
    std::vector<Data_Plot> loaded = std::vector<Data_Plot>(100);
    bool loading = false;
    bool isLoadingStart() const override { return loading; }
    std::span<Data_Plot> plots() override { return loaded; }
};

class LocalNotifyTest : public testing_support::EngineTest {
protected:
    testing_support::AppTestFolder folder;
    std::shared_ptr<engine::FakeLocalNotifications> notifier = std::make_shared<engine::FakeLocalNotifications>();
    std::shared_ptr<engine::FakePermissions> permissions = std::make_shared<engine::FakePermissions>();
    FakeOrchard* orchard = nullptr;

    void SetUp() override {
        folder.create("quillamo-local-notify");
        engine::AppPaths::configure(folder.data.string(), folder.assets.string());
        engine::Localization::loadPackaged();
        engine::Localization::setCurrentLanguage("zh-TW");
        engine::Platform::setLocalNotifications(notifier);
        engine::Platform::setPermissions(permissions);
        auto o = std::make_unique<FakeOrchard>();
        orchard = o.get();
        engine->provide<OrchardService>(std::move(o));
        GameManager::openNotification = true;
        GameManager::openRealtimeNotification = false;
        GameManager::timeNotification = engine::DateTime{2000, 1, 1, 18, 0, 0};
        orchard->loaded[0].status = Data_Plot::Yellow;
    }
    void TearDown() override {
        engine::Platform::reset();
        engine::AppPaths::reset();
    }
    int cancels() const { return int(notifier->calls.count("cancel")); }
};

}  // namespace

TEST_F(LocalNotifyTest, TheChannelWaitsForThePermissionAnswer) {
    permissions->pendingPolls = 3;
    LocalNotify::ensure();
    frames(2);
    EXPECT_EQ(notifier->calls.count("registerChannel"), 0u);
    frames(3);
    ASSERT_EQ(notifier->calls.count("registerChannel"), 1u);
    EXPECT_EQ(notifier->calls.last("registerChannel")->args,
              (std::vector<std::string>{"quillamo_channel", "Quillamo Channel", "Generic notifications", "Main",
                                        "Main notifications", "3"}));
    EXPECT_EQ(cancels(), 60);
}

TEST_F(LocalNotifyTest, APauseLeavesFiftyRemindersAndTheReturnCancelsThem) {
    LocalNotify::ensure();
    frame();
    notifier->calls.clear();
    engine->setPaused(true);
    EXPECT_EQ(cancels(), 60);
    ASSERT_EQ(notifier->scheduled.size(), 50u);
    EXPECT_EQ(notifier->scheduled.begin()->first, 100000);
    EXPECT_EQ(notifier->scheduled.rbegin()->first, 100049);
    // Texts in the interface language, numbers put in.
    EXPECT_EQ(notifier->scheduled.at(100000).title, engine::Localization::format("Notify/Water_Title", "1"));
    EXPECT_EQ(notifier->scheduled.at(100049).text, engine::Localization::get("Notify/Default_Msg"));
    engine->setPaused(false);
    EXPECT_EQ(cancels(), 120);
    EXPECT_TRUE(notifier->scheduled.empty());
}

TEST_F(LocalNotifyTest, NothingIsLeftWhileTheStartUpLoadsOrWithBothSwitchesOff) {
    LocalNotify::ensure();
    frame();
    orchard->loading = true;
    engine->setPaused(true);
    EXPECT_TRUE(notifier->scheduled.empty());
    engine->setPaused(false);
    orchard->loading = false;
    GameManager::openNotification = false;
    engine->setPaused(true);
    EXPECT_TRUE(notifier->scheduled.empty());
    EXPECT_EQ(notifier->calls.count("schedule"), 0u);
}
