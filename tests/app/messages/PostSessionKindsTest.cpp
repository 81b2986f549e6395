// Each kind's own condition, and its limits, as the gate applies them.
#include <gtest/gtest.h>

#include "app/messages/PostSessionMessageKinds.h"
#include "app/messages/PostSessionMessageStorage.h"
#include "tests/app/messages/MessagesFakes.h"

namespace {
using T = PostSessionMessageType;
using messages_test::Facts;

// Asks one kind directly, without the gate's random pick or daily limit. The default rows are
// empty, so nothing is booked and only the kind's condition decides. The default time, read as
// Unix seconds, is 09:00 UTC on 17 March 2026, the same day that is given to Load.
bool due(T type, Facts f, const PostSessionMessageStorage::Rows& rows = {}, int64_t now = 1773738000) {
    PostSessionMessageStorage s;
    s.Load(rows, "20260317");
    for (const auto& k : PostSessionMessageBase::All()) {
        if (k->Type() != type) continue;
        std::string page;
        return k->CheckShow(s, now, f, page);
    }
    // An unlisted type must fail loudly: the plain false below would satisfy every row that
    // expects "not due".
    ADD_FAILURE() << "no kind " << PostSessionMessageTypes::name(type);
    return false;
}

TEST(PostSessionKinds, OrderPagesAndLimits) {
    const auto all = PostSessionMessageBase::All();
    // Each string reads name, page, cool-down in days, then the close/confirm/show maximums. "rate
    // rate 3 1/1/0" is a three-day cool-down, a maximum of one close and one confirm, and 0 for no
    // limit on shows. Comparing whole vectors also pins the order of All().
    std::vector<std::string> got;
    for (const auto& k : all)
        got.push_back(PostSessionMessageTypes::name(k->Type()) + " " + k->Page() + " " + std::to_string(k->CooldownDays()) + " " +
                      std::to_string(k->CloseAmountMax()) + "/" + std::to_string(k->ConfirmAmountMax()) + "/" +
                      std::to_string(k->ShowedAmountMax()));
    EXPECT_EQ(got, (std::vector<std::string>{"fruit postsessionmessage 10 0/0/0", "wordAmount postsessionmessage 9 0/0/0",
                                             "swishlyapp postsessionmessage 10 5/0/0", "rate rate 3 1/1/0",
                                             "login info_loginreminder 8 0/0/3", "teacher_1 postsessionmessage 8 3/0/0",
                                             "evergreen postsessionmessage 12 0/0/0"}));
}

TEST(PostSessionKinds, ConditionsAsATable) {
    Facts base;  // three check-in days, zh-TW, a flawless session, logged out, survey unanswered
    struct Case {
        const char* what;
        T type;
        Facts facts;
        bool due;
    };
    // Works on a copy of base, so a row differs from it only in the fields its lambda sets and no
    // row affects the next.
    auto with = [&](auto change) {
        Facts f = base;
        change(f);
        return f;
    };
    // Rows come in pairs on both sides of a threshold: 3 check-in days pass where 2 fail, growth
    // must exceed 100, evergreen plots must exceed 10. The teacher kind needs 4 days, so its
    // failing row simply keeps the 3 from base. For the login reminder only kLoginReminderNever
    // holds it back; the other dates, even one far ahead, do not.
    const Case cases[] = {
        {"fruit with 3 check-in days", T::fruit, base, true},
        {"fruit with 2", T::fruit, with([](Facts& f) { f.checkinDays = 2; }), false},
        {"other app with 3", T::swishlyapp, base, true},
        {"other app with 2", T::swishlyapp, with([](Facts& f) { f.checkinDays = 2; }), false},
        {"other app in Japanese", T::swishlyapp, with([](Facts& f) { f.language = "ja"; }), false},
        {"other app in Korean", T::swishlyapp, with([](Facts& f) { f.language = "ko"; }), false},
        {"other app in Simplified Chinese", T::swishlyapp, with([](Facts& f) { f.language = "zh"; }), true},
        {"rating after a flawless session", T::rate, base, true},
        {"rating with 2 check-in days", T::rate, with([](Facts& f) { f.checkinDays = 2; }), false},
        {"rating after a wrong or unsure answer", T::rate, with([](Facts& f) { f.flawless = false; }), false},
        {"rating in Japanese", T::rate, with([](Facts& f) { f.language = "ja"; }), true},
        {"word growth of 101", T::wordAmount, with([](Facts& f) { f.growth = 101; }), true},
        {"word growth of 100", T::wordAmount, with([](Facts& f) { f.growth = 100; }), false},
        {"login reminder, logged out", T::login, base, true},
        {"login reminder, logged in", T::login, with([](Facts& f) { f.isLoggedIn = true; }), false},
        {"login reminder, closed today", T::login, with([](Facts& f) { f.reminderDate = 22221211; }), true},
        {"login reminder, never again", T::login, with([](Facts& f) { f.reminderDate = kLoginReminderNever; }), false},
        {"teacher with 4 days", T::teacher_1, with([](Facts& f) { f.role = 1, f.checkinDays = 4; }), true},
        {"teacher with 3 days", T::teacher_1, with([](Facts& f) { f.role = 1; }), false},
        {"student with 4 days", T::teacher_1, with([](Facts& f) { f.role = 0, f.checkinDays = 4; }), false},
        {"teacher in Korean", T::teacher_1, with([](Facts& f) { f.role = 1, f.checkinDays = 4, f.language = "ko"; }), false},
        {"11 evergreen plots", T::evergreen, with([](Facts& f) { f.evergreen = 11; }), true},
        {"10 evergreen plots", T::evergreen, with([](Facts& f) { f.evergreen = 10; }), false},
    };
    for (const Case& c : cases) EXPECT_EQ(due(c.type, c.facts), c.due) << c.what;
}

TEST(PostSessionKinds, LimitsComeBeforeTheCondition) {
    // The default facts meet the conditions of the login, rating and other-app kinds, so each
    // false for those below comes from the stored counts.
    Facts f;
    f.reminderDate = 20260317;
    const std::string shows = PostSessionMessageStorage::KeyPrefix_ShowedAmount;
    // The show maximum is 3 and the stored count must exceed it to block: 3 still passes, 4 does
    // not, which allows four shows in all.
    EXPECT_TRUE(due(T::login, f, {{shows + "login", "3"}})) << "a fourth show";
    EXPECT_FALSE(due(T::login, f, {{shows + "login", "4"}})) << "never a fifth";
    const std::string confirms = PostSessionMessageStorage::KeyPrefix_ConfirmAmount;
    // Confirms are stricter than shows and closes: with a maximum of 1, a stored 1 already blocks.
    EXPECT_FALSE(due(T::rate, f, {{confirms + "rate", "1"}})) << "rated once, never again";
    const std::string closes = PostSessionMessageStorage::KeyPrefix_CloseAmount;
    // Closes follow the rule for shows: with a maximum of 1 the first close passes and the second
    // blocks. The other app below, with a maximum of 5, passes at 5 and stops at 6.
    EXPECT_TRUE(due(T::rate, f, {{closes + "rate", "1"}})) << "after one close";
    EXPECT_FALSE(due(T::rate, f, {{closes + "rate", "2"}})) << "not after the second";
    EXPECT_TRUE(due(T::swishlyapp, f, {{closes + "swishlyapp", "5"}}));
    EXPECT_FALSE(due(T::swishlyapp, f, {{closes + "swishlyapp", "6"}}));
    // The condition is not even asked while the kind cools down.
    Facts counting;
    const std::string times = PostSessionMessageStorage::KeyPrefix_ShowTime;
    EXPECT_FALSE(due(T::evergreen, counting, {{times + "evergreen", "1773738000"}}));
    EXPECT_EQ(counting.evergreenAsks, 0);
}

}  // namespace
