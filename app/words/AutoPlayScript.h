#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/words/AutoPlayCards.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

// Hands-free auto-play on the word detail page: card after card it speaks
// the word and the example sentence, with their translations, in the order,
// speed, repetition and spacing of the ten auto-play switches, turns the
// page, and stops after the last word or starts again at the first. While it
// runs the screen stays on, the music is silent and the page's controls are
// hidden behind a full-screen exit button. Whatever stops it (the exit
// button, the last page, the app leaving the foreground, the page being
// disabled or destroyed) puts the music and the screen's sleep back.
// Not offered in a Japanese or Korean interface, nor from the search window.
class AutoPlayScript : public engine::Component {
public:
    static inline engine::Handle<AutoPlayScript> me;

    engine::ui::Button* btn_Setting = nullptr;
    engine::ui::Button* btn_ExitPlayBG = nullptr;
    engine::ui::Toggle* toggle_Play = nullptr;  // on = idle
    engine::Node* stopIcon = nullptr;           // on the toggle while it runs
    engine::Node* obj_Next = nullptr;
    engine::Node* obj_Prev = nullptr;
    engine::Node* obj_Peek = nullptr;
    engine::Node* obj_Exit = nullptr;

    float intervalEnLoc = 0.5f;
    float intercalEnLocLong = 1.75f;
    float intervalWordSentence = 0.75f;
    float intervalCard = 1.0f;
    float intervalBeforeCard = 0.5f;

    // The pager: a component that is an AutoPlayPager.
    void setPager(engine::Component* pager) { scrollCardScript_ = pager; }
    AutoPlayPager* scrollCardScript() const;
    // The ids of the page's words (for the sound-pack check).
    std::function<std::vector<int32_t>()> wordIds;

    // The play toggle and the settings button under `parent`, with the
    // component on `parent`; the exit button over all of `screen` (`parent`
    // when none), the last child there so that it covers everything before it.
    static AutoPlayScript* build(engine::Node* parent, engine::Node* screen = nullptr);

    void HideUI(bool isHide);
    void StartAutoPlay();
    void StopAutoPlay();
    bool CheckSoundDownload();
    bool running() const { return cts_ != nullptr; }

    void awake() override;
    void start() override;
    void onDisable() override;
    void onDestroy() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    std::string typeName() const override { return "AutoPlayScript"; }

private:
    using Token = std::shared_ptr<const bool>;
    using Card = engine::Handle<engine::Component>;

    void OnPlayToggle(bool isOn);
    void showControls(bool idle);
    engine::Routine AutoPlay(Token t);
    engine::Routine PlayCurrentCard(Token t);
    engine::Routine PlayAll(Card card, Token t);
    engine::Routine PlayWordSequence(Card card, Token t);
    engine::Routine PlaySentenceSequence(Card card, Token t);
    engine::Routine PlaySound(Card card, bool locFirst, bool isSentence, Token t);

    engine::Handle<engine::Component> scrollCardScript_;
    std::shared_ptr<bool> cts_;  // the running loop's cancellation; empty while idle
    bool wired_ = false;
};
