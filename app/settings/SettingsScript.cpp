/*
 * Runs the settings page: it puts the stored settings on the controls, then turns changes into new
 * values in GameManager, saved strings and, where they can be heard or seen, an immediate effect.
 * start() fills the controls first and wires the handlers after. The two refresh methods redraw
 * what depends on language and login, at the start and again when the language changes. Handlers
 * that touch the page hold a handle to it and test it, since they may run after the page is gone.
 */
#include "app/settings/SettingsScript.h"

#include <string>

#include "app/cloud/CloudService.h"
#include "app/core/Data_Login.h"
#include "app/core/GameManager.h"
#include "app/core/StoreService.h"
#include "app/messages/MessageLinks.h"
#include "app/messages/MessagesService.h"
#include "app/settings/RightWebViewScript.h"
#include "app/settings/SettingsLinks.h"
#include "app/settings/SettingsRules.h"
#include "app/settings/ShareScript.h"
#include "app/settings/TermLabels.h"
#include "app/sound/Data_SSS.h"
#include "app/sound/DownloadSoundRequest.h"
#include "app/sound/SoundService.h"
#include "app/ui/FullWindowScript.h"
#include "app/ui/HubService.h"
#include "app/ui/TextFit.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"

using engine::Localization;
using G = GameManager;

namespace {
constexpr const char* kTag = "Settings";
// The UK English word pack: the words (pack 15) in British English (voice language 3).
constexpr SoundPackKey kUkWords{15, 3};
constexpr float kFade = 0.25f;

void save(const std::string& key, const std::string& value) { StoreService::get().saveUserValue(key, value); }
void click() { SoundService::get().playClick(); }
// Turns a volume into its six decimals without the trailing zeros: 1 becomes "1.000000", then "1."
// and "1"; 0 ends as "0". The point stops the stripping, so the digits before it survive.
std::string volumeText(float v) {
    std::string s = std::to_string(v);
    // "0.500000" reads back the same as "0.5"; the shorter form is what the page stores.
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
void show(engine::Node* n, bool on) {
    if (n) n->setActive(on);
}
}  // namespace

// ---- start ----

void SettingsScript::start() {
    // The facade finds the page through `me`, so its calls cannot reach this one before it is set.
    me = engine::Handle<SettingsScript>(this);
    // Before the wiring, so that loading the values cannot set off a handler, a click or a save.
    showStoredValues();
    wireSound();
    wireLanguage();
    wireVoice();
    wireReminders();
    wireButtons();
    engine::Handle<SettingsScript> self(this);
    terms_->onRelocalised = [self] {
        if (!self) return;
        self->RefreshLoginUI();
        self->RefreshLanguageSpecificUI();
    };
    // The first drawing does not wait for a change of language.
    RefreshLanguageSpecificUI();
    RefreshLoginUI();
}

void SettingsScript::showStoredValues() {
    Toggle_Music->setIsOnWithoutNotify(G::openMusic);
    Slider_Music->setValueWithoutNotify(G::volume_music);
    show(Slider_Music->node(), G::openMusic);
    Toggle_Ambient->setIsOnWithoutNotify(G::openAmbient);
    Slider_Ambient->setValueWithoutNotify(G::volume_ambient);
    show(Slider_Ambient->node(), G::openAmbient);
    Toggle_SoundEffect->setIsOnWithoutNotify(G::openSoundEffect);
    Slider_SoundEffect->setValueWithoutNotify(G::volume_soundEffect);
    show(Slider_SoundEffect->node(), G::openSoundEffect);
    Slider_Voice->setValueWithoutNotify(G::volume_voice);

    const int language = SettingsRules::LanguageIndex(G::languageCode);
    // A stored code outside the four gives -1, which matches no index, and the page opens with no
    // language chosen.
    for (size_t i = 0; i < Toggle_Language.size(); ++i)
        Toggle_Language[i]->setIsOnWithoutNotify(static_cast<int>(i) == language);
    if (language < 0) Toggle_Language[0]->group()->setAllTogglesOff(false);
    // 0 stands for the first of each pair; any other value counts as the second.
    Toggle_USA->setIsOnWithoutNotify(G::pronounce == 0);
    Toggle_UK->setIsOnWithoutNotify(G::pronounce != 0);
    show(KKToggleParentGO, G::pronounce == 0);
    Toggle_Phonetic_IPA->setIsOnWithoutNotify(G::phonetic == 0);
    Toggle_Phonetic_KK->setIsOnWithoutNotify(G::phonetic != 0);
    Toggle_SentenceSpeed_Normal->setIsOnWithoutNotify(G::sentenceSpeed == 0);
    Toggle_SentenceSpeed_Changed->setIsOnWithoutNotify(G::sentenceSpeed != 0);

    Toggle_PushNotification->setIsOnWithoutNotify(G::openNotification);
    show(TimePickerGO, G::openNotification);
    Text_Time->setText(SettingsRules::ShiftTime(G::timeNotification.hour, G::timeNotification.minute, 0));
    Toggle_RealtimeNotification->setIsOnWithoutNotify(G::openRealtimeNotification);
}

// ---- the four volumes ----

void SettingsScript::wireSound() {
    engine::Handle<SettingsScript> self(this);
    Toggle_Music->onValueChanged.add([self](bool on) {
        if (!self) return;
        // The second argument picks what is switched: false for music, true for sound effects.
        G::SetSoundEffectOrMusic(on, false);
        click();
        // A slider released at 0 has switched the music off and hidden itself. Switching on would
        // then give silence, so 0 becomes 0.5 and is saved; a slider at 0.3 keeps its value.
        if (on && self->Slider_Music->value() == 0) {
            self->Slider_Music->setValueWithoutNotify(0.5f);
            G::volume_music = 0.5f;
            save("volumeMusic", "0.5");
        }
        SoundService::get().fadeMusicOnly(on ? 1.f : 0.f, kFade);
        show(self->Slider_Music->node(), on);
    });
    Slider_Music->onRelease.add([self](float v) {
        if (!self) return;
        G::volume_music = v;
        save("volumeMusic", volumeText(v));
        // The switch follows the slider; a flip runs the switch's own change.
        self->Toggle_Music->setIsOn(v != 0);
        SoundService::get().fadeMusicOnly(1, 0);
    });
    Toggle_Ambient->onValueChanged.add([self](bool on) {
        if (!self) return;
        G::SetAmbientSound(on);
        click();
        if (on) {
            if (self->Slider_Ambient->value() == 0) {
                self->Slider_Ambient->setValueWithoutNotify(0.5f);
                G::volume_ambient = 0.5f;
                save("volumeAmbient", "0.5");
            }
            SoundService::get().startAmbience();
        }
        SoundService::get().fadeAmbience(on ? 1.f : 0.f, kFade);
        show(self->Slider_Ambient->node(), on);
    });
    Slider_Ambient->onRelease.add([self](float v) {
        if (!self) return;
        G::volume_ambient = v;
        save("volumeAmbient", volumeText(v));
        self->Toggle_Ambient->setIsOn(v != 0);
        SoundService::get().fadeAmbience(1, 0);
    });
    Toggle_SoundEffect->onValueChanged.add([self](bool on) {
        if (!self) return;
        // Stored first, so that only switching on is heard.
        G::SetSoundEffectOrMusic(on, true);
        click();
        if (on && self->Slider_SoundEffect->value() == 0) {
            self->Slider_SoundEffect->setValueWithoutNotify(0.5f);
            G::volume_soundEffect = 0.5f;
            save("volumeSoundEffect", "0.5");
        }
        show(self->Slider_SoundEffect->node(), on);
    });
    Slider_SoundEffect->onRelease.add([self](float v) {
        if (!self) return;
        G::volume_soundEffect = v;
        save("volumeSoundEffect", volumeText(v));
        // One release gives at most one click from here: at 0 the rest is left to the switch's
        // handler, above 0 the click comes from the flip or, with the switch already on, directly.
        if (v == 0) {
            self->Toggle_SoundEffect->setIsOn(false);
            return;
        }
        if (!self->Toggle_SoundEffect->isOn())
            self->Toggle_SoundEffect->setIsOn(true);  // which clicks
        else
            click();
    });
    // No switch to keep in line, hence no handle to the page. The volume is set before the sample
    // plays, so the learner hears the new level.
    Slider_Voice->onRelease.add([](float v) {
        G::volume_voice = v;
        save("volumeVoice", volumeText(v));
        SoundService::get().playOnVoiceChannel("hi");
    });
}

// ---- the interface language ----

void SettingsScript::wireLanguage() {
    engine::Handle<SettingsScript> self(this);
    for (size_t i = 0; i < Toggle_Language.size(); ++i)
        Toggle_Language[i]->onValueChanged.add([self, i](bool on) {
            // Choosing one toggle also switches another off; reacting only to `on` makes that one
            // change of language.
            if (self && on) self->chooseLanguage(static_cast<int>(i));
        });
}

void SettingsScript::chooseLanguage(int index) {
    click();
    const std::string code = SettingsRules::kLanguageCodes[static_cast<size_t>(index)];
    // Both have to match: if the saved code and the language on screen differ, choosing the saved
    // one still has to bring the screen over.
    if (code == G::languageCode && code == Localization::currentLanguage()) return;
    // Memory and store are updated before the switch, so a screen that redraws during it already
    // finds the new code.
    G::languageCode = code;
    G::language = index;
    save("languageCode", code);
    save("language", std::to_string(index));
    // Every open screen re-reads its texts on the change: this page, its
    // panels, the home bar and the orchard's board.
    Localization::setCurrentLanguage(code);
}

// ---- accent, phonetics, sentence speed ----

void SettingsScript::wireVoice() {
    engine::Handle<SettingsScript> self(this);
    // Only the US toggle is listened to: it shares a group with UK, so choosing UK arrives here as
    // `on` false. The phonetic and speed pairs work the same way.
    Toggle_USA->onValueChanged.add([self](bool on) {
        if (self) self->chooseAccent(on);
    });
    Toggle_Phonetic_IPA->onValueChanged.add([self](bool on) {
        if (!self) return;
        const int value = on ? 0 : 1;
        if (value == G::phonetic) return;
        // Set by SetPronounceToggle() when it moves this toggle itself; the flag mutes one click
        // and is used up here.
        if (self->hideToggleSound)
            self->hideToggleSound = false;
        else
            click();
        G::phonetic = value;
        save("phonetic", std::to_string(value));
    });
    Toggle_SentenceSpeed_Normal->onValueChanged.add([](bool on) {
        const int value = on ? 0 : 1;
        if (value == G::sentenceSpeed) return;
        click();
        G::sentenceSpeed = value;
        save("sentenceSpeed", std::to_string(value));
    });
}

// Applies US at once, and UK only when its word pack is already present. Otherwise G::pronounce
// and the store keep the old accent while the download dialog is opened half a second later.
void SettingsScript::chooseAccent(bool us) {
    if (us) return SetPronounceToggle(true, true);
    if (Data_SSS::CheckAudio(kUkWords.pack, kUkWords.language)) return SetPronounceToggle(false, true);
    // No UK pack: nothing is stored until the download dialog reports.
    click();
    engine::Handle<SettingsScript> self(this);
    after(0.5, [self] {
        DownloadSoundRequest::downloadPacks = {kUkWords};
        DownloadSoundRequest::OnDownloadResult = [self](bool ok) {
            DownloadSoundRequest::OnDownloadResult = nullptr;
            if (self) self->SetPronounceToggle(!ok, false);
        };
        HubService::get().openDownloadSound();
    });
}

// Brings both toggles in line without notifying, since a notice would lead back into
// chooseAccent(). This happens before the early return, so asking for the accent already stored
// still corrects a toggle that shows the other one.
void SettingsScript::SetPronounceToggle(bool isUS, bool sound) {
    (isUS ? Toggle_USA : Toggle_UK)->setIsOnWithoutNotify(true);
    (isUS ? Toggle_UK : Toggle_USA)->setIsOnWithoutNotify(false);
    const int value = isUS ? 0 : 1;
    if (value == G::pronounce) return;
    // Read in onDestroy(), which then reloads the sounds once, however often the accent was
    // changed.
    isChangePronounce = true;
    if (sound) click();
    G::pronounce = value;
    save("pronounce", std::to_string(value));
    if (!isUS) {
        // KK is American: a UK accent reads IPA.
        if (!Toggle_Phonetic_IPA->isOn()) {
            // setIsOn() runs the IPA handler, which saves the new phonetic value and would click a
            // second time for one tap.
            hideToggleSound = true;
            Toggle_Phonetic_IPA->setIsOn(true);
        }
        show(KKToggleParentGO, false);
    } else {
        // The row returns with IPA chosen; a KK choice given up for UK is not restored.
        show(KKToggleParentGO, true);
    }
}

// ---- reminders ----

void SettingsScript::wireReminders() {
    engine::Handle<SettingsScript> self(this);
    Toggle_PushNotification->onValueChanged.add([self](bool on) {
        if (!self) return;
        click();
        G::openNotification = on;
        save("openNotification", on ? "1" : "0");
        show(self->TimePickerGO, on);
    });
    Button_TimePrev->onClick.add([self] {
        if (self) self->shiftReminder(-30);
    });
    Button_TimeNext->onClick.add([self] {
        if (self) self->shiftReminder(30);
    });
    Toggle_RealtimeNotification->onValueChanged.add([](bool on) {
        click();
        if (on) {
            // Stored, then the permission flow where the platform blocks reminders.
            MessagesService::get().enableRealtimeReminders();
            return;
        }
        G::openRealtimeNotification = false;
        save("openRealtimeNotification", "0");
    });
    Button_RealtimeInfo->onClick.add([] {
        click();
        HubService::get().openInfo(7);
    });
}

void SettingsScript::shiftReminder(int minutes) {
    click();
    // Goes round the clock without touching a date: 23:45 plus 30 gives "00:15".
    const std::string text = SettingsRules::ShiftTime(G::timeNotification.hour, G::timeNotification.minute, minutes);
    // Relies on the fixed "HH:mm" form, two digits on each side of the colon; std::stoi reads "08"
    // as decimal 8.
    G::timeNotification.hour = std::stoi(text.substr(0, 2));
    G::timeNotification.minute = std::stoi(text.substr(3, 2));
    Text_Time->setText(text);
    save("timeNotification", text);
}

// ---- the buttons ----

void SettingsScript::wireButtons() {
    auto opens = [](engine::ui::Button* b, std::function<void()> what) {
        b->onClick.add([what = std::move(what)] {
            click();
            what();
        });
    };
    opens(Button_LoginInfo, [] { HubService::get().openInfo(10); });
    opens(Button_Account, [] { HubService::get().openRight("account"); });
    opens(Button_Help, [] { HubService::get().openRight("faq"); });
    opens(Button_Contact, [] { HubService::get().openRight("contactus"); });
    opens(Button_About, [] { HubService::get().openRight("aboutus"); });
    opens(Button_Upload, [] { HubService::get().openHalf("backup_upload"); });
    opens(Button_Download, [] { HubService::get().openHalf("backup_download"); });
    opens(Button_Rate, [] {
        // Only the automatic prompt is told to stop asking; the post-session gate keeps its own count.
        G::rateShowCount = 3;
        save("rateShowCount", "3");
        engine::Log::tagged(engine::LogLevel::Info, kTag, "Rate");
        MessageLinks::OpenHttps(MessageLinks::StorePage());
    });
    opens(Button_Share, [] {
        engine::Log::tagged(engine::LogLevel::Info, kTag, "Share");
        // The address follows the translated text directly, so any space or line break between
        // them has to be part of the translation.
        ShareScript::ShowShareWithIcon("", Localization::get("Setting/Share_Title"),
                                       Localization::get("Setting/Share_Text") + SettingsLinks::ShareAddress());
    });
    opens(Button_Product[0], [] { MessageLinks::OpenHttps(SettingsLinks::PronunciationCourse()); });
    opens(Button_Product[1], [] { MessageLinks::OpenHttps(SettingsLinks::GrammarCourse()); });
    opens(Button_Product[2], [] { MessageLinks::OpenHttps(SettingsLinks::BannerPage()); });
    // Without a completion action, and with the overwrite confirmation.
    Button_EmailLogin->onClick.add([] { CloudService::get().beginEmailLogin(nullptr); });
    opens(Button_GoogleLogin, [] { CloudService::get().beginSocialLogin(0, nullptr); });
    opens(Button_AppleLogin, [] { CloudService::get().beginSocialLogin(2, nullptr); });
}

// ---- redraws ----

void SettingsScript::RefreshLanguageSpecificUI() {
    // This method runs again when the language changes; without the removal each run could add a
    // handler and one tap would open the page several times.
    Button_School->onClick.removeAll();
    const std::string code = Localization::currentLanguage();
    const bool jpko = code == "ja" || code == "ko";
    for (engine::Node* n : JPKO_disable_GOs) show(n, !jpko);
    // Worked out from the full height: 356 becomes 356 - 96 = 260 in Japanese and Korean, and 356
    // again in the other languages, however often it changes.
    if (auto* card = engine::ui::RectTransform::of(MoreCardGO)) card->sizeDelta.y = moreCardHeight - (jpko ? moreCardRow : 0);
    if (!jpko)
        Button_School->onClick.add([] {
            click();
            RightWebViewScript::titleText = Localization::get("Setting/EducationColab_Title");
            RightWebViewScript::WebViewUrl = MessageLinks::SchoolPage();
            HubService::get().openRight("webview");
        });
    // Has to follow the loop above, which shows or hides the school button.
    for (engine::Node* n : Title_SpecialBanner) show(n, Button_School->node()->activeSelf());
    Text_Version->setText(SettingsRules::VersionLine(code, Localization::get("ObjectInScene/單字庫"), QUILLAMO_APP_VERSION));
    LocaleFontApplier::ApplyFont(Text_Version);
}

void SettingsScript::RefreshLoginUI() {
    const auto& login = G::User_Data_Login;
    // Missing login data counts as logged out.
    const bool in = login && login->is_login();
    show(Login_Select_GO, !in);
    show(Button_EmailLogin->node()->parent(), !in);
    show(Login_Status_GO, in);
    const bool social = CloudService::get().socialLoginAvailable();
    show(Button_GoogleLogin->node(), social);
    show(Button_AppleLogin->node(), social);
    if (in) {
        Login_Status_Text->setText(
            Localization::get(login->status_code == 1 ? "Setting/Content_LoginSuccess" : "Setting/Content_LoginNotConnect"));
        LocaleFontApplier::ApplyFont(Login_Status_Text);
        // The address is the learner's own text: shown, never read as markup.
        Login_Status_Email->setText(engine::ui::RichText::escape(login->email));
        for (size_t i = 0; i < Login_Status_Icons.size(); ++i)
            show(Login_Status_Icons[i], static_cast<int>(i) == login->login_type);
        return;
    }
    // Without login data the code is 0, which selects the plain "not logged in" line; only -1
    // selects "expired".
    const int status = login ? login->status_code : 0;
    show(Login_Select_Status1, status != -1);
    show(Login_Select_Status2, status == -1);
}

void SettingsScript::CloseWindow() {
    // A window already on its way out is not asked to close a second time.
    if (window && !window->closing()) window->CloseWindow(false, "");
}

void SettingsScript::onDestroy() {
    if (isChangePronounce) {
        // The new accent's word pack; without a UK pack the accent goes back to US.
        SoundService::get().loadAssets();
    }
    // Cleared only if it still points here: a page started later has already put itself in `me`,
    // and the facade must keep finding that one.
    if (me.get() == this) me = {};
}
