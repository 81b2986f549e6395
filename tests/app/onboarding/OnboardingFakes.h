/*
 * Stands in for the services that the onboarding road calls, so a test can drive it without real
 * storage, sound, orchard loading or cloud login. One shared fake is installed as the hooks and
 * handed to each service stub, so saved values land in one list and calls from different services
 * in another, both in the order they happened. Login is the step that waits: the cloud stub
 * records the request and parks its callback, which the test invokes with the result it wants.
 */
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/cloud/CloudService.h"
#include "app/core/StoreService.h"
#include "app/onboarding/OnboardingHooks.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubFacade.h"
#include "engine/core/Engine.h"

namespace onboarding_test {

// Records what the road asks of the app, through its own hooks and the
// facades below; logins complete when the test says.
class FakeOnboardingHooks : public OnboardingHooks {
public:
    engine::SystemLanguage system = engine::SystemLanguage::English;
    // Append-only, so a key saved twice stays in twice; clear it between cases that look for an
    // absent key.
    std::vector<std::pair<std::string, std::string>> saved;
    std::vector<std::string> calls;
    bool logged = false;
    // Either login call overwrites this, so it belongs to the latest request. It is not reset
    // after use, which lets a test complete the same login twice.
    CloudService::LoginDone pendingLogin;

    engine::SystemLanguage systemLanguage() const override { return system; }
    bool loggedIn() const override { return logged; }
    bool openUrl(const std::string& url) override {
        calls.push_back("open " + url);
        return true;
    }
    void surveyAnswered() override { calls.push_back("survey answered"); }
    void roadClosed(int id) override { calls.push_back("closed " + std::to_string(id)); }

    // The last value saved under `key`, or "" when none.
    std::string value(const std::string& key) const {
        // The loop runs to the end instead of stopping at the first match, so a later save of the
        // key wins.
        std::string v;
        for (const auto& [k, s] : saved)
            if (k == key) v = s;
        return v;
    }
    // Tells a key saved with an empty text from one never saved, which value() cannot.
    bool has(const std::string& key) const {
        for (const auto& [k, s] : saved)
            if (k == key) return true;
        return false;
    }
    int count(const std::string& call) const {
        int n = 0;
        // Whole-text match: "login social" does not count "login social 0".
        for (const auto& c : calls) n += c == call;
        return n;
    }
};

using Fake = std::shared_ptr<FakeOnboardingHooks>;

// Each stub holds its own shared pointer, so the record outlives the engine's services and the
// test in whichever order they go.
struct RoadStore : StoreService {
    Fake r;
    explicit RoadStore(Fake f) : r(std::move(f)) {}
    void saveUserValue(const std::string& key, const std::string& value) override { r->saved.emplace_back(key, value); }
};
struct RoadSound : SoundService {
    Fake r;
    explicit RoadSound(Fake f) : r(std::move(f)) {}
    void playEffect(const std::string& name, float, float) override { r->calls.push_back("effect " + name); }
    void startMusic(int id) override { r->calls.push_back("music " + std::to_string(id)); }
};
struct RoadOrchard : OrchardService {
    Fake r;
    explicit RoadOrchard(Fake f) : r(std::move(f)) {}
    void setTouchCamera(bool on, bool) override { r->calls.push_back(on ? "camera on" : "camera off"); }
    void loadPets(int id) override { r->calls.push_back("pets " + std::to_string(id)); }
    void loadPlots(int id) override { r->calls.push_back("plots " + std::to_string(id)); }
};
// The real hub, but for the reload after a restored account and the board.
struct RoadHub : HubFacade {
    Fake r;
    explicit RoadHub(Fake f) : r(std::move(f)) {}
    void reloadAfterRestore(bool) override { r->calls.push_back("reload"); }
    engine::Node* orchardBoard() const override { return nullptr; }
};
struct RoadCloud : CloudService {
    Fake r;
    explicit RoadCloud(Fake f) : r(std::move(f)) {}
    void beginEmailLogin(LoginDone done) override {
        r->calls.push_back("login email");
        r->pendingLogin = std::move(done);
    }
    void beginSocialLogin(int type, LoginDone done) override {
        r->calls.push_back("login social " + std::to_string(type));
        r->pendingLogin = std::move(done);
    }
};

// The road's neighbours, all answered by `f`, and its own hooks.
inline void provideRoad(engine::Engine& e, const Fake& f) {
    // The hooks are installed outside the engine, so dropping the engine does not undo this; a
    // fixture installs nullptr in its teardown.
    OnboardingHooks::install(f);
    e.provide<StoreService>(std::make_unique<RoadStore>(f));
    e.provide<SoundService>(std::make_unique<RoadSound>(f));
    e.provide<OrchardService>(std::make_unique<RoadOrchard>(f));
    // Registered under HubService although the stub derives from HubFacade: what it does not
    // override runs the real hub code.
    e.provide<HubService>(std::make_unique<RoadHub>(f));
    e.provide<CloudService>(std::make_unique<RoadCloud>(f));
}

}  // namespace onboarding_test
