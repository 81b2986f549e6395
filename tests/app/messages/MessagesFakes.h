#pragma once
#include <string>
#include <vector>

#include "app/messages/PostSessionMessageKinds.h"
#include "engine/native/UrlOpener.h"

namespace messages_test {

// The learner as a kind's condition sees it; by default three check-in days,
// zh-TW, a flawless session, logged out, the survey unanswered.
struct Facts : PostSessionFacts {
    int checkinDays = 3;
    int growth = 0;
    std::string language = "zh-TW";
    bool flawless = true;
    bool isLoggedIn = false;
    int reminderDate = 20260317;
    int role = -1;
    int evergreen = 0;
    int evergreenAsks = 0;

    int totalCheckinDays() override { return checkinDays; }
    int wordAmountGrowth() override { return growth; }
    std::string languageCode() override { return language; }
    bool lastSessionFlawless() override { return flawless; }
    bool loggedIn() override { return isLoggedIn; }
    int loginReminderDate() override { return reminderDate; }
    int surveyRole() override { return role; }
    int evergreenPlots() override {
        ++evergreenAsks;
        return evergreen;
    }
};

// The browser: every address handed to it, opened.
struct RecordingOpener : engine::UrlOpener {
    std::vector<std::string> opened;
    bool open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace messages_test
