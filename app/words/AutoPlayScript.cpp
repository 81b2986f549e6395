/*
 * Builds the auto-play controls and runs playback as a chain of coroutines: the loop awaits the
 * current card, which awaits its word and sentence halves, which await single sounds. They share
 * one token, a heap bool that StopAutoPlay sets, and test it after their waits before going on.
 * The play toggle leads through the sound-pack check to StartAutoPlay. The stored token doubles as
 * the running flag, so a stop while idle does nothing and each run restores the music, the sleep
 * timeout and the controls once.
 */
#include "app/words/AutoPlayScript.h"

#include <set>

#include "app/core/GameManager.h"
#include "app/sound/Data_SSS.h"
#include "app/sound/DownloadSoundRequest.h"
#include "app/sound/SoundButton.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"

using engine::Node;
using engine::Routine;
using engine::WaitSeconds;
using G = GameManager;
using namespace engine::ui;

namespace {

const engine::Color kLeaf{0.30f, 0.62f, 0.36f};

// Casts across from the component to the interface it also implements. Null in gives null out, so
// a handle whose card has gone needs no test of its own.
AutoPlayCard* cardOf(engine::Component* c) { return c ? dynamic_cast<AutoPlayCard*>(c) : nullptr; }

void logStopped() { engine::Log::tagged(engine::LogLevel::Warning, "AutoPlay", "自動播放已停止！"); }

Image* icon(Node* parent, const char* name, const char* sprite, float size) {
    Image* i = UiFactory::image(parent, name, engine::Color::white(), {size, size});
    i->setSprite(sprite);
    // Taps pass through the icon to the toggle or button that carries it.
    i->raycastTarget = false;
    return i;
}

}  // namespace

AutoPlayScript* AutoPlayScript::build(Node* parent, Node* screen) {
    auto* a = parent->addComponent<AutoPlayScript>();
    if (!screen) screen = parent;

    // The play toggle: on (idle) shows the play sign, off (running) the stop sign.
    Image* playBg = UiFactory::image(parent, "AutoPlay_Toggle", kLeaf, {150, 150});
    playBg->cornerRadius = 75;
    auto* prt = playBg->rectTransform();
    prt->anchorMin = prt->anchorMax = {1, 1};
    prt->pivot = {1, 1};
    prt->anchoredPosition = {-40, -40};
    a->toggle_Play = playBg->node()->addComponent<Toggle>();
    a->toggle_Play->graphic = icon(playBg->node(), "Play", "autoplay/Play", 96);
    // On means idle, so the toggle starts on, and without sending a change that would count as a
    // press.
    a->toggle_Play->setIsOnWithoutNotify(true);
    a->stopIcon = icon(playBg->node(), "Stop", "autoplay/Stop", 96)->node();
    a->stopIcon->setActive(false);
    Label* playText = UiFactory::label(playBg->node(), "Text", engine::Localization::get("AutoPlay/Play"), 34);
    playText->hAlign = HAlign::Center;
    playText->raycastTarget = false;
    auto* trt = playText->rectTransform();
    trt->anchorMin = trt->anchorMax = {0.5f, 0};
    trt->pivot = {0.5f, 1};
    trt->anchoredPosition = {0, -8};
    trt->sizeDelta = {260, 50};

    Image* settingBg = UiFactory::image(parent, "AutoPlay_Setting", engine::Color(0.93f, 0.96f, 0.91f), {110, 110});
    settingBg->cornerRadius = 55;
    auto* srt = settingBg->rectTransform();
    srt->anchorMin = srt->anchorMax = {1, 1};
    srt->pivot = {1, 1};
    // Measured from the top right corner: the toggle spans 40 to 190 from the right, so 210 leaves
    // a gap of 20. The centres line up, as 60 + 110 / 2 = 115 and 40 + 150 / 2 = 115.
    srt->anchoredPosition = {-210, -60};
    a->btn_Setting = settingBg->node()->addComponent<Button>();
    icon(settingBg->node(), "Icon", "autoplay/Settings", 76);

    // While it runs: the whole screen is the way out.
    Image* exitBg = UiFactory::image(screen, "ExitPlayBG", engine::Color(0, 0, 0, 0.08f));
    exitBg->rectTransform()->stretch();
    a->btn_ExitPlayBG = exitBg->node()->addComponent<Button>();
    Label* exitText = UiFactory::label(exitBg->node(), "Text", engine::Localization::get("AutoPlay/Exit"), 40,
                                       engine::Color(0.2f, 0.23f, 0.21f));
    exitText->hAlign = HAlign::Center;
    exitText->raycastTarget = false;
    auto* ert = exitText->rectTransform();
    ert->anchorMin = {0, 0};
    ert->anchorMax = {1, 0};
    ert->pivot = {0.5f, 0};
    ert->anchoredPosition = {0, 120};
    ert->sizeDelta = {-100, 70};
    exitBg->node()->setActive(false);
    return a;
}

// Resolved from the handle at each call, because the pager can go during any of the loop's waits;
// callers must test for null.
AutoPlayPager* AutoPlayScript::scrollCardScript() const {
    engine::Component* c = scrollCardScript_.get();
    return c ? dynamic_cast<AutoPlayPager*>(c) : nullptr;
}

void AutoPlayScript::awake() {
    me = this;
    if (btn_ExitPlayBG) btn_ExitPlayBG->node()->setActive(false);
}

void AutoPlayScript::start() {
    if (btn_ExitPlayBG) btn_ExitPlayBG->node()->setActive(false);
    // A second start would add every listener again, and one press would then act twice.
    if (wired_) return;
    wired_ = true;
    const std::string language = engine::Localization::currentLanguage();
    if (language == "ja" || language == "ko") {
        // Translated voices are not offered there.
        HideUI(true);
        return;
    }
    // The listeners hold a handle instead of `this`, so a press that arrives after the component
    // is gone finds nothing to call.
    engine::Handle<AutoPlayScript> self(this);
    if (btn_Setting)
        btn_Setting->onClick.add([] {
            SoundService::get().playClick();
            HubService::get().openHalf("setting_autoplay");
        });
    if (toggle_Play)
        toggle_Play->onValueChanged.add([self](bool isOn) {
            if (AutoPlayScript* a = self.get()) a->OnPlayToggle(isOn);
        });
    if (btn_ExitPlayBG)
        btn_ExitPlayBG->onClick.add([self] {
            // The stop comes first because it also ends the last sound button's sound; the click
            // is played after that.
            if (AutoPlayScript* a = self.get()) a->StopAutoPlay();
            SoundService::get().playClick();
        });
}

void AutoPlayScript::HideUI(bool isHide) {
    if (toggle_Play) toggle_Play->node()->setActive(!isHide);
    if (btn_Setting) btn_Setting->node()->setActive(!isHide);
}

// Turning the toggle off is the request to play. When packs are missing it is set back on, and the
// change this sends returns at the first line.
void AutoPlayScript::OnPlayToggle(bool isOn) {
    if (isOn) return;  // set back after a stop
    if (!CheckSoundDownload()) {
        toggle_Play->setIsOn(true);
        return;
    }
    StartAutoPlay();
}

// True when playback may begin. Otherwise it leaves the missing packs for the download dialog,
// opens it and returns false; playback does not resume from here, the user presses play again.
bool AutoPlayScript::CheckSoundDownload() {
    if (!G::playEnSentence && !G::playLocSentence && !G::playLoc) return true;
    const int loc = static_cast<int>(Data_SSS::GetLanguageID(true));
    const int en = static_cast<int>(Data_SSS::GetLanguageID(false));
    const Data_SSS record = Data_SSS::GetData();
    std::set<SoundPackKey> missing;
    std::set<int> orchards;
    // The thousands of a word id give its orchard: 12034 / 1000 = 12. The set keeps each orchard
    // once, however many of its words are on the page.
    if (wordIds)
        for (int32_t id : wordIds()) orchards.insert(id / 1000);
    for (int orchard : orchards) {
        if (G::playLocSentence && !Data_SSS::CheckAudio(record, orchard, loc)) missing.insert({orchard, loc});
        if (G::playEnSentence && !Data_SSS::CheckAudio(record, orchard, en)) missing.insert({orchard, en});
    }
    const int word = static_cast<int>(soundPackID::Word);
    if (G::playLoc && !Data_SSS::CheckAudio(record, word, loc)) missing.insert({word, loc});
    // Past the early return the English word pack is required whatever playEn says.
    if (!Data_SSS::CheckAudio(record, word, en)) missing.insert({word, en});
    if (missing.empty()) return true;
    DownloadSoundRequest::downloadPacks = missing;
    HubService::get().openDownloadSound();
    return false;
}

void AutoPlayScript::showControls(bool idle) {
    if (btn_Setting) btn_Setting->node()->setActive(idle);
    // The page may leave any of these unset, so each is tested.
    for (Node* n : {obj_Next, obj_Prev, obj_Peek, obj_Exit})
        if (n) n->setActive(idle);
    if (btn_ExitPlayBG) btn_ExitPlayBG->node()->setActive(!idle);
    if (stopIcon) stopIcon->setActive(!idle);
}

void AutoPlayScript::StartAutoPlay() {
    if (cts_) return;
    SoundService::get().stopMusic();
    Screen::get().setSleepTimeout(Screen::NeverSleep);
    showControls(false);
    // Each run has its own token, so a new start cannot revive an old run. It is stored before the
    // routine starts, because the routine may call StopAutoPlay, which returns at once while cts_
    // is empty.
    cts_ = std::make_shared<bool>(false);
    startRoutine(AutoPlay(cts_));
}

void AutoPlayScript::StopAutoPlay() {
    if (!cts_) return;
    *cts_ = true;
    // Emptied before the calls below, so a nested stop returns at the guard. The routines hold
    // their own copies of the pointer and can still read the flag.
    cts_.reset();
    // The loop and the sound it waits for end here, even mid-pause.
    stopAllRoutines();
    SoundService::get().resumeMusic();
    Screen::get().setSleepTimeout(Screen::SystemSetting);
    showControls(true);
    // Needed when the stop did not come from the toggle; OnPlayToggle ignores a change to on.
    if (toggle_Play && !toggle_Play->isOn()) toggle_Play->setIsOn(true);
    SoundButton::StopLastSoundButton();
}

void AutoPlayScript::onDisable() { StopAutoPlay(); }

void AutoPlayScript::onDestroy() {
    StopAutoPlay();
    if (me.get() == this) me.reset();
}

// The argument is ignored: leaving and coming back both stop the run. The stop is passed to
// after() with no delay instead of being made inside the callback.
void AutoPlayScript::onApplicationPause(bool) {
    engine::Log::info("Pause");
    after(0, [this] { StopAutoPlay(); });
}

void AutoPlayScript::onApplicationFocus(bool) {
    engine::Log::info("Focus");
    after(0, [this] { StopAutoPlay(); });
}

Routine AutoPlayScript::AutoPlay(Token t) {
    while (true) {
        if (*t) break;
        co_await PlayCurrentCard(t);
        if (*t) break;
        AutoPlayPager* pager = scrollCardScript();
        // With playLoop on, the last page does not end the run: NextPage goes round to the first
        // word.
        if (!pager || (pager->IsLastPage() && !G::playLoop)) {
            StopAutoPlay();
            co_return;
        }
        co_await WaitSeconds{intervalBeforeCard};
        if (*t) break;
        pager = scrollCardScript();
        if (!pager) {
            StopAutoPlay();
            co_return;
        }
        // A single word with playLoop on is repeated in place.
        if (!pager->isOnePage()) pager->NextPage(false);
        // ScrollCardScript takes 0.325 s to turn and picks its new main card only at the end. This
        // wait must stay longer than that, or the loop would read the old card again.
        co_await WaitSeconds{intervalCard};
    }
    logStopped();
}

Routine AutoPlayScript::PlayCurrentCard(Token t) {
    AutoPlayPager* pager = scrollCardScript();
    // Taken once, so both rounds speak the same card. Without a pager the handle is empty and the
    // round passes without sound.
    const Card card(pager ? pager->GetMainCard() : nullptr);
    co_await PlayAll(card, t);
    if (*t || !G::playAllTwice) co_return;
    co_await WaitSeconds{intervalCard};
    if (*t) co_return;
    co_await PlayAll(card, t);
}

Routine AutoPlayScript::PlayAll(Card card, Token t) {
    if (G::playEn || G::playLoc) co_await PlayWordSequence(card, t);
    if (*t) co_return;
    if (G::playEnSentence || G::playLocSentence) {
        // This pause is also taken when both word switches are off and the sentence comes first.
        co_await WaitSeconds{intervalWordSentence};
        if (*t) co_return;
        co_await PlaySentenceSequence(card, t);
    }
}

// Two PlaySound calls with opposite flags cover both languages. With playLocFirst off the order is
// English, pause, translation; with it on, the reverse. A language that is switched off makes no
// sound in its turn.
Routine AutoPlayScript::PlayWordSequence(Card card, Token t) {
    co_await PlaySound(card, G::playLocFirst, false, t);
    if (*t) co_return;
    // The gap belongs between two languages, so it is skipped unless both are on: 1.75 s when
    // long, else 0.5 s.
    if (G::playEn && G::playLoc) co_await WaitSeconds{G::playIntervalLong ? intercalEnLocLong : intervalEnLoc};
    if (*t) co_return;
    co_await PlaySound(card, !G::playLocFirst, false, t);
}

Routine AutoPlayScript::PlaySentenceSequence(Card card, Token t) {
    co_await PlaySound(card, G::playLocFirst, true, t);
    if (*t) co_return;
    if (G::playEnSentence && G::playLocSentence) co_await WaitSeconds{G::playIntervalLong ? intercalEnLocLong : intervalEnLoc};
    if (*t) co_return;
    co_await PlaySound(card, !G::playLocFirst, true, t);
}

// g++ 12 may destroy a temporary inside a co_await expression twice: each
// sound is named before it is awaited.
Routine AutoPlayScript::PlaySound(Card card, bool locFirst, bool isSentence, Token t) {
    // Here locFirst selects the language of this one sound: true the translation, false the
    // English.
    if (locFirst) {
        if (!(isSentence ? G::playLocSentence : G::playLoc)) co_return;
        if (AutoPlayCard* c = cardOf(card.get())) {
            Routine sound = isSentence ? c->PlaySentenceLocalizeAsync(true) : c->PlaySoundLocalizeAsync();
            co_await std::move(sound);
        }
        co_return;
    }
    const bool on = isSentence ? G::playEnSentence : G::playEn;
    if (AutoPlayCard* c = on ? cardOf(card.get()) : nullptr) {
        Routine sound = isSentence ? c->PlaySentenceAsync(G::playEnSlow, true) : c->PlaySoundAsync(G::playEnSlow, true);
        co_await std::move(sound);
    }
    if (*t || !G::playEnTwice) co_return;
    co_await WaitSeconds{intervalEnLoc};
    if (*t || !on) co_return;
    // The card is looked up again because it may have gone during the first sound or the pause;
    // the earlier pointer must not be reused.
    if (AutoPlayCard* c = cardOf(card.get())) {
        Routine again = isSentence ? c->PlaySentenceAsync(G::playEnSlow, true) : c->PlaySoundAsync(G::playEnSlow, true);
        co_await std::move(again);
    }
}
