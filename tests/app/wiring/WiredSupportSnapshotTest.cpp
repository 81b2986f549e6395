// The full real-time copy's support snapshot, as the wired cloud hooks take
// it from the help's diagnostics: stored in the user table (not mirrored
// again, the copy carries it), named by the support id.
#include <algorithm>

#include "app/core/DataBaseStartup.h"
#include "app/core/SupportId.h"
#include "app/settings/SupportContactService.h"
#include "app/store/StoreFixture.h"
#include "app/wiring/WiredCloudHooks.h"
#include "engine/core/Node.h"
#include "engine/storage/Preferences.h"

namespace {

class WiredSupportSnapshot : public store_test::StoreTest {
protected:
    void TearDown() override {
        DataBaseStartup::me = nullptr;
        StoreTest::TearDown();
    }
};

TEST_F(WiredSupportSnapshot, TheFullCopyGetsTheStoredSnapshot) {
    WiredCloudHooks hooks;
    EXPECT_EQ(hooks.captureSupportSnapshot(), "") << "before the user database is ready";
    engine::Node* n = engine::Node::create("Startup");
    n->setActive(false);
    auto* s = n->addComponent<DataBaseStartup>();
    s->IsUserDbReady = true;
    DataBaseStartup::me = s;
    engine::Preferences::setString("SECRET_GUID", "0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    login();
    const std::string json = hooks.captureSupportSnapshot();
    EXPECT_NE(json.find("support_id: " + SupportId::Of("0f1e2d3c4b5a69788796a5b4c3d2e1f0")), std::string::npos);
    EXPECT_EQ(json.find("0f1e2d3c4b5a69788796a5b4c3d2e1f0"), std::string::npos);
    EXPECT_EQ(userValue(SupportContactService::kSnapshotKey), json);
    const auto& mirrored = GameManager::RT_Data_Backup.User;
    EXPECT_EQ(std::find(mirrored.begin(), mirrored.end(), SupportContactService::kSnapshotKey), mirrored.end())
        << "not mirrored: the copy carries it";
}

}  // namespace
