/*
 * Runs a spelling quiz one word at a time. SetUpQuestionSet covers the change of word and calls
 * ask, which takes the next id from the host's queue, fills the SpellingQuestion and, in a
 * challenge, starts the clock. The result comes back through Checked to CorrectDo or WrongDo; in a
 * challenge these schedule the next question themselves, while a practice waits for NextDo. The
 * delayed steps rely on two flags: answering_ is true only while a question waits for its answer,
 * and ended_ is set before the result is shown, so that a run reports it once. The host has to be
 * set before InitData, and InitData called before the first SetUpQuestionSet.
 */
#include "app/learning/Challenge_TypeC.h"

#include <algorithm>

#include "app/core/ExtensionMethods.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/Utilities.h"
#include "app/learning/Check_Multiple_Script.h"
#include "app/learning/QuizUi.h"
#include "app/learning/SpellingQuestion.h"
#include "app/learning/SpellingRules.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButton.h"
#include "app/sound/SoundButtonView.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "app/ui/TextFit.h"
#include "app/ui/Turtle2D.h"
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Handle;
using engine::Node;
namespace ui = engine::ui;

namespace {
constexpr float kWidth = 1000;
const Color kInk{0.17f, 0.20f, 0.18f};
const Color kSoftInk{0.45f, 0.47f, 0.45f};
const Color kLeaf{0.30f, 0.62f, 0.36f};
const Color kBar{0.0f, 0.75f, 0.86f};

using QuizUi::show;

// A top-anchored place in the quiz area.
void atTop(Node* n, float y, engine::Vec2 size, float x = 0) {
    // The pivot is the top centre and y counts downwards from the parent's top edge, so y = 240
    // becomes an anchored position of -240.
    auto* rt = ui::RectTransform::ensure(n);
    rt->setAnchors({0.5f, 1}, {0.5f, 1});
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = size;
    rt->anchoredPosition = {x, -y};
}

// The peek button: the hint letters show while it is held.
class PeekHold : public engine::Component, public ui::PointerDownHandler, public ui::PointerUpHandler {
public:
    // Tested before each use, because the button's events can outlive the quiz they point to.
    Handle<Challenge_TypeC> quiz;
    void onPointerDown(ui::PointerEvent&) override {
        if (quiz) quiz->PeekDown();
    }
    void onPointerUp(ui::PointerEvent&) override {
        if (quiz) quiz->PeekUp();
    }
    std::string typeName() const override { return "PeekHold"; }
};
}  // namespace

Node* Challenge_TypeC::build(Node* parent) {
    Node* root = ui::UiFactory::stretched(parent, "Challenge_TypeC");
    auto* c = root->addComponent<Challenge_TypeC>();
    // The callbacks below capture this handle and not c, so each can test that the quiz still
    // exists before it calls it.
    Handle<Challenge_TypeC> self(c);

    // Stars and the time bar (a challenge only).
    c->ProgressStarParentGO = ui::UiFactory::node(root, "ProgressStarParentGO");
    atTop(c->ProgressStarParentGO, 40, {kWidth, 170});
    for (int i = 0; i < 3; ++i) {
        ui::Image* star = ui::UiFactory::image(c->ProgressStarParentGO, "Star_" + std::to_string(i), Color::white(),
                                               {96, 96});
        star->setSprite("learning/Star");
        star->raycastTarget = false;
        // The index less one gives x = -116, 0 and 116, which centres the three stars.
        atTop(star->node(), 0, {96, 96}, (float(i) - 1) * 116);
        c->StarsGO.push_back(star->node());
    }
    ui::Image* track = ui::UiFactory::image(c->ProgressStarParentGO, "TimeBarBack", Color(0.90f, 0.90f, 0.87f),
                                            {kWidth - 160, 26});
    track->cornerRadius = 13;
    track->raycastTarget = false;
    atTop(track->node(), 130, {kWidth - 160, 26});
    c->TimeBarTrans = ui::UiFactory::image(track->node(), "TimeBarTrans", kBar, {kWidth - 160, 26});
    c->TimeBarTrans->cornerRadius = 13;
    c->TimeBarTrans->raycastTarget = false;
    // The bar shrinks through fillAmount, not through its size, so it can stay stretched over its
    // track while the tween runs from 1 to 0.
    c->TimeBarTrans->fillMethod = ui::Image::FillMethod::Horizontal;
    ui::RectTransform::of(c->TimeBarTrans->node())->stretch();

    c->QuestionNumText = ui::UiFactory::label(root, "QuestionNumText", "", 90, kInk);
    c->QuestionNumText->bold = true;
    c->QuestionNumText->hAlign = ui::HAlign::Right;
    c->QuestionNumText->vAlign = ui::VAlign::Middle;
    atTop(c->QuestionNumText->node(), 40, {260, 110}, kWidth / 2 - 140);

    // The question: the star toggle (practice), the speaker, the meaning, the spelling.
    c->QuestionArea = ui::UiFactory::node(root, "QuestionArea");
    atTop(c->QuestionArea, 240, {kWidth, 1250});
    c->check_Multiple_Script = Check_Multiple_Script::build(c->QuestionArea, "Check_Multiple_Script", 110);
    atTop(c->check_Multiple_Script->node(), 10, {110, 110}, -kWidth / 2 + 70);
    c->soundButton = SoundButtonView::build(c->QuestionArea, "SoundButtonParent");
    atTop(c->soundButton->node(), 0, {130, 130});
    c->chineseAndPartScript = ui::UiFactory::label(c->QuestionArea, "ChineseAndPart", "", 58, kInk);
    c->chineseAndPartScript->hAlign = ui::HAlign::Center;
    c->chineseAndPartScript->vAlign = ui::VAlign::Middle;
    c->chineseAndPartScript->wordWrap = true;
    atTop(c->chineseAndPartScript->node(), 150, {kWidth - 60, 170});
    c->chineseAndPartScript->node()->addComponent<TextFit>();
    c->question = SpellingQuestion::build(c->QuestionArea, kWidth);
    atTop(c->question->node(), 360, {kWidth, 0});
    c->question->onChecked = [self](bool right) {
        if (self) self->Checked(right);
    };
    // Going back before a check changes nothing here. After a check it resets the mascot, and
    // clearing isWrongFlag last keeps a second step back from sending the idle trigger again.
    c->question->onBack = [self](bool afterCheck) {
        if (!self || !afterCheck) return;
        self->eyes();
        if (self->isWrongFlag) self->idle();
        self->isWrongFlag = false;
    };

    // The covers that hide the change from one word to the next.
    Node* covers = ui::UiFactory::node(root, "Covers");
    atTop(covers, 220, {kWidth + 40, 1290});
    c->Covers = covers->addComponent<ui::CanvasGroup>();
    // Neither the group nor its image takes touches, so the cover hides the question without
    // blocking input; blocking is done elsewhere.
    c->Covers->blocksRaycasts = false;
    ui::Image* coverImg = ui::UiFactory::image(covers, "Cover", Color(0.98f, 0.97f, 0.93f), {kWidth + 40, 1290});
    coverImg->raycastTarget = false;
    ui::RectTransform::of(coverImg->node())->stretch();
    covers->setActive(false);

    // Practice: peek (held) and Next.
    c->ButtonParentGO = ui::UiFactory::node(root, "ButtonParentGO");
    auto* bar = ui::RectTransform::of(c->ButtonParentGO);
    bar->setAnchors({0.5f, 0}, {0.5f, 0});
    bar->sizeDelta = {kWidth, 160};
    bar->anchoredPosition = {0, 150};
    c->WatchButton = ui::UiFactory::button(c->ButtonParentGO, "WatchButton", "", {140, 140}, Color::white());
    if (auto* img = c->WatchButton->getComponent<ui::Image>()) img->setSprite("learning/PeekKey");
    ui::RectTransform::of(c->WatchButton->node())->anchoredPosition = {-kWidth / 2 + 90, 0};
    // Peeking needs the press and the release as separate events, which onClick can't give, so
    // this component sits beside the button.
    c->WatchButton->node()->addComponent<PeekHold>()->quiz = self;
    c->NextButton = ui::UiFactory::button(c->ButtonParentGO, "NextButton", engine::Localization::get("Learning/Next"),
                                          {420, 140}, kLeaf);
    if (auto* img = c->NextButton->getComponent<ui::Image>()) img->cornerRadius = 70;
    if (auto* l = c->NextButton->node()->find("Text")->getComponent<ui::Label>()) {
        l->fontSize = 52;
        l->bold = true;
        l->color = Color::white();
    }
    c->NextButton->onClick.add([self] {
        if (self) self->NextDo();
    });
    root->setActive(false);
    return root;
}

// currentNum counts answered questions, not the one on screen: a run of ten starts at 0 of 10 and
// shows 3 of 10 after the third answer.
std::string Challenge_TypeC::Num_text() const {
    return engine::Localization::formatText(kNumFormat,
                                            {Utilities::FormatQuantity(currentNum), Utilities::FormatQuantity(totalNum)});
}

void Challenge_TypeC::SetProgress() {
    if (QuestionNumText) QuestionNumText->setText(Num_text());
}

void Challenge_TypeC::InitData(bool challenge, bool) {
    isChallenge = challenge;
    starNum = 3;
    // Taken now because ask pops ids from this same queue, so its size later is only what remains.
    // Without a host the total is 0.
    totalNum = host_ ? int(host_->questionKey().size()) : 0;
    currentNum = 0;
    current_id = -1;
    // Opens the run again after an earlier result; while it is set, ask and QuitDo return at once.
    ended_ = false;
    answering_ = false;
    SetProgress();
    for (Node* s : StarsGO) s->setActive(true);
    show(ProgressStarParentGO, isChallenge);
    show(ButtonParentGO, !isChallenge);
    show(check_Multiple_Script, !isChallenge);
    PauseTimer(true);
}

void Challenge_TypeC::SetUpQuestionSet() {
    isWrongFlag = false;
    answering_ = false;
    if (question) question->OpenOrCloseBlockButton(false, false);
    const bool empty = !host_ || host_->questionKey().empty();
    // The first question has no earlier word to hide, and an empty queue leads straight to the
    // result, so both skip the cover. Otherwise the cover takes 0.2 s to close and 0.75 * 0.2 =
    // 0.15 s to open.
    const float t = currentNum == 0 || empty ? 0.f : 0.2f;
    if (Covers && t > 0) {
        // A cover still fading from an earlier change would fight the new fade over alpha and
        // could switch the node off midway.
        engine::TweenManager::get().killAll(Covers->node());
        Covers->node()->setActive(true);
        Covers->alpha = 0;
        Handle<ui::CanvasGroup> cg(Covers);
        tween(ui::tweenAlpha(Covers, 1, t)).onComplete([cg, t] {
            if (!cg) return;
            ui::tweenAlpha(cg.get(), 0, 0.75f * t).onComplete([cg] {
                if (cg) cg->node()->setActive(false);
            });
        });
    }
    if (t <= 0) {
        ask();
        return;
    }
    // Waits as long as the fade-in, so the word is replaced when the cover is opaque.
    after(t, [this] { ask(); });
}

void Challenge_TypeC::ask() {
    // The run may have been quit while the cover was closing.
    if (ended_) return;
    if (!host_) return;
    auto& key = host_->questionKey();
    // Content is looked up by id: a word the run holds no record of is left out.
    word_.reset();
    // The key is a reference to the host's queue, so each pop uses up the id for the host as well.
    // The loop stops at the first id that has a record.
    while (!key.empty() && !word_) {
        const int id = key.front();
        key.pop_front();
        word_ = host_->record(id);
        if (!word_) {
            engine::Log::warning("[Challenge] no record of word " + std::to_string(id) + "; it is left out");
            // Skipped words leave the total, so the count can still reach it: ten words with one
            // skipped end at 9 of 9. The total never drops below what is already answered.
            totalNum = std::max(currentNum, totalNum - 1);
            SetProgress();
        }
    }
    // The queue ran out, so the run was completed and the stars left are its result.
    if (!word_) {
        ended_ = true;
        host_->ShowResult(isChallenge, false, starNum);
        return;
    }
    current_id = word_->id;
    if (chineseAndPartScript) {
        const std::string pos = word_->one_pos();
        chineseAndPartScript->setText(pos.empty() ? word_->choice()
                                                  : "<color=#8a8f8aff>" + pos + "</color> " + word_->choice());
        LocaleFontApplier::ApplyFont(chineseAndPartScript);
    }
    if (soundButton) soundButton->InitData(*word_, false, false);
    // The toggle gets a bare pointer into the record, which word_ keeps alive until the next
    // question replaces it.
    if (check_Multiple_Script && !isChallenge) check_Multiple_Script->Init(word_.get());

    // A copy is shuffled for each question, so kTable keeps its order. Its elements are whole code
    // points, so shuffling can't split a character as it could in UTF-8.
    std::u32string table(SpellingRules::kTable);
    ExtensionMethods::Shuffle(table);
    question->SetUp(word_->word_processed(), word_->word_spelling_processed(), table);
    // Has to come before the branch below, because CorrectDo switches the buttons to their
    // answered state and a later call would undo that.
    ChangeAllButton(true);
    if (question->blanks() == 0) {
        // Nothing to type: it can never be filled, so it counts as answered right away.
        CorrectDo();
        return;
    }
    // Set only once the question is complete, since from here ticks count, the clock may resume
    // and the peek button works.
    answering_ = true;
    if (isChallenge) SetUpTimer(SpellingRules::TimeTenths(question->blanks()));
}

// Sets the count and the bar to the same length: 90 tenths give a bar that empties in 9 s. The old
// bar tween is killed first, or two tweens would write fillAmount. The new one goes to the clock
// together with Tick.
void Challenge_TypeC::SetUpTimer(int tenths) {
    timeVal = tenths;
    engine::Tween bar;
    if (TimeBarTrans) {
        engine::TweenManager::get().killAll(TimeBarTrans->node());
        TimeBarTrans->fillAmount = 1;
        bar = ui::tweenFillAmount(TimeBarTrans, 0, float(tenths) / 10.f).setEase(engine::Ease::Linear);
    }
    clock_.start(*this, bar, [this] { Tick(); });
}

void Challenge_TypeC::PauseTimer(bool pause) { clock_.pause(pause); }

bool Challenge_TypeC::timerRunning() const { return clock_.running(); }

float Challenge_TypeC::barValue() const { return TimeBarTrans ? TimeBarTrans->fillAmount : 0.f; }

void Challenge_TypeC::Tick() {
    if (!answering_) return;
    // The test comes before the decrement, so a question of 90 tenths takes 90 ticks to reach 0
    // and the next tick ends it.
    if (timeVal <= 0) {
        // Checked on what was typed: a blank is always still empty, so it is wrong.
        PauseTimer(true);
        question->CheckAnswer();
        return;
    }
    --timeVal;
}

void Challenge_TypeC::Checked(bool right) {
    // Cleared before either branch, so that a late tick or a resume can't act on a question
    // already answered.
    answering_ = false;
    if (right)
        CorrectDo();
    else
        WrongDo();
}

void Challenge_TypeC::eyes() {
    if (Turtle2D* t = host_ ? host_->mascot() : nullptr) t->face()->ShowEyes("none", "none");
}

void Challenge_TypeC::idle() {
    if (Turtle2D* t = host_ ? host_->mascot() : nullptr)
        if (t->T2D_Animator) t->T2D_Animator->setTrigger("Idle01");
}

// Returns the length of the sound, which the callers add to their delays. Without a sound button
// it is 0, and the quiz moves on after the fixed pauses alone.
float Challenge_TypeC::speak() {
    if (!soundButton || !soundButton->soundButton) return 0;
    return soundButton->soundButton->PlaySoundDo(false, false);
}

// Reached from Checked, or directly from ask for a word without blanks. A challenge moves on by
// itself: with a sound of 1.2 s, the next question is set up 0.5 + 1.2 + 0.275 = 1.975 s after the
// answer, and the hub stays blocked until then.
void Challenge_TypeC::CorrectDo() {
    answering_ = false;
    ++currentNum;
    SetProgress();
    isWrongFlag = false;
    if (Turtle2D* t = host_ ? host_->mascot() : nullptr) t->CorrectEffect();
    if (host_) host_->AddToQuestionPassedList(current_id);
    ChangeAllButton(false);
    question->OpenOrCloseBlockButton(true, false);
    if (isChallenge) {
        PauseTimer(true);
        HubService::get().block(true);
        after(0.5, [this] {
            const float len = speak();
            eyes();
            after(len + 0.275, [this] {
                SetUpQuestionSet();
                HubService::get().block(false);
            });
        });
    } else {
        // The id is kept so that NextDo can cancel the speech, and it goes back to 0 once the
        // speech starts, so 0 means nothing is pending.
        playSoundTweener_ = after(0.5, [this] {
            playSoundTweener_ = 0;
            speak();
        });
    }
}

// A practice stops after the feedback: the word isn't counted and Next stays hidden, so the
// learner can't skip it. A challenge counts the word, takes a star and, with a sound of 1.2 s,
// goes on after 1.0 + 1.2 + 0.875 = 3.075 s.
void Challenge_TypeC::WrongDo() {
    isWrongFlag = true;
    if (Turtle2D* t = host_ ? host_->mascot() : nullptr) t->WrongEffect(false);
    if (word_) word_->is_incorrect = true;
    question->OpenOrCloseBlockButton(true, !isChallenge);
    ObjectInSceenInfo::ActivityWrongButtonEffect(question->Trans_UpperWords);
    if (!isChallenge) return;  // the learner mends it with the back button
    ChangeAllButton(false);
    // A wrong answer is added too, so in a challenge this list holds the words that were asked,
    // not those spelled right.
    if (host_) host_->AddToQuestionPassedList(current_id);
    ++currentNum;
    SetProgress();
    PauseTimer(true);
    HubService::get().block(true);
    LoseStar();
    after(1.0, [this] {
        question->ShowOrHideHint(true);
        const float len = speak();
        eyes();
        idle();
        after(len + 0.875, [this] {
            // Released before the ended_ test, or quitting during the delay would leave the hub
            // blocked.
            HubService::get().block(false);
            if (ended_) return;
            if (starNum > 0) {
                SetUpQuestionSet();
            } else {
                ended_ = true;
                if (host_) host_->ShowResult(true, false, 0);
            }
        });
    });
}

void Challenge_TypeC::LoseStar() {
    if (starNum <= 0) return;
    // The new count is also the index of the star to hide: going from 3 to 2 hides star 2, the
    // rightmost, so stars go out from right to left.
    --starNum;
    if (starNum < int(StarsGO.size())) StarsGO[size_t(starNum)]->setActive(false);
}

// Next and the peek button are never shown together, and a challenge shows neither. The back
// button is hidden in both states.
void Challenge_TypeC::ChangeAllButton(bool start_answer) {
    question->ShowBackButton(false);
    if (start_answer) {
        show(NextButton, false);
        show(WatchButton, !isChallenge);
    } else {
        show(NextButton, !isChallenge);
        show(WatchButton, false);
    }
}

void Challenge_TypeC::PeekDown() {
    if (!answering_ || isChallenge) return;
    // Marks the record at the press, however short the peek is.
    if (word_) word_->is_peek = true;
    question->ShowOrHideHint(true);
}

// Has no guard, unlike PeekDown: the question may be answered while the button is held, and the
// release must still hide the hint.
void Challenge_TypeC::PeekUp() { question->ShowOrHideHint(false); }

void Challenge_TypeC::NextDo() {
    // Speech still waiting from the last answer would otherwise be heard over the next word.
    if (playSoundTweener_) {
        cancelAfter(playSoundTweener_);
        playSoundTweener_ = 0;
    }
    SoundButton::StopLastSoundButton();
    SoundService::get().playClick();
    eyes();
    if (isWrongFlag) idle();
    SetUpQuestionSet();
}

void Challenge_TypeC::PauseOrResumeDo(bool isPause) {
    if (!isChallenge) return;
    // Between an answer and the next question the tick stays stopped.
    if (!isPause && !answering_) return;
    PauseTimer(isPause);
}

void Challenge_TypeC::QuitDo() {
    if (ended_) return;
    ended_ = true;
    answering_ = false;
    PauseTimer(true);
    // The second argument tells whether the run was left unfinished: true at 4 of 10, false at 10
    // of 10. With ended_ already set, steps still delayed can neither ask another word nor show a
    // second result.
    if (host_) host_->ShowResult(isChallenge, currentNum != totalNum, starNum);
}
