// The message page and the rating prompt in the wired app, each opened from
// the popup queue the way the gate opens it, for a kind the gate picked:
// what each shows, what its buttons book and open.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/messages/Half_PostSessionMessage.h"
#include "app/messages/Half_Rate.h"
#include "app/messages/MessageLinks.h"
#include "app/messages/PostSessionHooks.h"
#include "app/messages/PostSessionMessageController.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/native/UrlOpener.h"
#include "engine/script/NodePath.h"
#include "tests/app/learning/PlayedSessionFixture.h"
#include "tests/app/messages/MessagesFakes.h"

namespace {
using T = PostSessionMessageType;
using C = PostSessionMessageController;

using messages_test::RecordingOpener;
// The share and web view the settings screens will bring: recorded; a share
// stays under way until the test finishes it.
struct RecordingHooks : PostSessionHooks {
    int shares = 0;
    // Holds the callback of the latest share. It is empty until a share starts, so a test may call
    // it only after one, and a further share replaces it.
    std::function<void(bool, const std::string&)> pending;
    std::vector<std::string> webViews;
    void shareMessage(const std::string&, const std::string&, std::function<void(bool, const std::string&)> done) override {
        ++shares;
        pending = std::move(done);
    }
    void openWebView(const std::string& url, const std::string& title) override { webViews.push_back(url + " " + title); }
};

// Drives a page the whole way: open() makes the gate pick a kind and puts its page through the
// popup queue, script() taps its buttons, and stored() reads from the User table what was booked.
class PostSessionPages : public learning_test::PlayedSessionTest {
protected:
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();

    void SetUp() override {
        WiredAppFixture::SetUp();
        loadTerms({"statistics.json", "post_session.json"});
        ASSERT_TRUE(launch()->Finished());
        // Saved after the first launch has finished and before relaunch(), so the second run
        // starts with the value already in the table.
        DataBaseScript::SaveUserValue("hasShowStartIntro", "1", false);
        relaunch();
        install();
        ASSERT_TRUE(launchFinished());
        engine::Localization::setCurrentLanguage("zh-TW");
        engine::Platform::setUrlOpener(opener);
        PostSessionHooks::install(hooks);
        closeHalves();
    }
    void TearDown() override {
        // The hooks are installed through a static call and would otherwise stay in place after
        // this fixture is gone.
        PostSessionHooks::install(nullptr);
        PlayedSessionTest::TearDown();
    }
    // The gate picks `type` (the only kind due) and the queue opens its page.
    void open(T type, int evergreenPlots = 0) {
        // From here no kind is due: no check-in days, no growth, no evergreen plots, and logged
        // in. Each line below adds just what its kind needs.
        messages_test::Facts f;
        f.checkinDays = 0;
        f.isLoggedIn = true;
        f.flawless = false;
        // Three check-in days make the fruit due as well; Japanese keeps the other app out,
        // leaving two candidates.
        if (type == T::rate) f.checkinDays = 3, f.flawless = true, f.language = "ja";
        if (type == T::swishlyapp) f.checkinDays = 3, f.role = 0;
        // In zh-TW four check-in days also make the fruit and the other app due, so this is one of
        // three candidates.
        if (type == T::teacher_1) f.checkinDays = 4, f.role = 1;
        if (type == T::wordAmount) f.growth = 500;
        if (type == T::evergreen) f.evergreen = evergreenPlots;
        if (type == T::fruit) f.checkinDays = 3, f.language = "ja";
        std::string page;
        ASSERT_TRUE(C::CheckPostSessionMessagePage(page, false, f));
        // Kinds due beside it (the fruit with the check-in days): picked until it comes.
        for (int i = 0; i < 100 && C::messageType() != type; ++i) C::CheckPostSessionMessagePage(page, false, f);
        // Picking books nothing, so the loop above can repeat it freely. With three even
        // candidates, the chance of missing one kind 100 times is (2/3)^100, practically nil. Each
        // pick overwrites page, so the name queued next belongs to the kind checked here.
        ASSERT_EQ(C::messageType(), type);
        UIController::me->AddHalfWindowToCache(page);
        UIController::me->CheckAndShowCachedHalfWindow(0);
        step(90);
    }
    std::string text(const std::string& path) {
        engine::Node* n = engine::NodePath::findActive(path);
        auto* l = n ? n->getComponent<engine::ui::Label>() : nullptr;
        return l ? l->text : "<none>";
    }
    // Returns -1 when the key has no row, which tells "never booked" from a stored 0. The value
    // must be numeric, as std::stoi throws on anything else.
    int stored(const std::string& key) {
        int v = -1;
        DataBaseScript::sqlLiteActionTrans("SELECT value FROM User WHERE key = ?", {key}, [&](SqlReader& r) {
            if (r.Read()) v = std::stoi(r.GetString(0));
        });
        return v;
    }
    // Looks at the topmost half window only, so a page lying under another one counts as not open.
    static bool open(const std::string& key) {
        engine::Node* top = UIController::me->topHalf();
        return top && top->name() == key;
    }
};

// Tests append a node name to this; the wildcards spare them the levels between.
const std::string kPage = "**/postsessionmessage/**/";

TEST_F(PostSessionPages, EvergreenCountsTenWordsAPlotWithSeparators) {
    // The same 110 plots go into the table and into the gate's facts; at ten words each the title
    // must read 1,100.
    for (int plot = 0; plot < 110; ++plot)
        DataBaseScript::sqlLiteActionTransNonQuery(
            "INSERT OR REPLACE INTO PlotDataRecord VALUES (?, 0, 3, 9, 0, 0, 0, 0, 0)", {std::to_string(1000 + plot)});
    open(T::evergreen, 110);
    EXPECT_EQ(text(kPage + "Title"), engine::Localization::format("PSM/Title_EverGreen", "1,100"));
    EXPECT_EQ(text(kPage + "Button_Confirm/Text"), engine::Localization::get("Button/Know"));
    // Opening the page is enough to book the show, before any button is tapped.
    EXPECT_EQ(stored("PostSession_ShowedAmount_evergreen"), 1);
    ASSERT_TRUE(script("tap " + kPage + "Button_Confirm\nwait 1\n"));
    EXPECT_FALSE(open("postsessionmessage"));
    EXPECT_EQ(stored("PostSession_CloseAmount_evergreen"), -1) << "the confirm books nothing";
}

TEST_F(PostSessionPages, TheGrowthPageDrawsTheGraphAndSharesOnceAtATime) {
    open(T::wordAmount);
    EXPECT_TRUE(script("expect " + kPage + "WordAmountGraph active\nexpect " + kPage + "Image inactive\n"));
    // The recorded share does not finish by itself, so the second tap falls while the first share
    // is still under way.
    ASSERT_TRUE(script("tap " + kPage + "Button_Confirm\nwait 0.3\ntap " + kPage + "Button_Confirm\nwait 0.3\n"));
    EXPECT_EQ(hooks->shares, 1) << "a share under way takes no second tap";
    hooks->pending(false, "no share sheet");
    ASSERT_TRUE(script("tap " + kPage + "Button_Confirm\nwait 0.3\n"));
    EXPECT_EQ(hooks->shares, 2) << "a failed share can be tried again";
    EXPECT_TRUE(open("postsessionmessage")) << "sharing leaves the page open";
    ASSERT_TRUE(script("tap " + kPage + "Button_Close\nwait 1\n"));
    EXPECT_EQ(stored("PostSession_CloseAmount_wordAmount"), 1);
}

TEST_F(PostSessionPages, TheOtherAppClosesFirstAndItsLinkOpensTheWebView) {
    open(T::swishlyapp);
    auto* page = UIController::me->topHalf()->getComponent<Half_PostSessionMessage>();
    ASSERT_NE(page, nullptr);
    // An unknown link id must open nothing: the list compared below holds one entry, from the
    // second click.
    page->OnLinkClick("elsewhere");
    page->OnLinkClick("quillamo");
    EXPECT_EQ(hooks->webViews, (std::vector<std::string>{MessageLinks::WebSite() + " Quillamo"}));
    // The confirm goes to the system browser through UrlOpener, while the link above went to the
    // web view hook.
    ASSERT_TRUE(script("tap " + kPage + "Button_Confirm\nwait 0.2\n"));
    EXPECT_FALSE(open("postsessionmessage"));
    EXPECT_EQ(opener->opened, (std::vector<std::string>{MessageLinks::OtherAppPage()}));
    EXPECT_EQ(stored("PostSession_ConfirmAmount_swishlyapp"), -1);
}

TEST_F(PostSessionPages, TheSchoolPageBooksAConfirmAndOnlyHttpsOpens) {
    // Set before the tap, since the address is plain http: the opener must stay unused although
    // the confirm is still booked.
    MessageLinks::setSchoolPage("http://127.0.0.1/school");
    open(T::teacher_1);
    ASSERT_TRUE(script("tap " + kPage + "Button_Confirm\nwait 0.2\n"));
    EXPECT_TRUE(opener->opened.empty()) << "not https";
    EXPECT_EQ(stored("PostSession_ConfirmAmount_teacher_1"), 1);
    MessageLinks::setSchoolPage("");
    EXPECT_EQ(MessageLinks::SchoolPage(), MessageLinks::WebSite() + "/school?hidenav1=1&hidenav2=1");
}

TEST_F(PostSessionPages, TheRatingCountsItsShowsAndAYesThenCloseBooksOneClose) {
    // The count is a static that may carry over from earlier tests, so it is zeroed to make the
    // first show exactly 1.
    GameManager::rateShowCount = 0;
    open(T::rate);
    EXPECT_EQ(GameManager::rateShowCount, 1);
    EXPECT_NE(Half_Rate::me, nullptr);
    // Yes hides the question and leaves the page open; only the Later tap closes it, hence one
    // close and no confirm.
    ASSERT_TRUE(script("tap **/rate/**/GoYesButton\nwait 0.6\nexpect **/rate/**/AskContainer inactive\n"
                       "tap **/rate/**/LaterButton\nwait 1\n"));
    EXPECT_EQ(Half_Rate::me, nullptr);
    EXPECT_EQ(stored("rateShowCount"), -1) << "counted in memory only";
    EXPECT_EQ(stored("PostSession_CloseAmount_rate"), 1);
    EXPECT_EQ(stored("PostSession_ConfirmAmount_rate"), -1);
    // A no is stored with its count; the close after it books nothing more.
    clock->advance(3 * 86400.0);
    // The rating is due again: its three-day cool-down is over, and one stored close does not
    // exceed its maximum of 1.
    open(T::rate);
    ASSERT_TRUE(script("tap **/rate/**/GoNoButton\nwait 0.6\n"));
    // The second show raised the count in memory from 1 to 2, and the no is what writes it to the
    // table.
    EXPECT_EQ(stored("rateShowCount"), 2);
    ASSERT_TRUE(script("tap **/rate/**/CloseButton\nwait 1\n"));
    EXPECT_EQ(stored("PostSession_CloseAmount_rate"), 2);
    // Two closes used up: however often the gate picks, never the rating again.
    clock->advance(3 * 86400.0);
    // These facts meet the rating's condition and the cool-down has passed again, so only the two
    // closes, above the maximum of 1, hold it back. The fruit is due too and may be picked
    // instead.
    messages_test::Facts due;
    due.language = "ja";
    due.isLoggedIn = true;
    for (int i = 0; i < 50; ++i) {
        std::string page;
        C::CheckPostSessionMessagePage(page, false, due);
        EXPECT_NE(page, "rate");
    }
}

TEST_F(PostSessionPages, APageForNoKindClosesItself) {
    // The page is queued directly, with no pick by the gate before it.
    UIController::me->AddHalfWindowToCache(Half_PostSessionMessage::kKey);
    UIController::me->CheckAndShowCachedHalfWindow(0);
    step(120);
    EXPECT_FALSE(open("postsessionmessage"));
    // The daily counter has no row either, so a page that closes itself uses up none of the day's
    // shows.
    EXPECT_EQ(stored("PostSession_ShowedAmount"), -1);
}

TEST(FruitGift, AlwaysBetweenTenAndNinetyNine) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) seen.insert(Half_PostSessionMessage::RollFruitReward());
    // A std::set is sorted, so its first and last elements are the smallest and largest rolls.
    // Both ends must actually occur: if the 90 values are equally likely, 5000 rolls miss a given
    // one with a chance of about e^-56.
    EXPECT_EQ(*seen.begin(), 10);
    EXPECT_EQ(*seen.rbegin(), 99);
}

}  // namespace
