// The confirmation dialog's delete action, as the cloud's facade answers it:
// the account's deletion in the cloud, answered true once the cloud has
// answered (here: deleted it).
#include "app/cloud/CloudFacade.h"
#include "tests/app/cloud/CloudAppFixture.h"

namespace cloud_app_test {
namespace {

class WiredAccountDeletion : public CloudAppTest {};

TEST_F(WiredAccountDeletion, TheDeleteActionDeletesTheAccount) {
    startCloud();
    useDevice("A");
    CloudFacade wired;
    std::optional<bool> answer;
    wired.deleteAccount([&](bool ok) { answer = ok; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer) << "logged out: nothing to delete";

    FakeDialog dialog;
    LoginFlowService::BeginEmailLogin(nullptr, false);
    requestAndVerify("wired@example.com", &dialog);
    ASSERT_TRUE(pumpUntil([&] { return dialog.last() == "closed"; }));
    ASSERT_TRUE(loggedIn());

    answer.reset();
    wired.deleteAccount([&](bool ok) { answer = ok; });
    ASSERT_TRUE(pumpUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    EXPECT_FALSE(loggedIn());
    EXPECT_EQ(hooks->deletion, true);
}

}  // namespace
}  // namespace cloud_app_test
