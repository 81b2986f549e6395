/*
 * Holds the rules of each message kind and the shared test that applies them. A subclass supplies
 * its numbers and, last of all, a condition on the learner's facts; CheckShow passes the numbers
 * to the storage's limit checks. A maximum that a kind does not override stays 0, which the
 * storage reads as no limit. The kinds hold no state of their own, so one instance can be tested
 * again after every session.
 */
#include "app/messages/PostSessionMessageKinds.h"

#include "app/messages/PostSessionMessageStorage.h"

namespace {
using T = PostSessionMessageType;

// The comparison is exact: "ja" matches, a longer code such as "ja-JP" does not.
bool japaneseOrKorean(PostSessionFacts& f) {
    const std::string l = f.languageCode();
    return l == "ja" || l == "ko";
}

class FruitPSM final : public PostSessionMessageBase {
public:
    T Type() const override { return T::fruit; }
    int CooldownDays() const override { return 10; }
    // Needs a third check-in day: 2 fails, 3 passes.
    bool Check(PostSessionFacts& f) const override { return f.totalCheckinDays() > 2; }
};

class WordAmountPSM final : public PostSessionMessageBase {
public:
    T Type() const override { return T::wordAmount; }
    int CooldownDays() const override { return 9; }
    bool Check(PostSessionFacts& f) const override { return f.wordAmountGrowth() > kWordAmountGrowthMin; }
};

class SwishlyAppPSM final : public PostSessionMessageBase {
public:
    T Type() const override { return T::swishlyapp; }
    int CooldownDays() const override { return 10; }
    int CloseAmountMax() const override { return 5; }
    bool Check(PostSessionFacts& f) const override { return !japaneseOrKorean(f) && f.totalCheckinDays() > 2; }
};

// Two closes or one confirm end this kind: the close limit of 1 still passes at a count of 1 and
// fails at 2, while the confirm limit already fails at 1.
class RatePSM final : public PostSessionMessageBase {
public:
    T Type() const override { return T::rate; }
    int CooldownDays() const override { return 3; }
    int CloseAmountMax() const override { return 1; }
    int ConfirmAmountMax() const override { return 1; }
    std::string Page() const override { return "rate"; }
    bool Check(PostSessionFacts& f) const override { return f.totalCheckinDays() > 2 && f.lastSessionFlawless(); }
};

class LoginPSM final : public PostSessionMessageBase {
public:
    T Type() const override { return T::login; }
    int CooldownDays() const override { return 8; }
    // Passes at a count of 3 and fails at 4, so the reminder can be shown four times in all.
    int ShowedAmountMax() const override { return 3; }
    std::string Page() const override { return "info_loginreminder"; }
    bool Check(PostSessionFacts& f) const override { return !f.loggedIn() && f.loginReminderDate() < kLoginReminderNever; }
};

class Teacher_1PSM final : public PostSessionMessageBase {
public:
    T Type() const override { return T::teacher_1; }
    int CooldownDays() const override { return 8; }
    int CloseAmountMax() const override { return 3; }
    bool Check(PostSessionFacts& f) const override {
        return !japaneseOrKorean(f) && f.surveyRole() == 1 && f.totalCheckinDays() >= 4;
    }
};

class EvergreenPSM final : public PostSessionMessageBase {
public:
    T Type() const override { return T::evergreen; }
    int CooldownDays() const override { return 12; }
    // 10 plots give 100 and fail; 11 give 110 and pass.
    bool Check(PostSessionFacts& f) const override { return f.evergreenPlots() * 10 > 100; }
};
}  // namespace

bool PostSessionMessageBase::CheckShow(const PostSessionMessageStorage& storage, int64_t now, PostSessionFacts& facts,
                                       std::string& page) const {
    page = Page();
    const T type = Type();
    // The chain stops at the first failed limit, so the facts are asked only for a kind whose
    // limits all pass.
    return storage.CheckCooldown(type, CooldownDays(), now) && storage.CheckCloseAmount(type, CloseAmountMax()) &&
           storage.CheckConfirmAmount(type, ConfirmAmountMax()) && storage.CheckShowedAmount(type, ShowedAmountMax()) &&
           Check(facts);
}

// A kind left out of this list is not offered. The order gives no priority, since the gate draws
// at random among the due ones.
std::vector<std::unique_ptr<PostSessionMessageBase>> PostSessionMessageBase::All() {
    std::vector<std::unique_ptr<PostSessionMessageBase>> all;
    all.push_back(std::make_unique<FruitPSM>());
    all.push_back(std::make_unique<WordAmountPSM>());
    all.push_back(std::make_unique<SwishlyAppPSM>());
    all.push_back(std::make_unique<RatePSM>());
    all.push_back(std::make_unique<LoginPSM>());
    all.push_back(std::make_unique<Teacher_1PSM>());
    all.push_back(std::make_unique<EvergreenPSM>());
    return all;
}
