// The hub's rules without a screen: popup queue, post-session gate, blockers,
// busy overlay, screen classes, start-up popups, sheet drag and escaping.
#include <gtest/gtest.h>

#include "app/ui/BusyOverlayState.h"
#include "app/ui/InputBlocker.h"
#include "app/ui/PopupQueue.h"
#include "app/ui/PostSessionGate.h"
#include "engine/ui/RichText.h"
#include "app/ui/ScreenClass.h"
#include "app/ui/SheetDragRule.h"
#include "app/ui/StartupPopups.h"
#include "app/ui/WindowTable.h"
#include "engine/core/Log.h"

// insert() reports false for a value already in the set, so a duplicate key or asset fails with
// its name printed.
TEST(WindowTable, EveryKeyIsUniqueAndHasAnAsset) {
    const auto& t = WindowTable::standard();
    std::set<std::string> keys, assets;
    for (const auto& e : t.rows()) {
        EXPECT_TRUE(keys.insert(e.key).second) << e.key;
        EXPECT_TRUE(assets.insert(e.asset).second) << e.asset;
    }
    // The counts are exact: adding or removing a window means changing the number for its kind
    // here.
    EXPECT_EQ(t.keysOf(WindowKind::Full).size(), 9u);
    EXPECT_EQ(t.keysOf(WindowKind::Half).size(), 22u);  // with the download dialog kept by its module
    EXPECT_EQ(t.keysOf(WindowKind::Right).size(), 6u);
    EXPECT_EQ(t.keysOf(WindowKind::Activity).size(), 7u);
    // The popup queue test below uses "deco" as its unknown key and relies on it staying out of
    // the table.
    EXPECT_FALSE(t.has("deco"));
}

// Opening a popup takes two steps: requestDrain() reserves the turn and takeNext() picks the key.
// popupClosed() must follow before another drain is granted.
TEST(PopupQueue, ShowsOneAtATimeAndSkipsUnknownKeys) {
    PopupQueue q;
    auto known = [](const std::string& k) { return WindowTable::standard().has(k); };
    q.add("news");
    q.add("deco");
    q.add("check");
    engine::Log::Capture cap;
    ASSERT_TRUE(q.requestDrain());
    EXPECT_FALSE(q.requestDrain()) << "a second drain while one is scheduled";
    EXPECT_EQ(q.takeNext(known), "news");
    EXPECT_FALSE(q.requestDrain()) << "nothing else opens while news shows";
    // True means that keys are still waiting. At this point they are "deco" and "check", and
    // neither has been looked up yet.
    EXPECT_TRUE(q.popupClosed());
    ASSERT_TRUE(q.requestDrain());
    // The unknown "deco" is dropped with a log line and the same call goes on to "check", so one
    // bad key does not hold up the queue.
    EXPECT_EQ(q.takeNext(known), "check");
    EXPECT_TRUE(cap.contains("deco"));
    EXPECT_FALSE(q.popupClosed()) << "queue is empty";
    EXPECT_EQ(q.state(), PopupQueue::State::Idle);
    EXPECT_FALSE(q.popupClosed()) << "a close with no popup showing is ignored";
}

TEST(PopupQueue, OnlyUnknownKeysEndTheDrain) {
    PopupQueue q;
    q.add("deco");
    // Granted although the key is unknown, because keys are looked up in takeNext() and not when
    // they are added or a drain is requested.
    ASSERT_TRUE(q.requestDrain());
    // An empty string means nothing was left to show. The drain has then ended by itself, with no
    // popupClosed() needed, and the queue is empty, so another request is refused.
    EXPECT_EQ(q.takeNext([](const std::string&) { return false; }), "");
    EXPECT_FALSE(q.draining());
    EXPECT_FALSE(q.requestDrain());
}

TEST(PopupQueue, PostSessionKinds) {
    PopupQueue q;
    q.add("news");
    EXPECT_FALSE(q.hasPostSessionKind());
    // "rate" stands behind "news", so the check has to look through the whole queue and not just
    // at its front.
    q.add("rate");
    EXPECT_TRUE(q.hasPostSessionKind());
}

TEST(PostSessionGate, Conditions) {
    using F = PostSessionGate::Facts;
    struct Case {
        const char* name;
        F facts;
        bool shows;
    };
    // The starting facts let the gate open: version and orchard match their current values and the
    // other fields keep their defaults. Each case then changes what it names, so a failure points
    // to that condition.
    auto base = [] {
        F f;
        f.version = f.currentVersion = 4;
        f.orchardId = f.currentOrchardId = 2;
        return f;
    };
    auto with = [&](auto change) {
        F f = base();
        change(f);
        return f;
    };
    // An ended course lifts two obstacles, blocked input and the course itself being active. It
    // does not lift an open half, activity or full window, and a course still running lifts
    // nothing.
    const Case cases[] = {
        {"nothing open", base(), true},
        {"hub inactive", with([](F& f) { f.hubActive = false; }), false},
        {"no focus", with([](F& f) { f.appFocused = false; }), false},
        {"older version", with([](F& f) { f.version = 3; }), false},
        {"other orchard", with([](F& f) { f.currentOrchardId = 5; }), false},
        {"blocked", with([](F& f) { f.inputBlocked = true; }), false},
        {"blocked, ended course alone", with([](F& f) {
             f.inputBlocked = f.courseActive = f.courseEnded = true;
         }), true},
        {"blocked, course alone but running", with([](F& f) { f.inputBlocked = f.courseActive = true; }), false},
        {"half open", with([](F& f) { f.halfOrActivityOpen = true; }), false},
        {"half open over ended course", with([](F& f) {
             f.halfOrActivityOpen = f.courseActive = f.courseEnded = true;
         }), false},
        {"right panel", with([](F& f) { f.rightPanelOpen = true; }), false},
        {"full window", with([](F& f) { f.fullWindowCount = 1; }), false},
        {"full window over ended course", with([](F& f) {
             f.fullWindowCount = 1;
             f.courseActive = f.courseEnded = true;
         }), false},
        {"popup queued", with([](F& f) { f.popupQueued = true; }), false},
        {"course running", with([](F& f) { f.courseActive = true; }), false},
        {"course ended", with([](F& f) { f.courseActive = f.courseEnded = true; }), true},
    };
    for (const auto& c : cases) EXPECT_EQ(PostSessionGate::canShow(c.facts), c.shows) << c.name;
}

// The count goes 1, 2, 1, 0, 0, 1 over the six calls. onChange fires just when it leaves or
// reaches zero, which gives three changes.
TEST(InputBlocker, OverlappingTransitionsKeepInputBlocked) {
    InputBlocker b;
    std::vector<bool> changes;
    b.onChange = [&](bool on) { changes.push_back(on); };
    b.block();  // a window slides in
    b.block();  // a half is asked for meanwhile
    b.unblock();
    EXPECT_TRUE(b.isBlocked()) << "the first end must not free the second transition";
    b.unblock();
    EXPECT_FALSE(b.isBlocked());
    b.unblock();  // a stray release
    // The count must stop at zero. If the stray release took it to -1, the next block() would
    // bring it to 0 and leave input open.
    EXPECT_EQ(b.count(), 0);
    b.block();
    EXPECT_TRUE(b.isBlocked());
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true}));
}

// The state object does no drawing. Its return value tells the caller which animation to run, and
// None means leave the screen alone.
TEST(BusyOverlayState, ShowErrorAndCloseStates) {
    using A = BusyOverlayState::Action;
    using S = BusyOverlayState::State;
    BusyOverlayState o;
    EXPECT_EQ(o.close(), A::None) << "closing a hidden overlay";
    EXPECT_EQ(o.show(), A::FadeIn);
    EXPECT_EQ(o.show(), A::None) << "already up";
    EXPECT_EQ(o.showError(), A::SwapToError);
    EXPECT_EQ(o.state(), S::Error);
    EXPECT_EQ(o.close(), A::FadeOut);
    EXPECT_EQ(o.show(), A::ShowAgain) << "a show during the fade shows again";
    // The end of a fade can still be reported after a show has overtaken it. Acting on that report
    // would hide an overlay that is wanted again, so it counts only while the fade is still in
    // force.
    EXPECT_EQ(o.fadeOutDone(), A::None) << "the cancelled fade's end must not hide it";
    EXPECT_TRUE(o.visible());
    EXPECT_EQ(o.close(), A::FadeOut);
    EXPECT_EQ(o.fadeOutDone(), A::Deactivate);
    EXPECT_EQ(o.showError(), A::ShowError) << "an error while hidden still shows";
}

TEST(ScreenClasses, ClassesAndLayouts) {
    struct Case {
        int w, h;
        ScreenClass cls;
        float refW, refH, larger;
    };
    // The class comes from the longer side divided by the shorter: below 1.55 is Tablet, from 1.55
    // up to but not including 2.0 is Tall, and 2.0 and above is Wide. For example, 1920 / 1080 is
    // 1.78, so Tall. Wide landscape is not its portrait layout turned round: its width is 3045,
    // not 2436.
    const Case cases[] = {
        {1080, 1920, ScreenClass::Tall, 1827, 2436, 2436},   // 16:9 phone
        {1125, 2436, ScreenClass::Wide, 1125, 2436, 2436},   // 19.5:9 phone
        {1536, 2048, ScreenClass::Tablet, 1827, 2436, 2436}, // 4:3 tablet
        {1000, 1550, ScreenClass::Tall, 1827, 2436, 2436},   // exactly 1.55
        {1000, 2000, ScreenClass::Wide, 1125, 2436, 2436},   // exactly 2.0
        {2436, 1125, ScreenClass::Wide, 3045, 1125, 3045},   // wide landscape
        {2048, 1536, ScreenClass::Tablet, 2436, 1827, 2436}, // tablet landscape
    };
    for (const auto& c : cases) {
        auto l = ScreenClasses::layoutFor(c.w, c.h, false);
        EXPECT_EQ(l.screenClass, c.cls) << c.w << "x" << c.h;
        EXPECT_EQ(l.referenceResolution.x, c.refW) << c.w << "x" << c.h;
        EXPECT_EQ(l.referenceResolution.y, c.refH) << c.w << "x" << c.h;
        EXPECT_EQ(l.largerSize, c.larger) << c.w << "x" << c.h;
        // Scaling follows the height (1) in portrait and the width (0) in landscape, so the longer
        // side decides in both.
        EXPECT_EQ(l.matchWidthOrHeight, c.w < c.h ? 1.0f : 0.0f);
    }
    EXPECT_EQ(ScreenClasses::layoutFor(1125, 2436, false).topDistance, 140);
    // Same screen as the line before; the flag alone brings the top distance down from 140 to 60.
    EXPECT_EQ(ScreenClasses::layoutFor(1125, 2436, true).topDistance, 60);
    EXPECT_EQ(ScreenClasses::layoutFor(1125, 2436, true).downDistance, 30);
    EXPECT_EQ(ScreenClasses::classify(0, 0), ScreenClass::Tablet) << "a zero-sized window does not divide by zero";
}

TEST(StartupPopups, NewsRewardsAndCheckIn) {
    const engine::DateTime today{2026, 3, 10};
    struct Case {
        const char* name;
        StartupPopups::Inputs in;
        std::vector<std::string> keys;
        bool clears;
    };
    // Builds the inputs with today fixed at 10 March 2026; the arguments are language, news number
    // seen, reclaim date and login reward date.
    auto in = [&](std::string lang, int news, std::string reclaim, std::string login, bool checkNews = true) {
        return StartupPopups::Inputs{checkNews, lang, news, reclaim, login, today};
    };
    // News needs a Chinese language, a seen number of 0 and the news check switched on. A login
    // date of today or yesterday queues "check". An older, future or unreadable one queues nothing
    // and asks for the stored date to be cleared, while an empty one does neither.
    const Case cases[] = {
        {"news in zh-TW", in("zh-TW", 0, "", ""), {"news"}, false},
        {"no news in ja", in("ja", 0, "", ""), {}, false},
        {"no news in ko", in("ko", 0, "", ""), {}, false},
        {"news already seen", in("zh", 229, "", ""), {}, false},
        {"warm reload skips news", in("zh", 0, "", "", false), {}, false},
        {"all three in order", in("zh", 0, "2026/03/09", "2026/03/10"), {"news", "reclaim", "check"}, false},
        {"yesterday's check-in", in("ja", 0, "", "2026/03/09"), {"check"}, false},
        {"three days ago", in("ja", 0, "", "2026/03/07"), {}, true},
        {"future date", in("ja", 0, "", "2026/03/12"), {}, true},
        {"unreadable date", in("ja", 0, "", "yesterday"), {}, true},
        {"impossible date", in("ja", 0, "", "2026/02/30"), {}, true},
        {"across a month", in("ja", 0, "", "2026/2/28"), {}, true},
    };
    for (const auto& c : cases) {
        auto r = StartupPopups::decide(c.in);
        EXPECT_EQ(r.keys, c.keys) << c.name;
        EXPECT_EQ(r.clearLoginRewardDate, c.clears) << c.name;
    }
    auto r = StartupPopups::decide(in("ja", 0, "", "2026/3/1"));
    EXPECT_TRUE(r.clearLoginRewardDate);
    // Built directly because the helper fixes today's date. 28 February to 1 March 2026 is one
    // day, so the distance has to be counted on the calendar and not from the day numbers.
    r = StartupPopups::decide(StartupPopups::Inputs{true, "ja", 0, "", "2026/02/28", engine::DateTime{2026, 3, 1}});
    EXPECT_EQ(r.keys, std::vector<std::string>{"check"}) << "yesterday across a month end";
}

// Down is negative. Upward drags are held at 0, and a release at exactly -200 stays open; it has
// to go past that to close.
TEST(SheetDragRule, FollowsDownOnlyAndClosesPastTheThreshold) {
    EXPECT_EQ(SheetDragRule::sheetY(50), 0) << "dragging up leaves it at rest";
    EXPECT_EQ(SheetDragRule::sheetY(-120), -120);
    EXPECT_FALSE(SheetDragRule::closesAtEnd(-200));
    EXPECT_TRUE(SheetDragRule::closesAtEnd(-201));
}

TEST(RichTextEscape, NoTagCanBeAdded) {
    using engine::ui::RichText;
    // Text without markup must come through unchanged.
    EXPECT_EQ(RichText::escape("a@b.com"), "a@b.com");
    const std::string e = RichText::escape("x</color><size=200>y");
    EXPECT_EQ(e.find('<'), std::string::npos);
    // Shown exactly as typed, with no tag or link of its own.
    const RichText parsed = RichText::parse(e);
    // Parsing has to give back the typed text, so escaping may change how "<" is stored but not
    // what the reader sees.
    EXPECT_EQ(parsed.plainText(), "x</color><size=200>y");
    EXPECT_TRUE(parsed.links.empty());
}
