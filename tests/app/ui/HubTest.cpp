// The hub on a headless engine: stacks, popups, blockers, the busy overlay
// and a scripted tour of the home bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/core/Data_Plot.h"
#include "app/core/GameManager.h"
#include "app/ui/AlertInfoScript.h"
#include "app/ui/BottomBubble.h"
#include "app/ui/DetectTouch.h"
#include "app/ui/DownBubbleScript.h"
#include "app/ui/FullWindowScript.h"
#include "app/ui/ScreenClass.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/Half_Image.h"
#include "app/ui/Half_Info.h"
#include "app/ui/Half_SureToAction.h"
#include "app/ui/Half_SureToQuit.h"
#include "app/ui/LoadingScript.h"
#include "app/ui/UIController.h"
#include "app/ui/effects/Celebration.h"
#include "app/ui/effects/ConfettiScript.h"
#include "app/ui/effects/Effect_Firework01.h"
#include "app/cloud/CloudService.h"
#include "app/core/StoreService.h"
#include "app/learning/CourseService.h"
#include "app/messages/MessagesService.h"
#include "app/onboarding/OnboardingService.h"
#include "app/orchard/OrchardService.h"
#include "app/settings/SettingsService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubFacade.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/script/ScriptRunner.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

// Without the variable the path is relative, so it depends on the directory the tests are started
// in.
std::string assetsDir() {
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    return a ? a : "assets";
}

// Everything the hub asks of its neighbours, recorded in one place; the
// facades below forward to it.
struct RecordingHooks {
    virtual ~RecordingHooks() = default;
    // Key and value of each stored setting, in the order of the calls, so a test can check the
    // order as well as the content.
    std::vector<std::pair<std::string, std::string>> saved;
    // The answers for the message after a session: whether the chance lets it through and which
    // half to open.
    bool chance = true;
    std::string page = "postsessionmessage";
    bool courseOn = false, courseDone = false;
    std::vector<std::string> effects;
    // One entry for each opened explanation: true for the seeds, false for the fruit.
    std::vector<bool> seedInfo;
    int turtleFirst = 0;
    void setSeedAndFruitInfo(bool isSeed) { seedInfo.push_back(isSeed); }
    std::vector<std::pair<bool, float>> cameraBacks;  // a full window's close: tablet clamp, seconds
    void setTurtleIntroFirst() { ++turtleFirst; }
    void playEffect(const std::string& name) { effects.push_back(name); }
    // The warm reload's calls, in order, with the orchard id each saw.
    std::vector<std::string> reloadCalls;
    void reloadStoredState() { reloadCalls.push_back("state"); }
    void initializeCheckinDoses() { reloadCalls.push_back("doses"); }
    // Notes the orchard that was current at the moment of the call, beside the requested one. Only
    // this shows whether the hub had cleared the current id before it asked for the load.
    void reloadOrchard(int id) {
        reloadCalls.push_back("orchard " + std::to_string(id) + " from " + std::to_string(Data_Plot::orchard_id));
    }
    void reloadSoundAssets() { reloadCalls.push_back("sound"); }
    void refreshCounters() { reloadCalls.push_back("counters"); }
    void saveUserValue(const std::string& k, const std::string& v) { saved.emplace_back(k, v); }
    // The confirmation dialogs' actions (DialogHooks records them).
    virtual std::string contactEmail() const { return {}; }
    // These do nothing here, so the plain hub tests can ignore them; the dialog tests override
    // them to record or to hold back the answer.
    virtual void pauseChallenge(bool) {}
    virtual void quitChallenge() {}
    virtual void quitApp() {}
    virtual void sendContact() {}
    // Answers with a failure at once, so a caller that waits for the reply is not left hanging.
    // The callback may be empty, hence the check.
    virtual void deleteAccount(std::function<void(bool)> done) { if (done) done(false); }
};

// The pattern for all the services below: a thin adapter that passes each call to the shared
// recorder, so calls to different services end up in one ordered list. The recorder is not owned;
// the fixture keeps it.
struct RecordingStore : StoreService {
    RecordingHooks* r;
    explicit RecordingStore(RecordingHooks* h) : r(h) {}
    void saveUserValue(const std::string& k, const std::string& v) override { r->saveUserValue(k, v); }
    void reloadStoredState() override { r->reloadStoredState(); }
};
struct RecordingSound : SoundService {
    RecordingHooks* r;
    explicit RecordingSound(RecordingHooks* h) : r(h) {}
    // Only the name is recorded; the two numbers are dropped.
    void playEffect(const std::string& name, float, float) override { r->playEffect(name); }
    void loadAssets() override { r->reloadSoundAssets(); }
};
struct RecordingOrchard : OrchardService {
    RecordingHooks* r;
    explicit RecordingOrchard(RecordingHooks* h) : r(h) {}
    void loadPlots(int id) override { r->reloadOrchard(id); }
    void refreshCounters() override { r->refreshCounters(); }
    void setSeedAndFruitInfo(bool isSeed) override { r->setSeedAndFruitInfo(isSeed); }
    void cameraBackFromWindow(bool clampForTablet, float seconds) override {
        r->cameraBacks.emplace_back(clampForTablet, seconds);
    }
};
struct RecordingSettings : SettingsService {
    RecordingHooks* r;
    explicit RecordingSettings(RecordingHooks* h) : r(h) {}
    void initializeCheckinDoses() override { r->initializeCheckinDoses(); }
    std::string contactEmail() const override { return r->contactEmail(); }
    void sendContact() override { r->sendContact(); }
};
struct RecordingMessages : MessagesService {
    RecordingHooks* r;
    explicit RecordingMessages(RecordingHooks* h) : r(h) {}
    bool postSessionPassesChance() override { return r->chance; }
    std::string postSessionPage() override { return r->page; }
};
struct RecordingCourse : CourseService {
    RecordingHooks* r;
    explicit RecordingCourse(RecordingHooks* h) : r(h) {}
    // One flag answers both shown() and active(), so a test cannot set them apart.
    bool shown() const override { return r->courseOn; }
    bool active() const override { return r->courseOn; }
    bool ended() const override { return r->courseDone; }
    void pauseChallenge(bool p) override { r->pauseChallenge(p); }
    void quitChallenge() override { r->quitChallenge(); }
};
struct RecordingOnboarding : OnboardingService {
    RecordingHooks* r;
    explicit RecordingOnboarding(RecordingHooks* h) : r(h) {}
    void setTurtleIntroFirst() override { r->setTurtleIntroFirst(); }
};
struct RecordingCloud : CloudService {
    RecordingHooks* r;
    explicit RecordingCloud(RecordingHooks* h) : r(h) {}
    // The callback is handed on, not called, so the recorder decides when the reply comes.
    void deleteAccount(std::function<void(bool)> done) override { r->deleteAccount(std::move(done)); }
};
struct RecordingHubFacade : HubFacade {
    RecordingHooks* r;
    explicit RecordingHubFacade(RecordingHooks* h) : r(h) {}
    void quitApp() override { r->quitApp(); }
};

// The hub's neighbours, all answered by `r`.
void provideRecorded(engine::Engine& e, RecordingHooks* r) {
    // Each service is registered under its interface type, which is how the hub finds it. A second
    // call of this function puts another recorder in place, and the dialog tests use that.
    e.provide<StoreService>(std::make_unique<RecordingStore>(r));
    e.provide<SoundService>(std::make_unique<RecordingSound>(r));
    e.provide<OrchardService>(std::make_unique<RecordingOrchard>(r));
    e.provide<SettingsService>(std::make_unique<RecordingSettings>(r));
    e.provide<MessagesService>(std::make_unique<RecordingMessages>(r));
    e.provide<CourseService>(std::make_unique<RecordingCourse>(r));
    e.provide<OnboardingService>(std::make_unique<RecordingOnboarding>(r));
    e.provide<CloudService>(std::make_unique<RecordingCloud>(r));
    e.provide<HubService>(std::make_unique<RecordingHubFacade>(r));
}

// Builds a complete hub on the test engine with every neighbour recorded. Tests then open and
// close windows through the hub and let time pass with frame() and runFor().
class HubTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<RecordingHooks> hooks = std::make_shared<RecordingHooks>();
    UIController* hub = nullptr;

    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        // The texts are loaded only when they are not there yet, since the table may still be
        // filled from an earlier test.
        if (!engine::Localization::has("UI/Close")) engine::Localization::loadFile(assetsDir() + "/terms/ui.json");
        engine::Localization::setCurrentLanguage("zh-TW");
        // Comes before the build, so that whatever the hub asks for while it is built already
        // meets the recorders.
        provideRecorded(*engine, hooks.get());
        // GameManager's values are static and outlive a test. Those that decide about scenery and
        // start-up popups are put back here, or one test's leftovers would open a popup in the
        // next.
        GameManager::sceneBG = -1;
        GameManager::newsVersion = StartupPopupsNews;
        GameManager::loginRewardDate.clear();
        GameManager::reclaimRewardDate.clear();
        hub = UIController::build();
        frame();
    }
    // The news number that counts as already seen: with it no news popup is due, while the test
    // that sets 0 gets one.
    static constexpr int StartupPopupsNews = 229;

    // Null when no half is open, and also when the top one has no such script. The tests call it
    // only after they have checked the count, and do not test the result again.
    HalfWindowScript* topHalfScript() { return hub->topHalf() ? hub->topHalf()->getComponent<HalfWindowScript>() : nullptr; }
};

TEST_F(HubTest, NestedFullHalfAndRightWindowsStackAndUnstackInOrder) {
    hub->openWindow("wordlist");
    // The same key twice gives two separate windows, not one brought to the front.
    hub->openWindow("wordlist");
    ASSERT_EQ(hub->windowCount(), 2);
    // The first child is the older window and lies below; topWindow() is the one opened last.
    engine::Node* first = hub->WINDOW_TRANS->child(0);
    engine::Node* second = hub->topWindow();
    EXPECT_EQ(second->name(), "wordlist") << "the root is named after its key";
    hub->OpenHalf("info");
    hub->OpenHalf("news");
    EXPECT_EQ(hub->halfGO_count(), 0) << "halves arrive with their load";
    frame();
    ASSERT_EQ(hub->halfGO_count(), 2);
    EXPECT_EQ(hub->topHalf()->name(), "news");
    hub->openRight("faq");
    frame();
    hub->openRight("contactus");
    frame();
    ASSERT_EQ(hub->rightCount(), 2);
    EXPECT_EQ(hub->topRight()->name(), "contactus");
    runFor(0.5);
    // An open right panel pushes the whole window layer 400 to the left.
    EXPECT_FLOAT_EQ(hub->WindowRectTrans->anchoredPosition.x, -400);

    // The lower half closes itself: only its own instance goes.
    engine::Node* info = hub->HALF_TRANS->find("info");
    ASSERT_TRUE(info);
    // Closing from the middle of the stack: the one on top must keep its place and its name.
    info->getComponent<HalfWindowScript>()->CloseWindow(false);
    runFor(0.6);
    ASSERT_EQ(hub->halfGO_count(), 1);
    EXPECT_EQ(hub->topHalf()->name(), "news");

    hub->closeTopRight();
    EXPECT_EQ(hub->topRight()->name(), "faq");
    runFor(0.5);
    EXPECT_FLOAT_EQ(hub->WindowRectTrans->anchoredPosition.x, -400) << "still pushed while a panel is open";
    hub->closeTopRight();
    runFor(0.6);
    EXPECT_EQ(hub->rightCount(), 0);
    EXPECT_FLOAT_EQ(hub->WindowRectTrans->anchoredPosition.x, 0);

    // With true the half is gone within the call; with false, as above, it first fades and the
    // test has to wait.
    topHalfScript()->CloseWindow(true);
    EXPECT_EQ(hub->halfGO_count(), 0);

    // The lower full window closes first; the top one stays.
    first->getComponent<FullWindowScript>()->CloseWindow();
    runFor(1.0);
    ASSERT_EQ(hub->windowCount(), 1);
    // The older window took itself out of the stack, not simply the last entry.
    EXPECT_EQ(hub->topWindow(), second);
    second->getComponent<FullWindowScript>()->CloseWindow();
    runFor(1.0);
    EXPECT_EQ(hub->windowCount(), 0) << "a window without a backdrop still leaves the stack";
    // Every transition has blocked input for a while; at the end no block may be left over.
    EXPECT_FALSE(hub->isBlock());
}

TEST_F(HubTest, StartupPopupsFollowEachOtherAndUnknownKeysAreSkipped) {
    // An old news number makes the news popup due.
    GameManager::newsVersion = 0;
    // A stored date that cannot be read is treated as no reward: it is emptied in memory and in
    // the store, so that it is not tried again at each start.
    GameManager::loginRewardDate = "not a date";
    // Queued first although no such half exists. The queue must log it and go on, not stop at it.
    hub->AddHalfWindowToCache("deco");
    engine::Log::Capture cap;
    hub->CheckNewsAndRewards(true);
    EXPECT_EQ(hooks->saved, (std::vector<std::pair<std::string, std::string>>{{"loginRewardDate", ""}}));
    EXPECT_TRUE(GameManager::loginRewardDate.empty());
    hub->AddHalfWindowToCache("rate");
    // The queue now holds deco, news and rate in this order. deco is skipped and news opens; rate
    // has to wait for its close.
    frames(3);
    EXPECT_TRUE(cap.contains("deco"));
    ASSERT_EQ(hub->halfGO_count(), 1) << "one popup at a time";
    EXPECT_EQ(hub->topHalf()->name(), "news");
    runFor(0.5);
    topHalfScript()->CloseWindow(false);
    runFor(0.45);
    EXPECT_EQ(hub->halfGO_count(), 0);
    // The next popup does not come at once: 0.45 s after the close nothing is open yet, at 0.75 s
    // rate is there.
    runFor(0.3);
    ASSERT_EQ(hub->halfGO_count(), 1);
    EXPECT_EQ(hub->topHalf()->name(), "rate");
    topHalfScript()->CloseWindow(true);
    runFor(0.5);
    EXPECT_EQ(hub->halfGO_count(), 0);
    // An empty queue must also give back its own blocker, or the home screen would stay out of
    // reach.
    EXPECT_FALSE(hub->popupQueue().draining());
    EXPECT_FALSE(hub->SecondBlockGO->activeSelf());
}

TEST_F(HubTest, CheckInRewardOpensOnTheActivityLayer) {
    GameManager::loginRewardDate = "2020/01/01";
    hub->CheckNewsAndRewards(false);
    frames(3);
    EXPECT_EQ(hub->halfGO_count(), 0) << "an old reward is no longer claimable";
    // Today comes from the engine's clock, not from the machine's, so that the test and the hub
    // agree on the date.
    engine::DateTime today = engine::localNow(engine->clock());
    char buf[16];
    // The stored form is year/month/day with leading zeros: ten characters and the end mark fit in
    // the 16.
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", today.year, today.month, today.day);
    GameManager::loginRewardDate = buf;
    hub->CheckNewsAndRewards(false);
    frames(3);
    ASSERT_EQ(hub->halfGO_count(), 1);
    EXPECT_EQ(hub->topHalf()->name(), "check");
    // The activity layer has its own camera, and while it is up the main canvas takes no input.
    // Both have to be switched back after the close, which the end of the test checks.
    EXPECT_TRUE(hub->uiCameraOn());
    EXPECT_FALSE(hub->mainCanvasTakesInput());
    runFor(0.5);
    topHalfScript()->CloseWindow(false);
    runFor(0.6);
    EXPECT_TRUE(hub->mainCanvasTakesInput());
    EXPECT_FALSE(hub->uiCameraOn());
}

// A full window's close brings back what its opening and the scenes moved:
// the camera's height (and a tablet's clamp), the back scenery's screen, the
// counters and the no-sync group; an activity window's close the no-sync group.
TEST_F(HubTest, ClosingAFullOrActivityWindowBringsTheHomeScreenBack) {
    auto* back = engine::ui::RectTransform::of(hub->BackSceneGO);
    // Both screen classes run the same way; only the clamp that the camera is told about differs,
    // true for the tablet alone.
    for (const int device : {int(ScreenClass::Tall), int(ScreenClass::Tablet)}) {
        GameManager::TheDevice = device;
        hub->openWindow("wordlist");
        runFor(1);
        EXPECT_EQ(hub->Interface_NoSync_CG->alpha, 0.0f) << "the opening hides the no-sync group";
        // Moved by hand, in place of a scene that would have shifted it. Without this the scenery
        // would already be at 0 and the glide could not be seen.
        back->anchoredPosition.y = 40;
        hub->topWindow()->getComponent<FullWindowScript>()->CloseWindow();
        // Half of the 0.5 s glide: the scenery is on its way but not yet home, so a jump straight
        // to 0 would fail here.
        runFor(0.25);
        EXPECT_GT(back->anchoredPosition.y, 0.0f) << "the back scenery glides home over 0.5 s";
        runFor(1);
        EXPECT_FLOAT_EQ(back->anchoredPosition.y, 0);
        EXPECT_FLOAT_EQ(hub->Interface_NoSync_CG->alpha, 1);
        EXPECT_FLOAT_EQ(hub->Interface_Value_CG->alpha, 1);
        ASSERT_FALSE(hooks->cameraBacks.empty());
        // The clamp flag and the duration, which is the same 0.5 s as the scenery's glide, so both
        // move together.
        EXPECT_EQ(hooks->cameraBacks.back(), (std::pair<bool, float>{device == int(ScreenClass::Tablet), 0.5f}));
    }
    // The loop ended on the tablet; the rest of the test, and the tests after it, go on with the
    // tall screen.
    GameManager::TheDevice = int(ScreenClass::Tall);
    hub->OpenTA("check");
    frames(3);
    ASSERT_EQ(hub->halfGO_count(), 1);
    runFor(0.5);
    EXPECT_EQ(hub->Interface_NoSync_CG->alpha, 0.0f);
    topHalfScript()->CloseWindow(false);
    runFor(0.8);
    EXPECT_FLOAT_EQ(hub->Interface_NoSync_CG->alpha, 1);
}

// A half opened from an activity window (a word's detail from a turtle's
// game) lies over it on its layer, where the taps go; one opened from the
// home screen stays on the main canvas.
TEST_F(HubTest, AHalfOpenedOverAnActivityWindowGoesOnItsLayer) {
    hub->OpenHalf("info");
    frames(3);
    ASSERT_EQ(hub->halfGO_count(), 1);
    // With no activity window open, the half belongs to the normal layer of halves.
    EXPECT_EQ(hub->topHalf()->parent(), hub->HALF_TRANS);
    topHalfScript()->CloseWindow(true);
    runFor(0.5);
    hub->OpenTA("check");
    frames(3);
    ASSERT_EQ(hub->halfGO_count(), 1);
    engine::Node* activity = hub->topHalf();
    hub->OpenHalf("info");
    frames(3);
    ASSERT_EQ(hub->halfGO_count(), 2);
    engine::Node* over = hub->topHalf();
    EXPECT_EQ(over->parent(), hub->Canvas_UI3D->node());
    // On the same parent the higher index is drawn later, so the new half covers the activity
    // window.
    EXPECT_GT(over->siblingIndex(), activity->siblingIndex());
    // Its close leaves the activity window and its layer as they were.
    over->getComponent<HalfWindowScript>()->CloseWindow(true);
    runFor(0.5);
    EXPECT_EQ(hub->halfGO_count(), 1);
    // The camera and the input belong to the activity window, which is still open. If the half's
    // close switched them back, the window could no longer be used.
    EXPECT_TRUE(hub->uiCameraOn());
    EXPECT_FALSE(hub->mainCanvasTakesInput());
}

TEST_F(HubTest, UnknownActivityKeyLeavesTheInterfaceUsable) {
    // An unknown key is tried in each of the three ways to open. A switch to the activity layer
    // that is made before the key is looked up would leave the home screen without input.
    hub->OpenTA("deco");
    hub->OpenHalf("deco");
    hub->openWindow("deco");
    frame();
    EXPECT_TRUE(hub->mainCanvasTakesInput());
    EXPECT_FALSE(hub->uiCameraOn());
    EXPECT_EQ(hub->halfGO_count() + hub->windowCount(), 0);
    // The capture starts only now, so the message it finds comes from the right panel and not from
    // the calls above.
    engine::Log::Capture cap;
    hub->openRight("qa");
    EXPECT_TRUE(cap.contains("Right window is not registered: qa"));
}

TEST_F(HubTest, BlockersSpanOverlappingTransitions) {
    hub->OpenHalf("info");
    EXPECT_TRUE(hub->isBlock()) << "from the request, so a second tap cannot open a second half";
    frame();
    // Two blocks overlap here, the half's and the window's. The end of the first must not free the
    // input while the second still runs: at 0.35 s it is blocked, at 0.55 s free.
    hub->openWindow("settings");  // blocks for 0.5 s from now
    runFor(0.35);
    EXPECT_TRUE(hub->isBlock()) << "the half has faded in, but the window still moves";
    runFor(0.2);
    EXPECT_FALSE(hub->isBlock());
    EXPECT_FALSE(hub->BlockGO->activeSelf());

    // A half's close button: blocked from the tap through the close.
    auto* half = hub->HALF_TRANS->find("info")->getComponent<HalfWindowScript>();
    // Uses the button and not CloseWindow, because the button adds a block of its own before the
    // close starts.
    half->closeButtons[0]->click();
    runFor(0.2);
    EXPECT_TRUE(hub->isBlock());
    // From the tap this makes 0.95 s, enough for the button's wait and the fade, with 0.05 s to
    // spare.
    runFor(0.25 + 0.45 + 0.05);
    EXPECT_FALSE(hub->isBlock());
    EXPECT_EQ(hub->halfGO_count(), 0);
}

// Content that tweens the panel (a card that resizes on its first frame)
// may kill the window's fade: the block still goes and the window shows.
TEST_F(HubTest, AHalfWhoseFadeIsKilledStillGivesBackTheBlock) {
    hub->OpenHalf("info");
    frame();
    auto* half = hub->HALF_TRANS->find("info")->getComponent<HalfWindowScript>();
    ASSERT_NE(half->CG, nullptr);
    frame();
    // The fade must still be running at this point, or killing it would prove nothing.
    ASSERT_TRUE(hub->isBlock());
    // A killed tween does not reach its end, so the release of the block may not hang on the fade
    // alone.
    engine::killTweens(half->CG->node());
    runFor(0.5);
    EXPECT_FALSE(hub->isBlock());
    EXPECT_FALSE(hub->BlockGO->activeSelf());
    // The panel must not stay half transparent where the fade was cut off.
    EXPECT_EQ(half->CG->alpha, 1);
}

TEST_F(HubTest, PostSessionMessageOnlyWhenNothingChangedSince) {
    // A message is decided on before it is shown, and the caller keeps this number from then. If
    // the hub has counted on in between, the decision is out of date.
    const int before = hub->postSessionMessageVersion;
    EXPECT_TRUE(hub->CanShowPostSessionMessage(before, Data_Plot::orchard_id));
    hub->openWindow("wordlist");
    EXPECT_FALSE(hub->CanShowPostSessionMessage(before, Data_Plot::orchard_id)) << "an older decision";
    runFor(1.0);
    hub->topWindow()->getComponent<FullWindowScript>()->CloseWindow();
    runFor(1.0);
    // Asks afresh, so the window that was opened and closed before does not matter. The recorder
    // lets the chance pass and names the half.
    hub->CheckPostSessionHalfPage();
    frames(3);
    ASSERT_EQ(hub->halfGO_count(), 1);
    EXPECT_EQ(hub->topHalf()->name(), "postsessionmessage");
    runFor(0.5);
    hooks->chance = true;
    hub->CheckPostSessionHalfPage();  // a half is open: nothing more
    frames(3);
    EXPECT_EQ(hub->halfGO_count(), 1);
}

TEST_F(HubTest, BusyOverlayShowsAgainDuringItsFadeAndClosesAfterAFailedTask) {
    LoadingScript* busy = hub->loadingScript;
    busy->ShowLoading();
    runFor(0.3);
    busy->CloseSelf();
    runFor(0.1);
    // Comes 0.1 s into the fade of the close. The end of that older fade must not hide the overlay
    // that was just asked for.
    busy->ShowLoading();
    runFor(0.5);
    EXPECT_TRUE(busy->node()->activeSelf()) << "the second call kept its overlay";
    busy->ShowError();
    runFor(0.4);
    EXPECT_TRUE(busy->node()->find("Fail")->activeSelf());
    // The error panel stays until it is confirmed; only this click puts the overlay away.
    busy->OKButton->click();
    runFor(0.3);
    EXPECT_FALSE(busy->node()->activeSelf());

    // The panel dismissed while it still fades in, and a new task at once:
    // the spinner shows, not the panel's fade of it.
    busy->ShowError();
    runFor(0.1);
    busy->OKButton->click();
    runFor(0.05);
    // The panel's fade in and its dismissal are both cut short here. What they leave behind must
    // not reach the spinner's opacity or keep the failure part visible.
    busy->ShowLoading();
    runFor(0.5);
    EXPECT_TRUE(busy->LoadingGO->activeSelf());
    EXPECT_FLOAT_EQ(busy->LoadingCG->alpha, 1);
    EXPECT_FALSE(busy->FailGO->activeSelf());
    busy->CloseSelf();
    runFor(0.3);

    bool done = false;
    // The hub asks this function again and again: false means still running. An exception counts
    // as an end too, so a failed upload cannot leave the screen covered for good.
    hub->FakeLoadingAsync(0.5f, [&]() -> bool { if (done) throw std::runtime_error("upload refused"); return false; });
    EXPECT_TRUE(hub->SecondBlockGO->activeSelf());
    // The 0.5 s is only the shortest time the overlay shows. It has passed, but the task has not
    // ended, so the overlay stays.
    runFor(0.6);
    EXPECT_TRUE(busy->node()->activeSelf()) << "the task is still running";
    done = true;
    runFor(0.4);
    EXPECT_FALSE(busy->node()->activeSelf());
    EXPECT_FALSE(hub->SecondBlockGO->activeSelf());

    int a = 0, b = 0;
    // The first callback runs near the start, once the overlay is up, and the second when the
    // given second is over. At 0.9 s it has not come, at 1.1 s it has come exactly once.
    hub->FakeLoading(1, [&] { ++a; }, [&] { ++b; });
    frames(2);
    EXPECT_EQ(a, 1);
    EXPECT_TRUE(busy->node()->activeSelf());
    runFor(0.9);
    EXPECT_EQ(b, 0);
    runFor(0.2);
    EXPECT_EQ(b, 1);
    runFor(0.3);
    EXPECT_FALSE(busy->node()->activeSelf());
    EXPECT_FALSE(hub->SecondBlockGO->activeSelf());
}

// Goes through the home bar as a user would, by taps written as a script. The script is put
// together first and run as a whole, and the counts at the end show that no window, half, panel or
// block was left behind.
TEST_F(HubTest, HubEndToEnd) {
    std::string script;
    // Each entry is a button's node name, a space and the key of the window it opens. The key is
    // also the window's node name, so it serves in the paths below.
    for (const char* pair : {"WordList_Button wordlist", "MyWord_Button myword", "Map_Button map",
                             "TurtleShop_Button turtleshop", "SceneBG_Button scenebg", "Profile_Button profile",
                             "Settings_Button settings"}) {
        std::string p(pair);
        const std::string button = p.substr(0, p.find(' '));
        const std::string key = p.substr(p.find(' ') + 1);
        // The wait of 1 s outlasts the opening. A tap sent earlier would meet the input block and
        // be lost.
        script += "tap **/" + button + "\nwait 1\nexpect **/Windows/" + key + " active\n";
        script += "expect **/" + button + " inactive\n";  // the bar hides under a full window
        script += "tap **/Windows/" + key + "/Close_Button\nwait 1.2\nexpect **/" + button + " active\n";
    }
    // These have no button on the home bar, so the script opens them by key. Each kind hangs under
    // a different parent and has a different button to close it.
    script += "open info\nwait 1\nexpect **/Halves/info active\ntap **/Halves/info/Window/Yes_Button\nwait 1\n";
    script += "open faq\nwait 1\nexpect **/RightLayer/faq active\ntap **/faq/Back_Button\nwait 1\n";
    script += "open downloadsound\nwait 1\nexpect **/Halves/downloadsound active\n"
              "tap **/downloadsound/**/Close_Button\nwait 1\n";
    engine::ScriptRunner runner(*engine, *clock);
    // A script that does not parse ends the test here, apart from one that parses and then fails
    // on a step.
    ASSERT_TRUE(runner.loadText(script, "hub")) << runner.failure();
    EXPECT_TRUE(runner.run()) << runner.failure();
    EXPECT_EQ(hub->windowCount(), 0);
    EXPECT_EQ(hub->halfGO_count(), 0);
    EXPECT_EQ(hub->rightCount(), 0);
    EXPECT_FALSE(hub->isBlock());
}

}  // namespace

namespace {

TEST_F(HubTest, BottomSheetDragThresholdTapAndCloseCallback) {
    // Takes a new runner for each piece of script, so that the test can check the hub between the
    // pieces.
    auto run = [&](const std::string& text) {
        engine::ScriptRunner r(*engine, *clock);
        EXPECT_TRUE(r.loadText(text, "sheet")) << r.failure();
        EXPECT_TRUE(r.run()) << r.failure();
    };
    hub->OpenOrCloseBottomModal(true);
    runFor(0.4);
    // The opening is over after 0.4 s and has given its block back; a drag would otherwise not
    // reach the handle.
    EXPECT_FALSE(hub->isBlock());
    run("drag **/BottomModal/Sheet/Handle 0 150\nwait 0.3\nexpect **/BottomModal active\n");
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::of(hub->BottomModal->find("Sheet"))->anchoredPosition.y, 0)
        << "dragging up leaves it at rest";
    // The limit itself does not close the sheet: 200 down springs back, 201 closes it.
    run("drag **/BottomModal/Sheet/Handle 0 -200\nwait 0.3\nexpect **/BottomModal active\n");
    run("drag **/BottomModal/Sheet/Handle 0 -201\nwait 0.4\nexpect **/BottomModal inactive\n");

    hub->OpenOrCloseBottomModal(true);
    runFor(0.4);
    // A tap on the handle closes as well, although it moves no distance at all.
    run("tap **/BottomModal/Sheet/Handle\nwait 0.4\nexpect **/BottomModal inactive\n");

    // A tap on the word-list button while the sheet is up: the sheet goes, then the list opens.
    hub->OpenOrCloseBottomModal(true);
    runFor(0.4);
    bool blockedAtCallback = true;
    // The flag starts as true, so it only turns false if the callback really runs and finds the
    // input free. A callback that opens something must not be held up by the sheet's own block.
    hub->OpenOrCloseBottomModal(false, [&] { blockedAtCallback = hub->isBlock(); });
    runFor(0.4);
    EXPECT_FALSE(blockedAtCallback);
    hub->OpenOrCloseBottomModal(true);
    runFor(0.4);
    // Stands for a tap on a button beside the open sheet. The button's action is put off until the
    // sheet is gone, so no window is counted at first and one after 0.3 s.
    hub->CheckIfHitUI(hub->Interface_BottomLeft_RectTrans->node()->find("WordList_Button"));
    EXPECT_EQ(hub->windowCount(), 0);
    runFor(0.3);
    EXPECT_FALSE(hub->BottomModal->activeSelf());
    EXPECT_EQ(hub->windowCount(), 1);
}

}  // namespace

namespace {

TEST_F(HubTest, TooltipTextsLifeAndTapToClose) {
    AlertInfoScript* tip = hub->alertInfoScript;
    ASSERT_TRUE(tip);
    engine::Node* anchor = hub->Interface_BottomLeft_RectTrans->node()->find("Map_Button");
    // The second argument chooses the text and the third is the count. For a count of 0 a text
    // without a number is used.
    tip->Open(anchor, 1, 0);
    EXPECT_EQ(tip->Text_info->text, engine::Localization::get("Misc/Alert_YellowRecent")) << "no count of 0";
    tip->Open(anchor, 2, 1234);
    // Counts are written with a comma between the thousands.
    EXPECT_NE(tip->Text_info->text.find("1,234"), std::string::npos) << tip->Text_info->text;
    runFor(1.5);
    tip->Open(anchor, 0, -1);  // a new open restarts the 2 s life
    // 3 s after the first open but only 1.5 s after the last one, so the tooltip is still there.
    // At 2.3 s it is gone.
    runFor(1.5);
    EXPECT_TRUE(tip->node()->activeSelf());
    runFor(0.8);
    EXPECT_FALSE(tip->node()->activeSelf());

    auto& input = engine->service<engine::Input>();
    tip->Open(anchor, 0, -1);
    frame();
    // A blocked screen is in the middle of some transition, and a tap then is not meant for the
    // tooltip.
    hub->OpenOrCloseBlockGO(true);
    input.pushPointer(engine::PointerPhase::Down, {5, 5});
    frame();
    input.pushPointer(engine::PointerPhase::Up, {5, 5});
    runFor(0.3);
    EXPECT_TRUE(tip->node()->activeSelf()) << "a tap while input is blocked leaves it open";
    // The same tap at the same point now closes it, so the block alone made the difference. The
    // tooltip had lived well under its 2 s.
    hub->OpenOrCloseBlockGO(false);
    input.pushPointer(engine::PointerPhase::Down, {5, 5});
    frame();
    input.pushPointer(engine::PointerPhase::Up, {5, 5});
    runFor(0.3);
    EXPECT_FALSE(tip->node()->activeSelf());
}

TEST_F(HubTest, TooltipStandsOverItsAnchorThroughTheLayoutAndRises) {
    AlertInfoScript* tip = hub->alertInfoScript;
    ASSERT_TRUE(tip);
    auto* bubble = engine::ui::RectTransform::of(tip->Trans_bubble);
    auto* root = engine::ui::RectTransform::of(tip->node());
    for (const char* name : {"Map_Button", "WordList_Button"}) {
        engine::Node* anchor = hub->Interface_BottomLeft_RectTrans->node()->find(name);
        ASSERT_TRUE(anchor) << name;
        // Measured before the tooltip opens, as the place where it has to end up.
        const engine::Vec2 want = engine::ui::RectTransform::of(anchor)->worldCenter();
        tip->Open(anchor, 0, -1);
        frame();
        // Read after the first frame, when the bubble has its place from the layout. A reading
        // before that could show a rise that is only the layout moving it.
        const float low = bubble->worldCenter().y;
        runFor(0.4);
        const engine::Vec2 at = root->worldCenter();
        // The root stands still on the anchor while the bubble inside it rises. Two different
        // buttons are used, so a fixed position could not pass.
        EXPECT_NEAR(at.x, want.x, 1) << name;
        EXPECT_NEAR(at.y, want.y, 1) << name;
        EXPECT_GT(bubble->worldCenter().y, low + 1) << name << ": the bubble rises";
    }
}

}  // namespace

namespace {

// The recorder for the dialogs: it notes their actions in one list and keeps the deletion's
// callback instead of answering it.
struct DialogHooks : RecordingHooks {
    std::vector<std::string> calls;
    // The test calls this itself, so it can look at the dialog before the reply and then choose
    // success or failure.
    std::function<void(bool)> pendingDelete;
    // Holds something that reads like a tag, to show whether the dialog takes it as text or as
    // formatting.
    std::string contactEmail() const override { return "a<b>@x.com"; }
    void pauseChallenge(bool p) override { calls.push_back(p ? "pause" : "resume"); }
    void quitChallenge() override { calls.push_back("quit"); }
    void quitApp() override { calls.push_back("quitApp"); }
    void sendContact() override { calls.push_back("send"); }
    void deleteAccount(std::function<void(bool)> done) override { pendingDelete = std::move(done); }
};

class DialogTest : public HubTest {
protected:
    std::shared_ptr<DialogHooks> dh = std::make_shared<DialogHooks>();
    void SetUp() override {
        HubTest::SetUp();
        // Takes the place of the recorder that HubTest::SetUp installed. The hub is already built
        // by now, so this works only because the dialogs look their services up when they need
        // them.
        provideRecorded(*engine, dh.get());
    }
    // Looks in the window part of the top half, so a half with a button of that name must be open;
    // nothing here checks for null.
    engine::ui::Button* button(const char* name) {
        return hub->topHalf()->find(std::string("Window/") + name)->getComponent<engine::ui::Button>();
    }
    // The half arrives with a frame, and 0.5 s then outlasts its fade in, so the buttons are ready
    // when a test clicks.
    void openAndSettle(const char* key) {
        hub->OpenHalf(key);
        frames(2);
        runFor(0.5);
    }
};

TEST_F(DialogTest, PracticeStayResumesLaterAndQuitEndsAtOnce) {
    // The dialog's kind is a static value that is read when it opens, so it has to be set first.
    // It also stays: the second opening below is still of kind 2.
    Half_SureToQuit::type() = 2;
    openAndSettle("suretoquit");
    // Opening alone pauses the practice. Each way out must therefore either resume it or end it.
    EXPECT_EQ(dh->calls, std::vector<std::string>{"pause"});
    button("No_Button")->click();
    runFor(0.1);
    EXPECT_EQ(dh->calls.size(), 1u) << "resumes 0.2 s after the tap";
    runFor(0.2);
    EXPECT_EQ(dh->calls.back(), "resume");
    runFor(0.6);
    EXPECT_EQ(hub->halfGO_count(), 0);

    openAndSettle("suretoquit");
    button("Yes_Button")->click();
    // Quitting has no delay, unlike staying: the call is made within the click.
    EXPECT_EQ(dh->calls.back(), "quit");

    runFor(0.8);
    Half_SureToQuit::type() = 3;
    openAndSettle("suretoquit");
    button("Yes_Button")->click();
    EXPECT_EQ(dh->calls.back(), "quitApp");
    runFor(0.8);
    // Only this one half is counted: the practice dialog from before has closed in the meantime.
    EXPECT_EQ(hub->halfGO_count(), 1) << "quitting does not close the dialog";
}

TEST_F(DialogTest, ContactEmailCannotAddTagsAndDeletionWaitsForItsReply) {
    Half_SureToAction::type() = 1;
    openAndSettle("suretoaction");
    auto* body = hub->topHalf()->find("Window/Body")->getComponent<engine::ui::Label>();
    // The address contributes "<b>" and must lose its effect as a tag, while the dialog's own
    // colour tag around it has to survive. Escaping the finished text as a whole would break the
    // second check.
    EXPECT_EQ(body->text.find("<b>"), std::string::npos) << body->text;
    EXPECT_NE(body->text.find("<color=#00BFDB>"), std::string::npos);
    button("Yes_Button")->click();
    EXPECT_EQ(dh->calls.back(), "send");
    runFor(0.8);
    EXPECT_EQ(hub->halfGO_count(), 0);

    Half_SureToAction::type() = 3;
    openAndSettle("suretoaction");
    button("Yes_Button")->click();
    // The click has reached the service, which now holds the callback. Until it is called, the
    // dialog knows no result.
    ASSERT_TRUE(dh->pendingDelete);
    runFor(0.5);
    EXPECT_EQ(hub->halfGO_count(), 1) << "open until the reply";
    dh->pendingDelete(false);
    runFor(0.5);
    EXPECT_EQ(hub->halfGO_count(), 1) << "a failure leaves it open";
    // A failed deletion is reported in the shared overlay, with the dialog still open behind it
    // for another try.
    EXPECT_EQ(hub->loadingScript->state(), BusyOverlayState::State::Error);
    // The retry hands over a new callback, which replaces the one that was already answered.
    button("Yes_Button")->click();
    dh->pendingDelete(true);
    runFor(0.8);
    EXPECT_EQ(hub->halfGO_count(), 0);
}

TEST_F(DialogTest, ImagePageShowsTheLastSetPageAndIsNotDismissedByTheBackdrop) {
    int confirmed = 0;
    // The page is set before the half opens and is read from there. The empty fourth text stands
    // for a second button that is not wanted.
    Half_Image::SetPage("Rain", "Your trees need water", "OK", "", [&] { ++confirmed; });
    openAndSettle("image");
    EXPECT_EQ(hub->topHalf()->find("Window/Title")->getComponent<engine::ui::Label>()->text, "Rain");
    // A click on the dark area behind the window must leave this page open, since it asks for an
    // answer.
    hub->topHalf()->find("BlackBG")->getComponent<engine::ui::Button>()->click();
    runFor(0.8);
    EXPECT_EQ(hub->halfGO_count(), 1);
    button("Yes_Button")->click();
    // The callback runs within the click, before the half has faded out.
    EXPECT_EQ(confirmed, 1);
    runFor(0.8);
    EXPECT_EQ(hub->halfGO_count(), 0);
}

}  // namespace

namespace {

TEST_F(DialogTest, InfoTypesPickTitleAndBody) {
    struct Case {
        int type;
        bool title, spaced;
    };
    // Kind 8 has a title and the normal body, kind 10 a title and the body with wider spacing.
    // Kind 42 has no text at all and must open empty rather than fail.
    for (const Case c : {Case{8, true, false}, Case{10, true, true}, Case{42, false, false}}) {
        Half_Info::infoType() = c.type;
        openAndSettle("info");
        engine::Node* w = hub->topHalf()->find("Window");
        EXPECT_EQ(w->find("Title")->activeSelf(), c.title) << c.type;
        EXPECT_EQ(w->find("Body_Spaced")->activeSelf(), c.spaced) << c.type;
        // The two bodies exclude each other, so exactly one of them is shown for each kind.
        EXPECT_EQ(w->find("Body")->activeSelf(), !c.spaced) << c.type;
        if (c.type == 42) {
            EXPECT_EQ(w->find("Body")->getComponent<engine::ui::Label>()->text, "");
        }
        // Each round closes its half completely, as the next one looks for its window in the top
        // half.
        button("Yes_Button")->click();
        runFor(0.8);
        EXPECT_EQ(hub->halfGO_count(), 0) << c.type;
    }
}

}  // namespace

namespace {

TEST_F(HubTest, NoSyncButtonShowsItsFullFormUntilItsExplanationWasOpened) {
    // Static, so it may hold an earlier test's value; the end of the test puts it back for the
    // same reason.
    GameManager::hasShowNoSyncIntro = false;
    hub->OpenOrCloseNoSyncButton(true);
    engine::Node* full = hub->InterfaceGO->find("NoSync/Button_NoSync");
    engine::Node* small = hub->InterfaceGO->find("NoSync/Button_NoSync_Simple");
    EXPECT_TRUE(full->activeSelf());
    EXPECT_FALSE(small->activeSelf());
    // One click does four things: it sets the flag, stores it as "1", changes to the small button
    // and opens the explanation. All but the last are checked before a frame has passed.
    full->getComponent<engine::ui::Button>()->click();
    EXPECT_TRUE(GameManager::hasShowNoSyncIntro);
    EXPECT_FALSE(full->activeSelf());
    EXPECT_TRUE(small->activeSelf());
    EXPECT_EQ(hooks->saved.back(), (std::pair<std::string, std::string>{"hasShowNoSyncIntro", "1"}));
    frames(2);
    EXPECT_EQ(hub->topHalf()->name(), "info");
    // It popped in: from nothing to its full size.
    EXPECT_EQ(small->localScale.x, 0);
    runFor(0.7);
    EXPECT_FLOAT_EQ(small->localScale.x, 1);
    hub->OpenOrCloseNoSyncButton(false);
    // Hiding takes effect at once, without an animation to wait for.
    EXPECT_FALSE(small->activeSelf());

    // Each show puts both buttons where the layout says.
    hub->NoSyncButton_DefaultLayout = {{1, 1}, {1, 1}, {1, 1}, {-20, -30}};
    // The layout was changed after the build, so this only works if it is applied at each show.
    // Its four pairs are the two anchors, the pivot and the position.
    hub->OpenOrCloseNoSyncButton(true);
    for (engine::Node* b : {full, small}) {
        auto* rt = engine::ui::RectTransform::of(b);
        EXPECT_EQ(rt->anchorMin, (engine::Vec2{1, 1}));
        EXPECT_EQ(rt->pivot, (engine::Vec2{1, 1}));
        EXPECT_EQ(rt->anchoredPosition, (engine::Vec2{-20, -30}));
    }
    // Other tests expect the explanation not to have been seen.
    GameManager::hasShowNoSyncIntro = false;
}

}  // namespace

namespace {

TEST_F(HubTest, WindowsTakenAwayMidMotionGiveTheirBlocksBack) {
    hub->openWindow("map");
    hub->OpenHalf("news");
    frames(3);
    // Only the half's close has been started here, so that its fade out is running when everything
    // is removed.
    topHalfScript()->CloseWindow(false);
    frames(3);
    // A destroyed window can no longer finish its motion, so the block it holds must be returned
    // by the removal itself.
    hub->destroyAllWindow();  // the map still slides in
    hub->destroyHalf();       // the news half still fades out
    // Longer than either motion would have taken, so a block that was only meant to run out later
    // would be gone by now as well.
    runFor(0.6);
    EXPECT_EQ(hub->windowCount() + hub->halfGO_count(), 0);
    EXPECT_FALSE(hub->isBlock());
}

}  // namespace

namespace {

TEST_F(HubTest, BannerShowsOneMessageAtATimeAndHidesItself) {
    hub->OpenBulletScreen("first");
    // Not queued either: a message that arrives while the banner shows is lost, and the first text
    // stays.
    hub->OpenBulletScreen("second");
    auto* text = hub->BulletScreenGO->find("Text")->getComponent<engine::ui::Label>();
    EXPECT_EQ(text->text, "first");
    // It rises from below the middle and is fully shown from 1.5 s to 8.25 s,
    // then fades while it still drifts up, gone at 10.8 s.
    auto* cg = hub->BulletScreenGO->getComponent<engine::ui::CanvasGroup>();
    auto* rt = engine::ui::RectTransform::of(hub->BulletScreenGO);
    // The starting height is set within the call, so the banner does not flash at its old place
    // for a frame.
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -380);
    runFor(0.45);
    EXPECT_NEAR(rt->anchoredPosition.y, -150, 2);
    runFor(1.1);  // 1.55 s
    EXPECT_FLOAT_EQ(cg->alpha, 1);
    runFor(6.6);  // 8.15 s
    EXPECT_FLOAT_EQ(cg->alpha, 1);
    EXPECT_TRUE(hub->BulletScreenGO->activeSelf());
    hub->OpenBulletScreen("dropped while shown");
    EXPECT_EQ(text->text, "first");
    runFor(1.5);  // 9.65 s
    EXPECT_GT(cg->alpha, 0);
    EXPECT_LT(cg->alpha, 1);
    EXPECT_GT(rt->anchoredPosition.y, 250);
    runFor(1.25);  // 10.9 s
    EXPECT_FALSE(hub->BulletScreenGO->activeSelf());
    hub->OpenBulletScreen("third");
    // The banner accepts a text again as soon as it has hidden itself.
    EXPECT_EQ(text->text, "third");
    const int v = hub->postSessionMessageVersion;
    hub->Show_Loading_Scene(3);
    // Going to another scene outdates a message decision, just as opening a window does. It also
    // takes the banner away at once, without its fade.
    EXPECT_EQ(hub->postSessionMessageVersion, v + 1);
    EXPECT_FALSE(hub->BulletScreenGO->activeSelf());
}

}  // namespace

namespace {

TEST_F(HubTest, WarmReloadRebuildsTheOrchardThenClosesWindowsAndShowsThePopups) {
    // The scenery text has one digit for each orchard, counted from 0. The digit for orchard 2 is
    // 1, which is the scenery expected after the reload.
    GameManager::startOrchardID = 2;
    GameManager::orchardSceneBG = "001000000000000";
    GameManager::hasShowTurtleIntro = false;
    GameManager::reclaimRewardDate = "2026/12/26";  // a reward waits: the popups show after the reload
    Data_Plot::orchard_id = 2;
    hub->openWindow("settings");
    hub->OpenHalf("info");
    frame();
    ASSERT_EQ(hub->halfGO_count(), 1);
    runFor(0.6);
    HalfWindowScript* half = topHalfScript();
    // The resting height, read before the reload moves the board down and up again.
    const float boardY = engine::ui::RectTransform::of(hub->OrchardBoardTrans)->anchoredPosition.y;

    hub->ReloadDo(half, true);
    hub->ReloadDo(half, true);  // a second call takes over; its steps run once
    // The stored state is read within each call, so it appears twice. The load behind the wait
    // appears only once, as the second call cancels the first one's wait.
    EXPECT_EQ(hooks->reloadCalls, (std::vector<std::string>{"state", "doses", "state", "doses"}));
    runFor(0.3);
    EXPECT_EQ(hooks->reloadCalls.size(), 4u) << "the orchard waits 0.35 s";
    runFor(0.1);
    // "from -1" shows that the current id was cleared before the load. Otherwise the orchard,
    // being the current one already, could be taken as loaded.
    EXPECT_EQ(hooks->reloadCalls,
              (std::vector<std::string>{"state", "doses", "state", "doses", "orchard 2 from -1", "sound", "counters"}))
        << "the same orchard loads again";
    EXPECT_EQ(GameManager::sceneBG, 1) << "orchard 2's scenery";
    // The arrow points to the turtle introduction, which has not been seen according to the flag
    // set above.
    EXPECT_TRUE(hub->OrchardBoardArrow->activeSelf());
    EXPECT_TRUE(half->closing());
    runFor(1.0);
    EXPECT_EQ(hub->halfGO_count(), 0);
    EXPECT_EQ(hub->windowCount(), 0) << "the settings window closed";
    // The board has gone down for the reload and is still below its place.
    EXPECT_LT(engine::ui::RectTransform::of(hub->OrchardBoardTrans)->anchoredPosition.y, boardY);
    runFor(1.5);
    // 2.9 s after the reload was asked for. A popup now would cover the board while it comes back
    // up.
    EXPECT_EQ(hub->halfGO_count(), 0) << "no popup before the board is up";
    runFor(0.3);
    EXPECT_FLOAT_EQ(engine::ui::RectTransform::of(hub->OrchardBoardTrans)->anchoredPosition.y, boardY);
    frames(3);
    ASSERT_EQ(hub->halfGO_count(), 1);
    EXPECT_EQ(hub->topHalf()->name(), "reclaim");
    // Puts the static values back, so that the next test does not start in orchard 2.
    GameManager::startOrchardID = 0;
    GameManager::orchardSceneBG = "000000000000000";
}

TEST_F(HubTest, GoingToAnotherOrchardStoresItFirstAndANewerChoiceRestartsTheLoad) {
    GameManager::orchardSceneBG = "000000000000000";
    Data_Plot::orchard_id = 0;
    hub->openWindow("map");
    runFor(0.6);
    ASSERT_EQ(hub->windowCount(), 1);
    // Stores the choice at once and then waits 0.35 s before it loads.
    hub->GoToOrchard(3);
    runFor(0.2);
    hub->GoToOrchard(5);  // while the first one still waits
    EXPECT_EQ(hooks->saved, (std::vector<std::pair<std::string, std::string>>{{"startOrchardID", "3"}, {"startOrchardID", "5"}}))
        << "stored before the wait, so a quit in between keeps the choice";
    EXPECT_TRUE(hooks->reloadCalls.empty());
    // 0.5 s after the first choice, whose own wait would be over by now; the empty list proves
    // that it was given up.
    runFor(0.3);
    EXPECT_TRUE(hooks->reloadCalls.empty()) << "the restarted load waits its own 0.35 s";
    runFor(0.1);
    // Here the load sees the old orchard 0, not -1: a change to another orchard need not clear the
    // current id first.
    EXPECT_EQ(hooks->reloadCalls, (std::vector<std::string>{"orchard 5 from 0", "counters"})) << "one load, of the newer orchard";
    EXPECT_EQ(GameManager::startOrchardID, 5);
    runFor(1.0);
    EXPECT_EQ(hub->windowCount(), 0) << "the map closed";
    // An orchard that does not exist is refused and changes nothing.
    hub->GoToOrchard(15);
    // The orchards run from 0 to 14, as the fifteen digits of the scenery text show, so these are
    // the first values outside at either end.
    hub->GoToOrchard(-1);
    runFor(0.5);
    EXPECT_EQ(hooks->saved.size(), 2u);
    EXPECT_EQ(hooks->reloadCalls.size(), 2u);
    GameManager::startOrchardID = 0;
    Data_Plot::orchard_id = -1;
}

TEST_F(HubTest, KeptDialogOpensThroughTheTableAndLeavesTheStackWhenItHidesItself) {
    int builds = 0;
    // A kept dialog is built by this function when first needed and from then on only hidden and
    // shown. `builds` counts how often that happens.
    UIController::registerKeptDialog(UIController::kDownloadSoundKey, [&](engine::Node* parent) {
        ++builds;
        engine::Node* n = engine::Node::create("DownloadSound", parent);
        // Handed over hidden; the hub shows it when it puts it on the stack.
        n->setActive(false);
        return n;
    });
    ASSERT_TRUE(hub->open(UIController::kDownloadSoundKey));
    engine::Node* dialog = hub->keptDialog(UIController::kDownloadSoundKey);
    ASSERT_NE(dialog, nullptr);
    // The hub renames the node from "DownloadSound" to its key, so that it can be found like any
    // other half.
    EXPECT_EQ(dialog->name(), "downloadsound");
    EXPECT_EQ(hub->topHalf(), dialog);
    hub->Open_DownloadSound();
    EXPECT_EQ(hub->halfGO_count(), 1) << "a dialog already showing keeps its run";

    dialog->setActive(false);  // the dialog's own close
    // The dialog hides itself without telling the hub, which notices in the next frame and takes
    // it off the stack.
    frame();
    EXPECT_EQ(hub->halfGO_count(), 0);

    hub->Open_DownloadSound();
    EXPECT_EQ(hub->keptDialog(UIController::kDownloadSoundKey), dialog);
    dialog->setActive(false);
    // No frame has passed since it was hidden, so its old entry may still be on the stack. It must
    // not be counted twice.
    hub->Open_DownloadSound();  // hidden and shown again within one frame
    EXPECT_EQ(hub->halfGO_count(), 1);
    // A normal half would be destroyed here. This one is only hidden, or the next opening would
    // have to build it again.
    hub->destroyHalf();  // the back key's way: hidden, kept
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(hub->halfGO_count(), 0);
    EXPECT_EQ(builds, 1);

    // As a popup, its close lets the queue go on.
    hub->AddHalfWindowToCache(UIController::kDownloadSoundKey);
    hub->AddHalfWindowToCache("rate");
    hub->CheckAndShowCachedHalfWindow(0);
    frames(2);
    ASSERT_EQ(hub->topHalf(), dialog);
    // The queue waits for the popup to close, and for a kept dialog hiding is all that happens. If
    // that did not count as a close, rate would not come.
    dialog->setActive(false);
    runFor(0.5);
    ASSERT_EQ(hub->halfGO_count(), 1);
    EXPECT_EQ(hub->topHalf()->name(), "rate");
    // The table is static and the function refers to the local `builds`, so the entry must go
    // before the test returns.
    UIController::registerKeptDialog(UIController::kDownloadSoundKey, nullptr);
}

TEST_F(HubTest, HousesStepAsideWhileTheSceneryWindowIsOpen) {
    // Reads the position anew at each call, so the same lambda serves before and after the close.
    auto housesY = [&] { return engine::ui::RectTransform::of(hub->Houses)->anchoredPosition.y; };
    engine::ScriptRunner runner(*engine, *clock);
    ASSERT_TRUE(runner.loadText("tap **/SceneBG_Button\nwait 1\n", "houses"));
    ASSERT_TRUE(runner.run()) << runner.failure();
    // The houses sink well below their place to leave the scenery in view, and return to exactly 0
    // after the close.
    EXPECT_LT(housesY(), -100);
    hub->topWindow()->getComponent<FullWindowScript>()->CloseWindow();
    runFor(1.2);
    EXPECT_EQ(hub->windowCount(), 0);
    EXPECT_FLOAT_EQ(housesY(), 0);
}

}  // namespace

namespace {

TEST_F(HubTest, BottomBubbleRisesBlockedClosesOnceAndActsAfterItsGone) {
    auto run = [&](const std::string& text) {
        engine::ScriptRunner r(*engine, *clock);
        EXPECT_TRUE(r.loadText(text, "bubble")) << r.failure();
        EXPECT_TRUE(r.run()) << r.failure();
    };
    // The 700 is the height of the window. It is also the distance it starts below the screen's
    // edge, at -700.
    BottomBubble* bubble = BottomBubble::build(hub->HALF_TRANS, "Bubble", 700);
    hooks->effects.clear();
    // Showing the node is what starts the rise; there is no separate call to open it.
    bubble->node()->setActive(true);
    EXPECT_TRUE(hub->isBlock()) << "input waits while it rises";
    EXPECT_FLOAT_EQ(bubble->WindowRectTrans->anchoredPosition.y, -700);
    runFor(0.35);
    EXPECT_FALSE(hub->isBlock());
    EXPECT_FLOAT_EQ(bubble->WindowRectTrans->anchoredPosition.y, 0);
    // The same limit as for the bottom sheet: 200 down stays, 201 closes.
    run("drag **/Bubble/Window/Handle 0 -200\nwait 0.3\nexpect **/Bubble active\n");
    run("drag **/Bubble/Window/Handle 0 -201\nwait 0.4\nexpect **/Bubble inactive\n");
    // One sound for the rise and one for the close. The drag that sprang back made none.
    EXPECT_EQ(hooks->effects, (std::vector<std::string>{"woosh3", "woosh3"}));

    bubble->node()->setActive(true);
    runFor(0.35);
    int acted = 0;
    bool blockedWhenActing = true;
    // The action runs when the bubble is gone and the input is free, so it can open something
    // without meeting the block.
    bubble->Close([&] {
        ++acted;
        blockedWhenActing = hub->isBlock();
    });
    // Ignored together with its action, because the first close is still running. Otherwise a
    // double tap would act twice.
    bubble->Close([&] { ++acted; });
    EXPECT_TRUE(hub->isBlock());
    runFor(0.3);
    EXPECT_EQ(acted, 1) << "one close at a time";
    EXPECT_FALSE(blockedWhenActing);
    EXPECT_FALSE(bubble->node()->activeSelf());

    // Closed in mid-rise: the block of the rise is given back.
    bubble->node()->setActive(true);
    frame();
    // Closing takes a block of its own while the rise still holds one. Both must be returned, or
    // the hub stays blocked.
    bubble->Close();
    runFor(0.3);
    EXPECT_FALSE(hub->isBlock());
}

TEST_F(HubTest, DetectTouchHidesItsMarkerAtTheNextPressAnywhere) {
    engine::Node* marker = engine::Node::create("Marker", hub->HALF_TRANS);
    auto* detect = marker->addComponent<DetectTouch>();
    frames(2);
    // The marker must outlast the first frames: it reacts to a new press, not to being shown.
    EXPECT_TRUE(marker->activeSelf());
    engine::ScriptRunner r(*engine, *clock);
    // The tap goes to another part of the screen, as the press need not hit the marker.
    ASSERT_TRUE(r.loadText("tap **/Interface/OrchardBoard\nwait 0.1\n", "touch"));
    EXPECT_TRUE(r.run()) << r.failure();
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_FALSE(detect->enabled()) << "off until the marker is shown again";
}

}  // namespace

namespace {

TEST_F(HubTest, CounterAndBoardInfoButtonsOpenTheirExplanations) {
    engine::ScriptRunner r(*engine, *clock);
    // Both values are set so that the board's button has something to change: the introduction
    // counts as not seen, and the arrow is visible.
    GameManager::hasShowTurtleIntro = false;
    hub->OrchardBoardArrow->setActive(true);
    // The fruit comes before the seeds, so the recorder must hold false and then true. Each
    // explanation is closed before the next tap, as it would cover the buttons.
    ASSERT_TRUE(r.loadText("tap **/Values/Fruit_Button\nwait 1\nexpect **/Halves/info_seedandfruit active\n"
                           "tap **/info_seedandfruit/**/Close_Button\nwait 1\n"
                           "tap **/Values/Seed_Button\nwait 1\n"
                           "tap **/info_seedandfruit/**/Close_Button\nwait 1\n"
                           "tap **/OrchardBoard/SceneInfoButton\nwait 1\nexpect **/Windows/turtleintro active\n"
                           "expect **/OrchardBoardArrow inactive\n",
                           "info"));
    EXPECT_TRUE(r.run()) << r.failure();
    EXPECT_EQ(hooks->seedInfo, (std::vector<bool>{false, true}));
    EXPECT_EQ(hooks->turtleFirst, 1);
    EXPECT_TRUE(GameManager::hasShowTurtleIntro);
    // Opening the introduction is stored as seen at once, which also keeps the arrow away from
    // then on.
    EXPECT_EQ(hooks->saved.back(), (std::pair<std::string, std::string>{"hasShowTurtleIntro", "1"}));
    EXPECT_NE(std::find(hooks->effects.begin(), hooks->effects.end(), "click_2"), hooks->effects.end());
    GameManager::hasShowTurtleIntro = false;
}

}  // namespace

namespace {

// The celebrate action: confetti, fireworks with their bangs and the banner,
// each put away when its time is over; a second celebration plays the same
// pieces again in the same slots.
TEST_F(HubTest, CelebrationPlaysConfettiAndFireworksAndPutsThemAway) {
    ASSERT_NE(hub->celebration, nullptr);
    Celebration* c = hub->celebration;
    // Adds up the living sparks of all bursts, so it drops to 0 only when the last one has burnt
    // out.
    auto sparksAlive = [c] {
        int n = 0;
        for (auto* b : c->bursts) n += b->Prefab_AllShapeParent->aliveCount();
        return n;
    };
    std::vector<int> seen;
    // The second round shows that the first has left everything ready to start again.
    for (int round = 0; round < 2; ++round) {
        hooks->effects.clear();
        hub->Celebrate();
        EXPECT_TRUE(hub->BulletScreenGO->activeSelf());
        EXPECT_TRUE(c->playing());
        // Early enough for confetti and sparks to be in the air together.
        runFor(1.2);
        seen.push_back(c->confetti->pieces->aliveCount());
        seen.push_back(sparksAlive());
        EXPECT_GT(c->confetti->pieces->aliveCount(), 90);
        EXPECT_GT(sparksAlive(), 0);
        // 4.2 s in all: the fireworks end at 4 s, while the confetti has just finished or is about
        // to.
        runFor(3.0);
        EXPECT_FALSE(c->fireworks->activeSelf());  // 4 s
        runFor(0.4);
        EXPECT_FALSE(c->confetti->node()->activeSelf());  // 3.5 s, then its fade
        EXPECT_FALSE(c->playing());
        EXPECT_EQ(c->confetti->pieces->aliveCount(), 0);
        EXPECT_EQ(sparksAlive(), 0);
        // One bang for each burst, no more and no fewer. The cast is there because std::count
        // gives a signed number and size() an unsigned one.
        EXPECT_EQ(std::count(hooks->effects.begin(), hooks->effects.end(), "firework"),
                  static_cast<long>(c->bursts.size()));
        // Slots of dead pieces are used again. If each round took new ones, the number would grow
        // with every celebration.
        EXPECT_LE(c->confetti->pieces->slotCount(), 260);
    }
    EXPECT_GT(seen[0], 0);
}

TEST_F(HubTest, ConfettiHoldsForItsTimeAndASecondCallRestartsTheWait) {
    ConfettiScript* confetti = hub->celebration->confetti;
    confetti->node()->setActive(true);
    // The node must be active before this call, which fades the layer in and starts the wait.
    confetti->SetStatus(3.5f);
    runFor(0.25);
    EXPECT_FLOAT_EQ(confetti->CG->alpha, 1);
    runFor(1.0);
    confetti->SetStatus(3.5f);  // at 1.25 s: the layer now goes at 1.25 + 4.05 s
    // 4.8 s after the start. The first call alone would have removed the layer at 4.05 s, so it is
    // visible only because the wait began again.
    runFor(3.55);
    EXPECT_TRUE(confetti->node()->activeSelf());
    EXPECT_FLOAT_EQ(confetti->CG->alpha, 1);
    runFor(0.3);
    // 3.85 s after the second call the fade is running; at 4.15 s, just past the 4.05 s, the layer
    // is gone.
    EXPECT_LT(confetti->CG->alpha, 1);
    runFor(0.3);
    EXPECT_FALSE(confetti->node()->activeSelf());
}

}  // namespace
