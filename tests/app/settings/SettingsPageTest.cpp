// The settings page on a real store with its neighbours faked: every control
// stores at once, survives a reload of the stored settings, and asks the
// right neighbour for what it shows.
#include <gtest/gtest.h>

#include "app/core/Data_Login.h"
#include "app/core/GameManager.h"
#include "app/settings/SettingsFacade.h"
#include "app/settings/SettingsRules.h"
#include "app/settings/SettingsScript.h"
#include "app/sound/DownloadSoundRequest.h"
#include "app/settings/SettingsFakes.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/native/Platform.h"
#include "engine/storage/AppPaths.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"

namespace {

using engine::Localization;
using G = GameManager;
using namespace settings_test;

// Runs the real page and the real facade on an engine that moves only when a test steps it, so
// delays are exact and nothing happens between two assertions.
class SettingsPageTest : public store_test::StoreTest {
protected:
    // Created before SetUp runs and shared with the fakes, so entries stay readable after a page
    // is destroyed.
    Record asked = std::make_shared<Asked>();
    // The page opened last, which text() searches. It is not owned here, and after Node::destroy
    // it must not be used until open() sets it again.
    engine::Node* root = nullptr;

    void SetUp() override {
        StoreTest::SetUp();
        engine::AppPaths::configure(dir.string(), "");
        Localization::loadPackaged();
        Localization::setCurrentLanguage("zh-TW");
        engine->provide<SoundService>(std::make_unique<Sound>(asked));
        engine->provide<HubService>(std::make_unique<Hub>(hooks, asked));
        engine->provide<OrchardService>(std::make_unique<Orchard>(hooks, asked));
        engine->provide<CloudService>(std::make_unique<Cloud>(hooks, asked));
        engine->provide<MessagesService>(std::make_unique<Messages>(asked));
        engine->provide<SettingsService>(std::make_unique<SettingsFacade>());
        engine::Platform::setUrlOpener(std::make_shared<Opener>(asked));
        engine::Platform::setShare(std::make_shared<ShareSheet>(asked));
        // Loads the stored settings into GameManager's static fields. The language is set after
        // this load because those statics outlive a test, and the tests count on starting with
        // zh-TW at index 0.
        DataBaseScript::InitializeVariables();
        G::languageCode = "zh-TW";
        G::language = 0;
        // These are static as well: a callback left by an earlier test would lead to a page that
        // is gone, and leftover packs would spoil the exact set comparison.
        DownloadSoundRequest::OnDownloadResult = nullptr;
        DownloadSoundRequest::downloadPacks.clear();
    }
    // The opener, the share sheet and the language are global, so they are put back by hand. The
    // engine goes while the paths are still configured and before the base fixture cleans up.
    void TearDown() override {
        engine::Platform::setUrlOpener(nullptr);
        engine::Platform::setShare(nullptr);
        Localization::setCurrentLanguage("zh-TW");
        engine.reset();
        engine::AppPaths::reset();
        StoreTest::TearDown();
    }
    // Steps one frame after activation, so tests see the page as it stands after its first update.
    // A second call builds another canvas beside the first, so a test that opens repeatedly
    // destroys root in between.
    SettingsScript* open() {
        auto* canvas = engine::ui::UiFactory::canvas("Canvas");
        root = SettingsScript::build(canvas->node());
        root->setActive(true);
        frame();
        return root->getComponent<SettingsScript>();
    }
    void frame(double dt = 1.0 / 60.0) { engine->stepManual(dt); }
    // Steps whole frames until the time is covered. For 0.6 seconds that is 36 frames, or 37 if
    // the rounded sum ends just short.
    void runFor(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) frame();
    }
    // Imitates the end of a drag: the value is set silently and only the release handler runs, so
    // what a test sees stored comes from the release.
    static void release(engine::ui::Slider* s, float v) {
        s->setValueWithoutNotify(v);
        s->onRelease.invoke(v);
    }
    // What the learner finds after a restart: the stored settings read back.
    void restart() {
        // Cleared first, so a switch that is true afterwards must have been read from the store. A
        // test that checks another field this way has to spoil it itself, as the language test
        // does with -1.
        G::openMusic = G::openAmbient = G::openSoundEffect = false;
        DataBaseScript::InitializeVariables();
    }
    // A missing node yields its path in the text instead of a null access, so the failed
    // comparison names what was not found. A node that is found must carry a Label.
    std::string text(const char* path) {
        engine::Node* n = root->find(path);
        return n ? n->getComponent<engine::ui::Label>()->text : "<no " + std::string(path) + ">";
    }
};

TEST_F(SettingsPageTest, OpeningShowsTheStoredValuesAndStoresNothing) {
    // The rows go straight into the table, past the page, so what the page shows later can only
    // come from reading them.
    exec("INSERT INTO User VALUES ('openMusic','0'),('volumeAmbient','0.25'),('pronounce','1'),('phonetic','0'),"
         "('sentenceSpeed','1'),('openNotification','0'),('timeNotification','07:30'),('openRealtimeNotification','1'),"
         "('languageCode','ja'),('language','2')");
    restart();
    // Taken after the load and before the page opens, so the comparison below covers just what
    // opening does.
    const auto before = userRows();
    SettingsScript* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Toggle_Music->isOn());
    EXPECT_FALSE(page->Slider_Music->node()->activeSelf()) << "a slider shows only while its switch is on";
    EXPECT_FLOAT_EQ(page->Slider_Ambient->value(), 0.25f);
    EXPECT_TRUE(page->Toggle_UK->isOn());
    EXPECT_FALSE(page->KKToggleParentGO->activeSelf()) << "KK is offered only with the US accent";
    EXPECT_TRUE(page->Toggle_SentenceSpeed_Changed->isOn());
    EXPECT_FALSE(page->TimePickerGO->activeSelf());
    // The time is filled in although its picker is hidden, so it is right as soon as reminders are
    // switched on.
    EXPECT_EQ(page->Text_Time->text, "07:30");
    EXPECT_TRUE(page->Toggle_RealtimeNotification->isOn());
    // The index selects the toggle: language 2 goes with the code "ja".
    EXPECT_TRUE(page->Toggle_Language[2]->isOn());
    EXPECT_EQ(userRows(), before);
    // Putting a switch into its stored position must not pass for a press, which would click and
    // store.
    EXPECT_EQ(asked->clicks(), 0);
}

// Each sound control stores at once and takes effect at once, and the
// stored values read back after a restart.
TEST_F(SettingsPageTest, TheFourVolumesAndTheirSwitches) {
    // Needed for the upload mirror checked further down, which is filled for a logged-in learner.
    login();
    SettingsScript* page = open();
    // Music: the slider at 0 switches the music off and hides the slider.
    release(page->Slider_Music, 0);
    EXPECT_EQ(userValue("volumeMusic"), "0");
    EXPECT_EQ(userValue("openMusic"), "0");
    EXPECT_FALSE(page->Slider_Music->node()->activeSelf());
    // Switched on again with the slider at 0: back at half.
    page->Toggle_Music->setIsOn(true);
    EXPECT_EQ(userValue("openMusic"), "1");
    EXPECT_EQ(userValue("volumeMusic"), "0.5");
    EXPECT_FLOAT_EQ(page->Slider_Music->value(), 0.5f);
    EXPECT_TRUE(page->Slider_Music->node()->activeSelf());
    // The first number is 0 or 1 for silent or audible, not the slider's volume: it stays 1 when
    // the volume becomes 0.5. The second is 0.25 when the switch flips and 0 when a released
    // volume is applied.
    EXPECT_EQ(asked->sound, (std::vector<std::string>{"music 0 0.25", "music 1 0", "music 1 0.25"}))
        << "the release flips the switch (its fade), then applies the volume";
    // Emptied so that the next comparison holds ambience entries alone.
    asked->sound.clear();

    release(page->Slider_Ambient, 0.75f);
    EXPECT_EQ(userValue("volumeAmbient"), "0.75");
    page->Toggle_Ambient->setIsOn(false);
    page->Toggle_Ambient->setIsOn(true);
    // The release gives the first entry, switching off the second, switching on the last two.
    // Unlike music, ambience is started again before it is faded up, so the order of those two
    // matters.
    EXPECT_EQ(asked->sound, (std::vector<std::string>{"ambience 1 0", "ambience 0 0.25", "start ambience", "ambience 1 0.25"}));

    // Effects: 0 switches them off; a value switches them on with one click.
    const int clicks = asked->clicks();
    release(page->Slider_SoundEffect, 0);
    EXPECT_EQ(userValue("openSoundEffect"), "0");
    EXPECT_FALSE(page->Slider_SoundEffect->node()->activeSelf());
    page->Toggle_SoundEffect->setIsOn(true);
    // The same rule as for music: switching on with the slider at 0 brings back half volume.
    EXPECT_FLOAT_EQ(G::volume_soundEffect, 0.5f);
    release(page->Slider_SoundEffect, 0.2f);
    EXPECT_EQ(userValue("volumeSoundEffect"), "0.2");
    // Releasing at 0 clicks once through the switch it flips and not again for the release.
    // Switching on is the second click, and the release at 0.2 is the third.
    EXPECT_EQ(asked->clicks() - clicks, 3) << "the two switches and the slider's release each click once";

    release(page->Slider_Voice, 0.9f);
    EXPECT_EQ(userValue("volumeVoice"), "0.9");
    EXPECT_EQ(asked->effects.back(), "voice:hi") << "the voice slider plays its test through the voice channel";
    EXPECT_FALSE(G::RT_Data_Backup.User.empty()) << "a logged-in learner's changes are mirrored for upload";

    restart();
    EXPECT_TRUE(G::openMusic);
    EXPECT_FLOAT_EQ(G::volume_music, 0.5f);
    EXPECT_FLOAT_EQ(G::volume_ambient, 0.75f);
    EXPECT_TRUE(G::openSoundEffect);
    EXPECT_FLOAT_EQ(G::volume_soundEffect, 0.2f);
    EXPECT_FLOAT_EQ(G::volume_voice, 0.9f);
}

// Expected texts are fetched with an explicit language code, so they do not depend on the current
// language, which is itself under test.
TEST_F(SettingsPageTest, TheLanguageSwitchRelocalisesThePageAndIsStoredAsItsIndex) {
    SettingsScript* page = open();
    EXPECT_EQ(text("TopGO/Title"), Localization::get("UI/Window_settings", "zh-TW"));
    EXPECT_TRUE(page->Button_School->node()->activeSelf());
    EXPECT_EQ(page->Text_Version->text.find("\xEF\xBC\x9A") != std::string::npos, true);

    // The language in use: nothing stored.
    page->Toggle_Language[0]->setIsOn(false);
    // Going through off first makes this a real change of the toggle, so its handler gets the
    // chance to store and must decide not to.
    page->Toggle_Language[0]->setIsOn(true);
    EXPECT_EQ(userValue("languageCode"), "<none>");

    // One language per row: the toggle's index is also the stored number, chineseEntries tells
    // whether the school and product buttons show, and colon is the separator expected before the
    // version.
    struct Case {
        int toggle;
        const char* code;
        bool chineseEntries;
        const char* colon;
    };
    // The page stays open across the cases, so each step also checks a switch from the previous
    // language, such as from "ko" to "ja". The school button starts visible, disappears for these
    // two and returns with "zh".
    for (const Case& c : {Case{3, "ko", false, ": "}, Case{2, "ja", false, "\xEF\xBC\x9A"}, Case{1, "zh", true, "\xEF\xBC\x9A"}}) {
        SCOPED_TRACE(c.code);
        page->Toggle_Language[size_t(c.toggle)]->setIsOn(true);
        EXPECT_EQ(Localization::currentLanguage(), c.code);
        EXPECT_EQ(userValue("languageCode"), c.code);
        EXPECT_EQ(userValue("language"), std::to_string(c.toggle));
        EXPECT_EQ(text("TopGO/Title"), Localization::get("UI/Window_settings", c.code));
        EXPECT_EQ(text("ContainerGO/Sound/Music/Name"), Localization::get("Setting/Music", c.code));
        EXPECT_EQ(page->Button_School->node()->activeSelf(), c.chineseEntries);
        // Looks at the whole hierarchy, so hiding a parent of the product buttons counts as hiding
        // them, which activeSelf on the button would miss.
        EXPECT_EQ(page->Button_Product[0]->node()->activeInHierarchy(), c.chineseEntries);
        // For "ko" the text must contain ": v.", with a plain colon and a space; the other two
        // languages use the wide colon with no space.
        EXPECT_NE(page->Text_Version->text.find(std::string(c.colon) + "v."), std::string::npos) << page->Text_Version->text;
        // No toggle has the index -1, so a match after the reload proves that the number was read
        // from the store.
        G::language = -1;
        restart();
        EXPECT_EQ(G::language, c.toggle) << "all four languages read back";
    }
}

// Choosing UK only asks for the pack; the accent is settled when ReportResult brings the dialog's
// answer back to the page through OnDownloadResult.
TEST_F(SettingsPageTest, TheUkAccentWithoutItsPackWaitsForTheDownloadDialog) {
    SettingsScript* page = open();
    // Phonetics start on KK so that the later fall back to IPA is a visible change from 1 to 0.
    page->Toggle_Phonetic_KK->setIsOn(true);
    ASSERT_EQ(G::phonetic, 1);
    // Cancelling has to come first: it returns the page to US with nothing stored, so the second
    // pass can choose UK again from the same state. After a successful download UK would already
    // be on.
    for (bool downloaded : {false, true}) {
        SCOPED_TRACE(downloaded ? "downloaded" : "cancelled");
        asked->hub.clear();
        page->Toggle_UK->setIsOn(true);
        EXPECT_EQ(userValue("pronounce"), "<none>") << "nothing is stored until the dialog reports";
        // The request is delayed: it is absent right after the switch and must have come once
        // within the following 0.6 seconds.
        EXPECT_TRUE(asked->hub.empty());
        runFor(0.6);
        ASSERT_EQ(asked->hub, std::vector<std::string>{"download"});
        EXPECT_EQ(DownloadSoundRequest::downloadPacks, (std::set<SoundPackKey>{{15, 3}}));
        // Counted after the learner's own press, so only clicks caused by the answer would show as
        // a difference.
        const int clicks = asked->clicks();
        DownloadSoundRequest::ReportResult(downloaded);
        // With the action cleared, a later report cannot reach this page again, even after it has
        // been destroyed.
        EXPECT_FALSE(DownloadSoundRequest::OnDownloadResult) << "the dialog's result action is used once";
        EXPECT_EQ(page->Toggle_USA->isOn(), !downloaded);
        EXPECT_EQ(page->Toggle_UK->isOn(), downloaded);
        EXPECT_EQ(asked->clicks(), clicks) << "the dialog's answer selects without a click";
    }
    EXPECT_EQ(userValue("pronounce"), "1");
    EXPECT_EQ(userValue("phonetic"), "0") << "a UK accent reads IPA";
    EXPECT_TRUE(page->Toggle_Phonetic_IPA->isOn());
    EXPECT_FALSE(page->KKToggleParentGO->activeSelf());
    // US needs no dialog here, so the new accent is stored within the same call.
    page->Toggle_USA->setIsOn(true);
    EXPECT_EQ(userValue("pronounce"), "0");
    EXPECT_TRUE(page->KKToggleParentGO->activeSelf());
    EXPECT_EQ(G::phonetic, 0) << "US again leaves the phonetics on IPA";
    // The word pack of the new accent is opened when the page goes.
    engine::Node::destroy(root);
    // Lets the destruction run through before the record is read. One "load" is expected although
    // the accent went to UK and back to US, so the reload happens once for the page and not once
    // per change.
    frame();
    EXPECT_EQ(asked->sound, std::vector<std::string>{"load"});
}

TEST_F(SettingsPageTest, PhoneticsSpeedAndRemindersAreStoredAtOnce) {
    // Set in memory before the page opens, half an hour before midnight, so that the first step
    // forward has to wrap.
    G::timeNotification.hour = 23;
    G::timeNotification.minute = 30;
    SettingsScript* page = open();
    page->Toggle_SentenceSpeed_Changed->setIsOn(true);
    EXPECT_EQ(userValue("sentenceSpeed"), "1");
    // Each press moves half an hour: 23:30 goes to 00:00, then two steps back pass 23:30 and end
    // at 23:00. The label and the stored value use the same two-digit form.
    page->Button_TimeNext->click();
    EXPECT_EQ(page->Text_Time->text, "00:00");
    EXPECT_EQ(userValue("timeNotification"), "00:00");
    page->Button_TimePrev->click();
    page->Button_TimePrev->click();
    EXPECT_EQ(userValue("timeNotification"), "23:00");
    page->Toggle_PushNotification->setIsOn(false);
    EXPECT_EQ(userValue("openNotification"), "0");
    // The picker follows the reminder switch at once, without the page being reopened.
    EXPECT_FALSE(page->TimePickerGO->activeSelf());
    page->Toggle_RealtimeNotification->setIsOn(true);
    EXPECT_EQ(asked->realtime, 1) << "switching on goes through the permission flow";
    // Switching off is stored as "0" over the "1" that the messages fake wrote, so the reload
    // below has to find the later value.
    page->Toggle_RealtimeNotification->setIsOn(false);
    EXPECT_EQ(userValue("openRealtimeNotification"), "0");
    restart();
    EXPECT_EQ(G::sentenceSpeed, 1);
    EXPECT_EQ(G::timeNotification.hour, 23);
    EXPECT_EQ(G::timeNotification.minute, 0);
    EXPECT_FALSE(G::openNotification);
    EXPECT_FALSE(G::openRealtimeNotification);
}

// Checks the time arithmetic alone, without opening a page.
TEST_F(SettingsPageTest, TheReminderTimeStepsRoundTheClock) {
    struct Case {
        int h, m, by;
        const char* shown;
    };
    // Midnight is crossed both ways: 23:30 plus 30 is 1440 minutes, which is 00:00, and 0:00 minus
    // 30 must become 23:30 instead of a negative time. From 9:45 back to 9:15 shows that times are
    // shifted, not rounded to the half hour.
    for (const Case& c : {Case{23, 30, 30, "00:00"}, Case{0, 0, -30, "23:30"}, Case{18, 0, 30, "18:30"}, Case{9, 45, -30, "09:15"}})
        EXPECT_EQ(SettingsRules::ShiftTime(c.h, c.m, c.by), c.shown) << c.h << ":" << c.m << " by " << c.by;
}

TEST_F(SettingsPageTest, EveryButtonOpensWhatItShows) {
    SettingsScript* page = open();
    struct Case {
        engine::ui::Button* button;
        const char* hub;
    };
    for (const Case& c : {Case{page->Button_Account, "right account"}, Case{page->Button_Help, "right faq"},
                          Case{page->Button_Contact, "right contactus"}, Case{page->Button_About, "right aboutus"},
                          Case{page->Button_Upload, "half backup_upload"}, Case{page->Button_Download, "half backup_download"},
                          Case{page->Button_LoginInfo, "info 10"}, Case{page->Button_RealtimeInfo, "info 7"},
                          Case{page->Button_School, "right webview"}}) {
        // Emptied for each button, so the comparison demands exactly one request and catches a
        // button that opens two things.
        asked->hub.clear();
        c.button->click();
        EXPECT_EQ(asked->hub, std::vector<std::string>{c.hub}) << c.button->node()->name();
    }
    page->Button_EmailLogin->click();
    page->Button_GoogleLogin->click();
    page->Button_AppleLogin->click();
    // Google asks with type 0 and Apple with type 2, the same numbers that pick the icon in the
    // login block. No login completes here, so the three buttons can be pressed one after another.
    EXPECT_EQ(asked->cloud, (std::vector<std::string>{"email login", "social 0", "social 2"}));

    page->Button_Rate->click();
    EXPECT_EQ(userValue("rateShowCount"), "3");
    for (auto* b : page->Button_Product) b->click();
    // Checked with ASSERT because the entry at index 1 is read below.
    ASSERT_EQ(asked->opened.size(), 4u);
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // that the address begins with the scheme.
    for (const auto& url : asked->opened) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_NE(asked->opened[1].find("/p/vantor?utm_source=wordapp"), std::string::npos);
    page->Button_Share->click();
    ASSERT_EQ(asked->shared.size(), 1u);
    // The bar comes from the fake, between subject and message. The address follows the localised
    // text directly, with no separator added.
    EXPECT_EQ(asked->shared[0], Localization::get("Setting/Share_Title") + "|" + Localization::get("Setting/Share_Text") +
                                    "https://quillamo.example/game?utm_source=appsharebutton&utm_medium=asdf&utm_campaign=asdf");
}

TEST_F(SettingsPageTest, TheLoginBlockFollowsTheLoginRecord) {
    struct Case {
        int status, type;
        bool social;
        const char* line;  // the status line, or which choice line shows
    };
    // Status 1 and 2 both count as logged in and differ in the line shown, so there the last field
    // is a localisation key. For 0 and -1 it names the one of two choice lines that must be
    // visible.
    for (const Case& c : {Case{0, -1, true, "Status1"}, Case{-1, 0, false, "Status2"}, Case{1, 2, true, "Setting/Content_LoginSuccess"},
                          Case{2, 0, true, "Setting/Content_LoginNotConnect"}}) {
        SCOPED_TRACE(c.line);
        Data_Login l;
        l.status_code = c.status;
        l.login_type = c.type;
        l.email = "<b>me</b>@example.com";
        // Set before the page opens, because the block is expected to be right without a refresh.
        G::User_Data_Login = l;
        asked->social = c.social;
        SettingsScript* page = open();
        const bool in = c.status == 1 || c.status == 2;
        EXPECT_EQ(page->Login_Status_GO->activeSelf(), in);
        EXPECT_EQ(page->Login_Select_GO->activeSelf(), !in);
        if (in) {
            EXPECT_EQ(page->Login_Status_Text->text, Localization::get(c.line));
            EXPECT_EQ(page->Login_Status_Email->shownText(), "<b>me</b>@example.com") << "the address is never markup";
            // The login type is the icon's index, so type 2 lights the third icon and the other
            // two must be dark.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(page->Login_Status_Icons[size_t(i)]->activeSelf(), i == c.type);
        } else {
            EXPECT_EQ(page->Login_Select_Status1->activeSelf(), std::string(c.line) == "Status1");
            EXPECT_EQ(page->Login_Select_Status2->activeSelf(), std::string(c.line) == "Status2");
            EXPECT_EQ(page->Button_GoogleLogin->node()->activeSelf(), c.social) << "no social button without a provider";
        }
        // Each case gets a new page; the old one is removed and a frame stepped so that it cannot
        // take part in the next case.
        engine::Node::destroy(root);
        frame();
    }
}

// The facade has to find the open page by itself: the test passes it no pointer, and the two
// return values show whether it found one.
TEST_F(SettingsPageTest, TheFacadeClosesThePageAndRedrawsItsLoginBlock) {
    SettingsService& settings = SettingsService::get();
    EXPECT_FALSE(settings.closeSettingsWindow()) << "no page open";
    SettingsScript* page = open();
    // The login comes after the page was built and no frame is stepped, so the status block can
    // only appear through the refresh on the next line.
    login();
    settings.refreshLoginDisplay();
    EXPECT_TRUE(page->Login_Status_GO->activeSelf());
    EXPECT_TRUE(settings.closeSettingsWindow());
}

}  // namespace
