/*
 * Turns service calls into short text entries in one shared Asked record, so a test can compare a
 * whole vector and check which calls came, how often and in what order. The engine holds the fakes
 * while the test reads the record, hence the shared pointer. Data also flows the other way: the
 * cloud fake reads the social flag, so a test can steer what the page finds. Hub, Orchard and
 * Cloud extend the store fixture's fakes and hand those bases their own hook record.
 */
#pragma once
// The settings screens' neighbours as fakes that record what the screens ask.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/cloud/CloudService.h"
#include "app/core/StoreService.h"
#include "app/messages/MessagesService.h"
#include "app/sound/SoundService.h"
#include "app/store/StoreFixture.h"
#include "app/ui/HubService.h"
#include "engine/native/Share.h"
#include "engine/native/UrlOpener.h"

namespace settings_test {

// Order is kept within one vector only; nothing tells whether a sound entry came before a hub
// entry.
struct Asked {
    std::vector<std::string> effects;  // keys played, "voice:KEY" on the voice channel
    std::vector<std::string> sound;    // "music 1 0.25", "ambience 0 0.25", "start ambience", "load"
    std::vector<std::string> hub;      // "right account", "half backup_upload", "info 7", "download", "close right", "sure 3"
    std::vector<bool> pauses;          // the orchard's upload tick
    std::vector<std::string> cloud;    // "email login", "social 0"
    std::vector<std::string> opened;   // addresses handed to the browser
    std::vector<std::string> shared;   // "subject|text" or "file|path"
    int realtime = 0;
    bool social = true;
    // Counts exact matches, so a key played on the voice channel is left out because of its
    // "voice:" prefix.
    int clicks() const {
        int n = 0;
        for (const auto& e : effects) n += e == "click_2";
        return n;
    }
};
using Record = std::shared_ptr<Asked>;

// std::to_string gives six decimals, so 0.25 arrives as "0.250000" and leaves as "0.25". The
// decimal point stops the loop, which is why 10 becomes "10." and then "10" without losing its own
// zero.
inline std::string number(float v) {
    std::string s = std::to_string(v);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

struct Sound : SoundService {
    Record r;
    explicit Sound(Record a) : r(std::move(a)) {}
    // The two floats are dropped, so a test can check which effect played but not how it was
    // played.
    void playEffect(const std::string& key, float, float) override { r->effects.push_back(key); }
    void fadeMusicOnly(float v, float s) override { r->sound.push_back("music " + number(v) + " " + number(s)); }
    void fadeAmbience(float v, float s) override { r->sound.push_back("ambience " + number(v) + " " + number(s)); }
    void startAmbience() override { r->sound.push_back("start ambience"); }
    void playOnVoiceChannel(const std::string& key) override { r->effects.push_back("voice:" + key); }
    void loadAssets() override { r->sound.push_back("load"); }
};
struct Hub : store_test::StoreHub {
    Record r;
    Hub(store_test::Recorded h, Record a) : StoreHub(std::move(h)), r(std::move(a)) {}
    void openRight(const std::string& key) override { r->hub.push_back("right " + key); }
    void openHalf(const std::string& key) override { r->hub.push_back("half " + key); }
    void openInfo(int type) override { r->hub.push_back("info " + std::to_string(type)); }
    void openDownloadSound() override { r->hub.push_back("download"); }
    void closeTopRight() override { r->hub.push_back("close right"); }
    bool openSureToAction(int type) override {
        r->hub.push_back("sure " + std::to_string(type));
        return true;
    }
};
struct Orchard : store_test::StoreOrchard {
    Record r;
    Orchard(store_test::Recorded h, Record a) : StoreOrchard(std::move(h)), r(std::move(a)) {}
    void pauseUpload(bool pause) override { r->pauses.push_back(pause); }
};
struct Cloud : store_test::StoreCloud {
    Record r;
    Cloud(store_test::Recorded h, Record a) : StoreCloud(std::move(h)), r(std::move(a)) {}
    // The completion callback is dropped, so a login started here stays pending; tests that need a
    // login result set the login record themselves.
    void beginEmailLogin(LoginDone) override { r->cloud.push_back("email login"); }
    void beginSocialLogin(int type, LoginDone) override { r->cloud.push_back("social " + std::to_string(type)); }
    // Read from the record at the time of the call, so a test may change the flag after SetUp,
    // before it builds a page.
    bool socialLoginAvailable() const override { return r->social; }
};
struct Messages : MessagesService {
    Record r;
    explicit Messages(Record a) : r(std::move(a)) {}
    // Stands for a granted permission: besides counting the call it sets the flag and stores it,
    // because the page leaves both to this service when switching on.
    void enableRealtimeReminders() override {
        ++r->realtime;
        GameManager::openRealtimeNotification = true;
        StoreService::get().saveUserValue("openRealtimeNotification", "1");
    }
};
struct Opener : engine::UrlOpener {
    Record r;
    explicit Opener(Record a) : r(std::move(a)) {}
    bool open(const std::string& url) override {
        r->opened.push_back(url);
        return true;
    }
};
struct ShareSheet : engine::Share {
    Record r;
    explicit ShareSheet(Record a) : r(std::move(a)) {}
    void shareText(const std::string& subject, const std::string& message) override {
        r->shared.push_back(subject + "|" + message);
    }
    void shareFile(const std::string& path, engine::ShareType, const std::string&, const std::string&) override {
        r->shared.push_back("file|" + path);
    }
};

}  // namespace settings_test
