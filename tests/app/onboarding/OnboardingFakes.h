#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/onboarding/OnboardingHooks.h"

namespace onboarding_test {

// Records what the road asks of the app; logins complete when the test says.
class FakeOnboardingHooks : public OnboardingHooks {
public:
    engine::SystemLanguage system = engine::SystemLanguage::English;
    std::vector<std::pair<std::string, std::string>> saved;
    std::vector<std::string> calls;
    bool logged = false;
    CloudService::LoginDone pendingLogin;

    engine::SystemLanguage systemLanguage() const override { return system; }
    void saveUserValue(const std::string& key, const std::string& value) override { saved.emplace_back(key, value); }
    void playEffect(const std::string& name, float) override { calls.push_back("effect " + name); }
    void startMusic(int id) override { calls.push_back("music " + std::to_string(id)); }
    void setTouchCamera(bool on) override { calls.push_back(on ? "camera on" : "camera off"); }
    void initializePets(int id) override { calls.push_back("pets " + std::to_string(id)); }
    void initializePlots(int id) override { calls.push_back("plots " + std::to_string(id)); }
    void reloadRestoredAccount() override { calls.push_back("reload"); }
    engine::Node* orchardBoard() const override { return nullptr; }
    bool loggedIn() const override { return logged; }
    void beginEmailLogin(CloudService::LoginDone done) override {
        calls.push_back("login email");
        pendingLogin = std::move(done);
    }
    void beginSocialLogin(int type, CloudService::LoginDone done) override {
        calls.push_back("login social " + std::to_string(type));
        pendingLogin = std::move(done);
    }
    bool openUrl(const std::string& url) override {
        calls.push_back("open " + url);
        return true;
    }
    void surveyAnswered() override { calls.push_back("survey answered"); }
    void roadClosed(int id) override { calls.push_back("closed " + std::to_string(id)); }

    // The last value saved under `key`, or "" when none.
    std::string value(const std::string& key) const {
        std::string v;
        for (const auto& [k, s] : saved)
            if (k == key) v = s;
        return v;
    }
    bool has(const std::string& key) const {
        for (const auto& [k, s] : saved)
            if (k == key) return true;
        return false;
    }
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

}  // namespace onboarding_test
