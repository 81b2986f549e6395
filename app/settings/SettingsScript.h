#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Label;
class Slider;
class Toggle;
}  // namespace engine::ui
class FullWindowScript;
class TermLabels;

// The settings page ("settings"): every stored option as a switch, slider or
// toggle group, each change stored at once (and mirrored for a logged-in
// learner), and the entries to the account, backup, help, contact, about,
// sharing, rating and course pages. Opening it stores nothing: every control
// is set from the stored value before its action is attached.
class SettingsScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Window_Settings";
    static inline engine::Handle<SettingsScript> me;

    // The accent changed while the page was open: its word pack is reopened
    // when the page goes.
    bool isChangePronounce = false;
    // The next change of the phonetics toggle plays no click.
    bool hideToggleSound = false;

    engine::ui::Toggle* Toggle_Music = nullptr;
    engine::ui::Slider* Slider_Music = nullptr;
    engine::ui::Toggle* Toggle_Ambient = nullptr;
    engine::ui::Slider* Slider_Ambient = nullptr;
    engine::ui::Toggle* Toggle_SoundEffect = nullptr;
    engine::ui::Slider* Slider_SoundEffect = nullptr;
    engine::ui::Slider* Slider_Voice = nullptr;
    // Traditional Chinese, Simplified Chinese, Japanese, Korean.
    std::array<engine::ui::Toggle*, 4> Toggle_Language{};
    engine::ui::Toggle* Toggle_USA = nullptr;
    engine::ui::Toggle* Toggle_UK = nullptr;
    engine::ui::Toggle* Toggle_Phonetic_IPA = nullptr;
    engine::ui::Toggle* Toggle_Phonetic_KK = nullptr;
    engine::Node* KKToggleParentGO = nullptr;
    engine::ui::Toggle* Toggle_SentenceSpeed_Normal = nullptr;
    engine::ui::Toggle* Toggle_SentenceSpeed_Changed = nullptr;
    engine::ui::Toggle* Toggle_PushNotification = nullptr;
    engine::Node* TimePickerGO = nullptr;
    engine::ui::Button* Button_TimePrev = nullptr;
    engine::ui::Button* Button_TimeNext = nullptr;
    engine::ui::Label* Text_Time = nullptr;
    engine::ui::Toggle* Toggle_RealtimeNotification = nullptr;
    engine::ui::Button* Button_RealtimeInfo = nullptr;
    engine::ui::Label* Text_Version = nullptr;

    engine::Node* Login_Select_GO = nullptr;
    engine::Node* Login_Select_Status1 = nullptr;
    engine::Node* Login_Select_Status2 = nullptr;
    engine::Node* Login_Status_GO = nullptr;
    engine::ui::Label* Login_Status_Text = nullptr;
    engine::ui::Label* Login_Status_Email = nullptr;
    std::array<engine::Node*, 3> Login_Status_Icons{};
    engine::ui::Button* Button_LoginInfo = nullptr;
    engine::ui::Button* Button_EmailLogin = nullptr;
    engine::ui::Button* Button_GoogleLogin = nullptr;
    engine::ui::Button* Button_AppleLogin = nullptr;

    engine::ui::Button* Button_Account = nullptr;
    engine::ui::Button* Button_Upload = nullptr;
    engine::ui::Button* Button_Download = nullptr;
    engine::ui::Button* Button_Help = nullptr;
    engine::ui::Button* Button_Contact = nullptr;
    engine::ui::Button* Button_About = nullptr;
    engine::ui::Button* Button_Share = nullptr;
    engine::ui::Button* Button_Rate = nullptr;
    engine::ui::Button* Button_School = nullptr;
    std::array<engine::ui::Button*, 3> Button_Product{};

    // Hidden in a Japanese or Korean interface (the Chinese courses and the school programme).
    std::vector<engine::Node*> JPKO_disable_GOs;
    // The caption over the school programme.
    std::vector<engine::Node*> Title_SpecialBanner;
    // The card of the entries, a row shorter without the Chinese ones.
    engine::Node* MoreCardGO = nullptr;
    float moreCardHeight = 0;
    float moreCardRow = 0;
    engine::Node* ContainerGO = nullptr;
    engine::Node* TopGO = nullptr;
    FullWindowScript* window = nullptr;

    static engine::Node* build(engine::Node* parent);

    void RefreshLoginUI();
    void RefreshLanguageSpecificUI();
    void SetPronounceToggle(bool isUS, bool sound);
    void CloseWindow();

    void start() override;
    void onDestroy() override;
    std::string typeName() const override { return "SettingsScript"; }

private:
    friend struct SettingsPage;
    TermLabels* terms_ = nullptr;

    void showStoredValues();
    void wireSound();
    void wireLanguage();
    void wireVoice();
    void wireReminders();
    void wireButtons();
    void chooseLanguage(int index);
    void chooseAccent(bool us);
    void shiftReminder(int minutes);
};
