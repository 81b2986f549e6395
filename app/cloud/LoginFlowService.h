#pragma once
#include <functional>
#include <string>

#include "app/cloud/CloudService.h"
#include "app/core/RunState.h"

class LoginDialog;

// Runs every login once the learner has proved the address (by a mailed code
// or a social account): asks the cloud whether the account exists, has the
// learner confirm before the account's data replaces the local data, sends
// the login with the full local data, then keeps the local data (new account)
// or restores the account's copy (existing account). Main thread only.
class LoginFlowService {
public:
    using Completion = std::function<void(LoginCompletionResult)>;
    static constexpr const char* kTag = "Login";
    static constexpr int kLoginTypeEmail = 0;
    static constexpr int kLoginTypeGoogle = 1;
    static constexpr int kLoginTypeApple = 2;

    // The login under way belongs to the run: its completion, and whether the
    // overwrite confirmation is skipped (the first-run road's logins).
    static Completion& pendingLoginCompleted() { return runState<Session>().pendingLoginCompleted; }
    static bool& SkipOverwriteConfirmation() { return runState<Session>().skipOverwriteConfirmation; }

    static void BeginEmailLogin(Completion onLoginCompleted, bool skipOverwriteConfirmation);
    // The SDK numbering: 0 Google, 2 Apple.
    static void BeginSocialLogin(int sdkLoginType, Completion onLoginCompleted, bool skipOverwriteConfirmation);
    static void ProcessLogin(LoginDialog* dialog);
    static void SendTotalLoginData(bool isNewUser, LoginDialog* dialog);
    static void SendUserLoginList(std::function<void(bool)> done);
    static void CancelPendingLogin();
    static void NotifyLoginCompleted(LoginCompletionResult result);
    // Declining a confirmation page: the pending login ends, a social account is
    // signed out, the dialog closes; local data and login status stay.
    static void DeclineOverwrite(LoginDialog* dialog);
    // A dialog going away: replies still arriving no longer reach it.
    static void DialogGone(LoginDialog* dialog);

    static bool IsChineseInterface();

private:
    struct Session : engine::Service {
        Completion pendingLoginCompleted;
        bool skipOverwriteConfirmation = false;
    };
};
