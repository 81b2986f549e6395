#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

// Delivers the learner survey's two answers: once to the spreadsheet web app
// as a record keyed by the install id, and once more with the account's
// e-mail after a login, which then tags that e-mail in the mailing list by
// the answers. The orchard's 5 s tick runs the check right after the
// real-time upload. One record is on its way at a time; a failed one is
// tried again at a later tick, never twice at once. Main thread only.
class SurveyUpload {
public:
    static constexpr const char* kTag = "Survey";
    static constexpr int kStageNone = 99;

    // What a tick does, from the flags and the moment's conditions.
    enum class Step { Nothing, SendForInstall, SendWithEmail };
    struct Conditions {
        bool answered = false;  // the role question was answered
        bool online = true;     // the device reports some network
        bool halfWindowOpen = false;
        bool loggedIn = false;
        bool sentForInstall = false;
        bool sentWithEmail = false;
    };
    static Step NextStep(const Conditions& c);

    // The tick's survey check.
    static void CheckSendDataSurvey();
    // Sends one survey record; `done` gets whether the sheet stored it. While
    // one is on its way this returns at once and `done` is not called.
    static void SendUserDataSurvey(std::function<void(bool)> done);
    // Tags the login e-mail from the answers.
    static void SendSurveyTags(std::function<void(bool)> done);
    // Adds (or removes) tag ids of an address; nothing is sent for a
    // Japanese or Korean interface, an empty address or no ids.
    static void UpdateTagForEmail(const std::string& email, const std::vector<int>& tagIds, bool add,
                                  std::function<void(bool)> done);
    static void UpdateTagForEmail(const std::string& email, int tagId, bool add, std::function<void(bool)> done) {
        UpdateTagForEmail(email, std::vector<int>{tagId}, add, std::move(done));
    }
    static void BulkRemoveTagsByEmail(const std::string& email, const std::vector<int>& tagIds,
                                      std::function<void(bool)> done);

    // The survey record (kind "40") as it is sent.
    static std::string SurveyRecord();
    // A stored answer code as the record writes it: its Traditional Chinese
    // text, "" for the "none" answer, "none" for a code that is no answer.
    static std::string AnswerText(int code);
    static bool Sending();

private:
    // The record on its way belongs to the engine's run.
    struct RunState : engine::Service {
        bool sending = false;
    };
    static RunState* state();
};
