#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/messages/PostSessionMessageType.h"

class PostSessionMessageStorage;

// What the kinds' own conditions read of the learner. The store's answers
// are PostSessionStoreFacts; a test hands in its own.
class PostSessionFacts {
public:
    virtual ~PostSessionFacts() = default;
    // Days with a finished session.
    virtual int totalCheckinDays() = 0;
    // The vocabulary estimate now less its earliest recorded value.
    virtual int wordAmountGrowth() = 0;
    // The interface language ("zh-TW", "zh", "ja", "ko").
    virtual std::string languageCode() = 0;
    // Every word of the session just ended was answered right; false without one.
    virtual bool lastSessionFlawless() = 0;
    virtual bool loggedIn() = 0;
    // The login reminder's day id: 22221212 once the learner asked never to be reminded.
    virtual int loginReminderDate() = 0;
    // The role answered in the learner survey (1 teacher, -1 unanswered).
    virtual int surveyRole() = 0;
    // Evergreen plots of the level orchards.
    virtual int evergreenPlots() = 0;
};

// One kind of post-session message: its limits, the window that shows it and
// its own condition. The limits are tested first, the condition last.
class PostSessionMessageBase {
public:
    virtual ~PostSessionMessageBase() = default;
    virtual PostSessionMessageType Type() const = 0;
    virtual int CooldownDays() const { return 0; }
    virtual int CloseAmountMax() const { return 0; }
    virtual int ConfirmAmountMax() const { return 0; }
    virtual int ShowedAmountMax() const { return 0; }
    virtual std::string Page() const { return "postsessionmessage"; }
    virtual bool Check(PostSessionFacts&) const { return true; }
    virtual void OnShow() {}

    // Cool-down, close, confirm and show limits, then the condition; `page`
    // is the kind's window key either way.
    bool CheckShow(const PostSessionMessageStorage& storage, int64_t now, PostSessionFacts& facts, std::string& page) const;

    // One of each kind, in the order the gate offers them.
    static std::vector<std::unique_ptr<PostSessionMessageBase>> All();
};

// The vocabulary-growth message needs more than this many new words.
inline constexpr int kWordAmountGrowthMin = 100;
// The login reminder's "never again" day.
inline constexpr int kLoginReminderNever = 22221212;
