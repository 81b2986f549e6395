#pragma once
#include <optional>

#include "app/messages/PostSessionMessageKinds.h"

// The kinds' conditions as the store, the global state and the session just
// ended answer them. Each fact is read when a kind first asks for it, so a
// gate whose kinds are all cooling down runs no query.
class PostSessionStoreFacts final : public PostSessionFacts {
public:
    int totalCheckinDays() override;
    int wordAmountGrowth() override;
    std::string languageCode() override;
    bool lastSessionFlawless() override;
    bool loggedIn() override;
    int loginReminderDate() override;
    int surveyRole() override;
    int evergreenPlots() override;

private:
    std::optional<int> checkinDays_, growth_, evergreen_;
};
