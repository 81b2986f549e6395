/*
 * Runs a three-option quiz, asking for a word's meaning or for the words missing from a sentence,
 * either as a timed challenge with three stars or as an untimed practice. InitData needs the host
 * set and its queue filled, because it takes the total from there; SetUpQuestionSet then brings up
 * each question and ends the run when the queue is empty. Each answer is reported to the host,
 * after which a challenge speaks the word and moves on by itself while a practice waits for Next.
 * The outstanding delayed step is kept in pending_, so that a new question, a new run or quitting
 * can cancel it.
 */
#include "app/learning/Challenge_TypeA.h"

#include <algorithm>

#include "app/cloud/CloudService.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/Utilities.h"
#include "app/learning/Check_Multiple_Script.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButtonView.h"
#include "app/sound/SoundService.h"
#include "app/ui/ButtonScript.h"
#include "app/ui/HubService.h"
#include "app/ui/Turtle2D.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;
using L = engine::Localization;

namespace {
const Color kInk(0.25f, 0.2f, 0.14f);
const Color kPaper(0.97f, 0.95f, 0.88f);
const Color kOption(1, 1, 1);
const Color kRightFill(0.36f, 0.72f, 0.42f);
const Color kLeaf(0.30f, 0.62f, 0.36f);
constexpr float kOptionW = 960;
constexpr float kOptionH = 200;
const char* const kBlankMark = "<color=#67D5DE>______</color>";

ui::Label* text(Node* parent, const std::string& name, float size, engine::Vec2 pos, engine::Vec2 box) {
    ui::Label* l = ui::UiFactory::centredLabel(parent, name, "", size, kInk, pos, box);
    l->wordWrap = true;
    return l;
}

ui::Button* roundButton(Node* parent, const std::string& name, const std::string& label, engine::Vec2 size,
                        Color color) {
    ui::Button* b = ui::UiFactory::button(parent, name, label, size, color);
    b->node()->getComponent<ui::Image>()->cornerRadius = size.y / 2;
    if (Node* t = b->node()->find("Text")) {
        auto* l = t->getComponent<ui::Label>();
        l->fontSize = 52;
        l->bold = true;
    }
    return b;
}

Node* spriteImage(Node* parent, const std::string& name, const std::string& sprite, engine::Vec2 size,
                  engine::Vec2 pos) {
    ui::Image* i = ui::UiFactory::image(parent, name, Color::white(), size);
    i->setSprite(sprite);
    i->raycastTarget = false;
    ui::RectTransform::of(i->node())->anchoredPosition = pos;
    return i->node();
}
}  // namespace

// Three seconds a word with a floor of 15, in tenths of a second: 4 words give max(15, 12) = 15 s,
// so 150, and 8 words give 24 s, so 240.
int Challenge_TypeA::BlankTenths(int words) { return std::max(15, 3 * words) * 10; }

std::string Challenge_TypeA::NumText(int current, int total) {
    return Utilities::FormatQuantity(current) + "<size=70>/" + Utilities::FormatQuantity(total) + "</size>";
}

// The widgets are made here, after the component exists, and awake does nothing. The quiz that
// comes back has no question yet: InitData and SetUpQuestionSet must follow.
Challenge_TypeA* Challenge_TypeA::build(Node* parent) {
    Node* n = ui::UiFactory::node(parent, "challenge_TypeA_Script");
    ui::RectTransform::of(n)->stretch();
    auto* a = n->addComponent<Challenge_TypeA>();
    a->buildLayout();
    return a;
}

void Challenge_TypeA::awake() {}

void Challenge_TypeA::buildLayout() {
    Node* root = node();
    // Click handlers hold a handle and test it on each click, so a click that comes after the quiz
    // is gone does nothing instead of reaching a dead object.
    engine::Handle<Challenge_TypeA> self(this);
    auto on = [self](auto fn) {
        return [self, fn] {
            if (self) fn(*self.get());
        };
    };

    // Progress, stars and the time bar along the top.
    QuestionNumText = text(root, "QuestionNumText", 90, {0, 0}, {400, 130});
    {
        auto* rt = QuestionNumText->rectTransform();
        rt->setAnchors({0, 1}, {0, 1});
        rt->anchoredPosition = {250, -90};
        QuestionNumText->bold = true;
        QuestionNumText->wordWrap = false;
    }
    ProgressStarParentGO = ui::UiFactory::node(root, "ProgressStarParentGO");
    {
        auto* rt = ui::RectTransform::of(ProgressStarParentGO);
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        rt->sizeDelta = {1100, 260};
        rt->anchoredPosition = {0, -140};
    }
    for (size_t i = 0; i < 3; ++i) {
        const engine::Vec2 at{230 + 125.0f * float(i), 50};
        spriteImage(ProgressStarParentGO, "StarSlot_" + std::to_string(i), "challenge/StarEmpty", {110, 110}, at);
        // Built after the empty star and at the same spot, so it covers it; hiding the full star
        // in LoseStar leaves the empty one showing.
        StarsGO[i] = spriteImage(ProgressStarParentGO, "StarsGO_" + std::to_string(i), "challenge/Star", {110, 110}, at);
    }
    {
        Node* track = ui::UiFactory::image(ProgressStarParentGO, "TimeBarTrack", Color(0.88f, 0.85f, 0.76f), {1000, 34})
                          ->node();
        track->getComponent<ui::Image>()->cornerRadius = 17;
        track->getComponent<ui::Image>()->raycastTarget = false;
        ui::RectTransform::of(track)->anchoredPosition = {0, -70};
        ui::Image* bar = ui::UiFactory::image(track, "TimeBarTrans", Color(1.0f, 0.72f, 0.25f), {1000, 34});
        bar->cornerRadius = 17;
        bar->raycastTarget = false;
        // With the pivot on the left edge, at -500 of a 1000 wide track, scaling x from 1 to 0
        // empties the bar from right to left. A centred pivot would shrink it from both ends.
        bar->rectTransform()->pivot = {0, 0.5f};
        bar->rectTransform()->anchoredPosition = {-500, 0};
        TimeBarTrans = bar->node();
        spriteImage(track, "Clock", "challenge/Clock", {90, 90}, {-520, 0});
    }
    check_Multiple_Script = Check_Multiple_Script::build(root, "check_Multiple_Script", 130);
    {
        auto* rt = ui::RectTransform::of(check_Multiple_Script->node());
        rt->setAnchors({1, 1}, {1, 1});
        rt->anchoredPosition = {-110, -90};
    }

    // The question.
    Node* q = ui::UiFactory::node(root, "RectTrans_Question");
    RectTrans_Question = ui::RectTransform::of(q);
    RectTrans_Question->setAnchors({0.5f, 1}, {0.5f, 1});
    RectTrans_Question->sizeDelta = {1100, 420};
    RectTrans_Question->anchoredPosition = {0, -530};
    GO_Question_Translate = ui::UiFactory::node(q, "GO_Question_Translate");
    ui::RectTransform::of(GO_Question_Translate)->stretch();
    EnglishText = text(GO_Question_Translate, "EnglishText", 120, {0, 40}, {1000, 220});
    EnglishText->bold = true;
    EnglishText->language = "en";
    EnglishText->autoSize = true;
    EnglishText->maxSize = 120;
    soundButton = SoundButtonView::build(GO_Question_Translate, "soundButton");
    ui::RectTransform::of(soundButton->node())->anchoredPosition = {0, -130};
    GO_Question_Blank = ui::UiFactory::node(q, "GO_Question_Blank");
    ui::RectTransform::of(GO_Question_Blank)->stretch();
    {
        ui::Image* card = ui::UiFactory::image(GO_Question_Blank, "BlankCard", Color::white(), {1100, 420});
        card->cornerRadius = 40;
        card->raycastTarget = false;
    }
    BlankText = text(GO_Question_Blank, "BlankText", 60, {0, 0}, {1000, 380});
    BlankText->language = "en";
    BlankText->autoSize = true;
    BlankText->maxSize = 60;
    // The sentence blank's word is said through a speaker nobody sees.
    blankSound_ = SoundButtonView::build(GO_Question_Blank, "BlankSound");
    blankSound_->node()->localScale = {0, 0, 0};
    ReportButtonGO = ui::UiFactory::button(GO_Question_Blank, "ReportButtonGO", "", {110, 110}, Color::white());
    ReportButtonGO->node()->getComponent<ui::Image>()->setSprite("words/Report");
    ui::RectTransform::of(ReportButtonGO->node())->anchoredPosition = {500, 200};
    ReportButtonGO->onClick.add(on([](Challenge_TypeA& a) {
        SoundService::get().playClick();
        if (a.is_show_correct_sign) HubService::get().openSureToAction(0);
    }));
    ReportDoneGO = ui::UiFactory::node(GO_Question_Blank, "ReportDoneGO");
    ui::RectTransform::of(ReportDoneGO)->anchoredPosition = {380, 200};
    spriteImage(ReportDoneGO, "Tick", "challenge/Tick", {70, 70}, {-120, 0});
    ui::UiFactory::centredLabel(ReportDoneGO, "Text", L::get("Challenge/ReportThanks"), 40, kLeaf, {40, 0}, {260, 80});
    ReportFailGO = ui::UiFactory::centredLabel(GO_Question_Blank, "ReportFailGO", L::get("Challenge/ReportFailed"), 40,
                                               Color(0.9f, 0.3f, 0.3f), {250, 270}, {600, 70})
                       ->node();

    // The three options, placed by buttonsY around the holder's middle.
    Node* options = ui::UiFactory::node(root, "Options");
    {
        auto* rt = ui::RectTransform::of(options);
        rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->sizeDelta = {kOptionW, 800};
        rt->anchoredPosition = {0, -180};
    }
    // Index 0 is the right option throughout the class, and 1 and 2 are the wrong ones. The ids of
    // the wrong words are therefore offset by one: option 2 belongs to errorIds_[1]. The player
    // cannot learn the place of the answer because showQuestion shuffles the buttons' heights, not
    // their indexes.
    const char* names[3] = {"CorrectButton", "WrongButton1", "WrongButton2"};
    const char* signNames[3] = {"CorrectSign", "WrongButton1Sign", "WrongButton2Sign"};
    const char* textNames[3] = {"CorrectButtonText", "WrongButton1Text", "WrongButton2Text"};
    const char* infoNames[3] = {"CorrectInfoButton", "WrongButton1InfoButton", "WrongButton2InfoButton"};
    for (size_t i = 0; i < 3; ++i) {
        ui::Button* b = ui::UiFactory::button(options, names[i], "", {kOptionW, kOptionH}, kOption);
        b->node()->getComponent<ui::Image>()->cornerRadius = 50;
        if (Node* t = b->node()->find("Text")) Node::destroyImmediate(t);
        b->node()->addComponent<ButtonScript>();
        buttons[i] = b;
        buttonTexts[i] = text(b->node(), textNames[i], 52, {0, 0}, {kOptionW - 300, kOptionH - 20});
        buttonTexts[i]->autoSize = true;
        buttonTexts[i]->maxSize = 52;
        signs[i] = spriteImage(b->node(), signNames[i], i == 0 ? "challenge/Tick" : "challenge/Cross", {100, 100},
                               {-kOptionW / 2 + 90, 0});
        infoButtons[i] = ui::UiFactory::button(b->node(), infoNames[i], "", {100, 100}, Color::white());
        infoButtons[i]->node()->getComponent<ui::Image>()->setSprite("words/Info");
        ui::RectTransform::of(infoButtons[i]->node())->anchoredPosition = {kOptionW / 2 - 80, 0};
        const int option = int(i);
        infoButtons[i]->onClick.add(on([option](Challenge_TypeA& a) { a.openDetail(option); }));
    }
    // This button has two jobs. Before the answer it gives the right one; once the answer is shown
    // it acts as Next, which is why ChangeAllButton disables only the two wrong buttons.
    buttons[0]->onClick.add(on([](Challenge_TypeA& a) {
        if (a.is_show_correct_sign) {
            a.Next();
            if (auto* bs = a.buttons[0]->node()->getComponent<ButtonScript>()) bs->SetOriginal();
            return;
        }
        a.selected_option = a.optionTexts_[0];
        a.CorrectDo();
    }));
    for (int i : {1, 2})
        buttons[size_t(i)]->onClick.add(on([i](Challenge_TypeA& a) {
            a.selected_option = a.optionTexts_[size_t(i)];
            a.WrongDo(i);
        }));

    // Practice: not sure and Next.
    ButtonParentPractiseGO = ui::UiFactory::node(root, "ButtonParentPractiseGO");
    {
        auto* rt = ui::RectTransform::of(ButtonParentPractiseGO);
        rt->setAnchors({0.5f, 0}, {0.5f, 0});
        rt->sizeDelta = {900, 200};
        rt->anchoredPosition = {150, 200};
    }
    NotSureButton = roundButton(ButtonParentPractiseGO, "NotSureButton", L::get("Challenge/NotSure"), {440, 150},
                                Color(0.96f, 0.72f, 0.3f));
    NotSureButton->onClick.add(on([](Challenge_TypeA& a) {
        SoundService::get().playClick();
        a.NotSureDo();
    }));
    NextButton = roundButton(ButtonParentPractiseGO, "NextButton", L::get("Challenge/Next"), {440, 150}, kLeaf);
    NextButton->onClick.add(on([](Challenge_TypeA& a) {
        SoundService::get().playClick();
        a.Next();
    }));

    // Laid over the question and the options while they change.
    Covers = ui::UiFactory::image(root, "Covers", kPaper, {1242, 1500});
    Covers->rectTransform()->stretch(0, 0, 0, 380);
    Covers->raycastTarget = false;
    Covers->node()->setActive(false);
}

void Challenge_TypeA::onDisable() { pauseTimer(true); }

// The hub outlives this component, so a hold still out when the quiz is destroyed in the middle of
// an answer has to be given back here.
void Challenge_TypeA::onDestroy() {
    clock_.kill();
    block(false);
}

float Challenge_TypeA::timeBarScale() const { return TimeBarTrans ? TimeBarTrans->localScale.x : 0; }

// InitData, QuitDo and onDestroy release the hold without knowing whether one is out; the
// comparison makes such a call do nothing.
void Challenge_TypeA::block(bool on) {
    // One hold at a time, so an ended run can never leave the hub blocked.
    if (on == blocked_) return;
    blocked_ = on;
    HubService::get().block(on);
}

void Challenge_TypeA::setProgress() { QuestionNumText->setText(NumText(currentNum, totalNum)); }

void Challenge_TypeA::InitData(bool challenge, bool sentenceBlank) {
    // Both modes are stored before anything else because the layout switches below and
    // ChangeAllButton read them.
    isChallenge = challenge;
    isSentenceBlank = sentenceBlank;
    // A step left over from an earlier run would otherwise fire into this one and bring up a
    // question or a result at the wrong time.
    if (pending_) cancelAfter(pending_);
    pending_ = 0;
    pauseTimer(true);
    block(false);
    starNum = 3;
    totalNum = host_ ? int(host_->questionKey().size()) : 0;
    currentNum = 0;
    answeredBefore_ = 0;
    // A negative id means that no question has been shown yet; PauseOrResumeDo relies on it to
    // keep the clock from being resumed too early.
    current_id = -1;
    word_.reset();
    setProgress();
    for (Node* s : StarsGO) s->setActive(true);
    ProgressStarParentGO->setActive(isChallenge);
    ButtonParentPractiseGO->setActive(!isChallenge);
    check_Multiple_Script->node()->setActive(!isChallenge);
    RectTrans_Question->anchoredPosition.y = isChallenge ? -530 : -450;
    for (auto* b : infoButtons) b->node()->setActive(false);
    GO_Question_Translate->setActive(!isSentenceBlank);
    GO_Question_Blank->setActive(isSentenceBlank);
    ReportButtonGO->node()->setActive(false);
    ReportDoneGO->setActive(false);
    ReportFailGO->setActive(false);
    ChangeAllButton(false, false, false);
}

// Sets the look of the three options and, through `right`, the flag the other methods read as
// "this question is answered". All false is an open question. WrongDo(2) passes true, false, true:
// a tick on the answer and a cross on the second wrong option. A timeout or "not sure" passes only
// the first as true. In practice it also swaps the "not sure" button for Next.
void Challenge_TypeA::ChangeAllButton(bool right, bool wrong1, bool wrong2) {
    is_show_correct_sign = right;
    signs[0]->setActive(right);
    buttonTexts[0]->color = right ? Color::white() : kInk;
    buttons[0]->node()->getComponent<ui::Image>()->color = right ? kRightFill : kOption;
    signs[1]->setActive(wrong1);
    signs[2]->setActive(wrong2);
    const bool any = right || wrong1 || wrong2;
    for (size_t i : {size_t(1), size_t(2)}) {
        // Locking the wrong options once the answer is shown keeps one question from being counted
        // twice.
        buttons[i]->interactable = !any;
        if (auto* bs = buttons[i]->node()->getComponent<ButtonScript>()) bs->setEnabled(!any);
    }
    if (!isChallenge) {
        NotSureButton->node()->setActive(!any);
        NextButton->node()->setActive(any);
        for (auto* b : infoButtons) b->node()->setActive(any);
        // An option whose word has no record has no page to open.
        if (any && host_)
            for (size_t i : {size_t(1), size_t(2)})
                infoButtons[i]->node()->setActive(host_->record(errorIds_[i - 1]) != nullptr);
    } else {
        for (auto* b : infoButtons) b->node()->setActive(false);
    }
}

void Challenge_TypeA::SetUpQuestionSet() {
    isWrongFlag = false;
    // The cover is skipped when there is nothing to hide: before the first answer, and after the
    // last one, when the result comes next. With 10 questions, the step after the third answer has
    // currentNum 3 and fades in over 0.2 s, then out over 0.15 s.
    const bool first = currentNum == 0 || currentNum >= totalNum;
    const float t = first ? 0.0f : 0.2f;
    if (t > 0) {
        Covers->node()->setActive(true);
        Covers->color.a = 0;
        engine::Handle<ui::Image> cover(Covers);
        tween(ui::tweenAlpha(Covers, 1, t)).onComplete([this, t] {
            tween(ui::tweenAlpha(Covers, 0, 0.75f * t)).onComplete([this] { Covers->node()->setActive(false); });
        });
    }
    selected_option.clear();
    ReportButtonGO->node()->setActive(false);
    ReportDoneGO->setActive(false);
    ReportFailGO->setActive(false);
    // Next can be tapped again while the cover is still fading in. Without the cancel both delayed
    // calls would run, and the second would take another id from the queue, so a question would be
    // passed unanswered.
    if (pending_) cancelAfter(pending_);
    pending_ = 0;
    if (t <= 0) showQuestion();
    else pending_ = after(t, [this] {
        pending_ = 0;
        showQuestion();
    });
}

void Challenge_TypeA::showQuestion() {
    if (!host_) return;
    auto& key = host_->questionKey();
    // A question whose record went missing is passed over, never shown half.
    while (!key.empty() && !host_->record(key.front())) {
        engine::Log::tagged(engine::LogLevel::Warning, "Challenge", "no record for question " + std::to_string(key.front()));
        key.pop_front();
        // The total shrinks with the queue. If one of 10 records is missing, the run counts to 9,
        // and QuitDo can still tell a finished run by comparing the two numbers.
        --totalNum;
        setProgress();
    }
    // Reached when the last question has been answered or the remaining ones were all passed over.
    // A challenge that loses its last star ends in WrongDo or TimeOut instead.
    if (key.empty()) {
        pauseTimer(true);
        host_->ShowResult(isChallenge, false, starNum);
        return;
    }
    current_id = key.front();
    word_ = host_->record(current_id);
    errorIds_ = host_->errorIds(current_id);
    // Remembers the count at the moment of asking. Once currentNum is larger, this question has
    // been answered.
    answeredBefore_ = currentNum;
    reportSent_ = false;
    ChangeAllButton(false, false, false);
    ObjectInSceenInfo::ShuffleArray(buttonsY);
    for (size_t i = 0; i < 3; ++i) {
        Node* b = buttons[i]->node();
        // A tween still running from the last question would go on moving the button, so it is
        // stopped before the position is set again.
        engine::killTweens(b);
        b->localPosition.x = 0;
        ui::RectTransform::of(b)->anchoredPosition = {0, buttonsY[i]};
        if (auto* bs = b->getComponent<ButtonScript>()) bs->SetOriginal();
    }
    int tenths = kMeaningTenths;
    if (!isSentenceBlank) {
        EnglishText->setText(word_->word);
        soundButton->InitData(*word_, false, false);
        // The sound data has to be loaded first, since both the audio check and the playback work
        // on it. A word without audio is shown silently.
        if (soundButton->CheckAudio() && soundButton->soundButton) soundButton->soundButton->PlaySoundDo(false, false);
        check_Multiple_Script->Init(word_.get());
        optionTexts_[0] = word_->choice();
        for (size_t i = 0; i < 2; ++i) {
            const auto other = host_->record(errorIds_[i]);
            // A wrong word without a record leaves an empty option rather than stopping the
            // question.
            optionTexts_[i + 1] = other ? other->choice() : std::string();
        }
        for (auto* l : buttonTexts) l->language.clear();
    } else {
        std::array<std::string, 2> vals;
        // The call fills vals[0] with the right option and vals[1] with the sentence to show, and
        // its return value sets the time: 6 gives 18 s, so 180 tenths.
        const int words = word_->ProcessSentenceBlank(vals);
        BlankText->setText(vals[1]);
        // Loaded but not played, unlike in the meaning quiz: hearing the word would give the
        // answer away. speak uses it after an answer in a challenge.
        blankSound_->InitData(*word_, false, false);
        check_Multiple_Script->Init(word_.get());
        const auto texts = host_->errorTexts(current_id);
        optionTexts_ = {vals[0], texts[0], texts[1]};
        // The same labels serve both kinds of quiz, so each branch sets the language again;
        // otherwise the one from an earlier run would stay.
        for (auto* l : buttonTexts) l->language = "en";
        tenths = BlankTenths(words);
    }
    for (size_t i = 0; i < 3; ++i) buttonTexts[i]->setText(optionTexts_[i]);
    if (isChallenge) SetUpTimer(tenths);
    // Taking the id off the queue is what lets the next call move on. What remains is exactly what
    // is still to be asked.
    key.pop_front();
}

// Starts two things that must agree: the bar's linear shrink, given in seconds, and the countdown
// in timeVal. For 150 tenths the bar takes 15 s.
void Challenge_TypeA::SetUpTimer(int tenths) {
    timeVal = tenths;
    TimeBarTrans->localScale.x = 1;
    clock_.start(*this, engine::tweenScaleX(TimeBarTrans, 0, float(tenths) / 10.0f).setEase(engine::Ease::Linear),
                 [this] { tick(); });
    // The previous answer paused the timer, and tick ignores its calls until this flag is cleared.
    paused_ = false;
}

void Challenge_TypeA::tick() {
    if (paused_) return;
    // Zero is tested before counting down, so a start value of 150 takes 150 ticks to reach 0 and
    // the next one ends the question. TimeOut pauses the timer first, which keeps later ticks from
    // ending it again.
    if (timeVal <= 0) TimeOut();
    else --timeVal;
}

void Challenge_TypeA::pauseTimer(bool pause) {
    paused_ = pause;
    clock_.pause(pause);
}

void Challenge_TypeA::PauseOrResumeDo(bool isPause) {
    if (!isChallenge) return;
    // Resuming is for a question that still waits for its answer.
    if (!isPause && (is_show_correct_sign || current_id < 0 || currentNum > answeredBefore_)) return;
    pauseTimer(isPause);
}

// The word's flag is set before the host is told, because the host is handed only the id and reads
// the outcome from the record.
void Challenge_TypeA::answered(bool wrong) {
    ++currentNum;
    setProgress();
    if (wrong) {
        isWrongFlag = true;
        if (word_) word_->is_incorrect = true;
    }
    if (host_) host_->AddToQuestionPassedList(current_id);
}

// Returns the length of the sound in seconds, or 0 when there is nothing to play, so speakThen can
// wait for it either way.
float Challenge_TypeA::speak() {
    SSSParentScript* s = isSentenceBlank ? blankSound_ : soundButton;
    if (!s || !s->CheckAudio() || !s->soundButton) return 0;
    return s->soundButton->PlaySoundDo(false, false);
}

// Waits half a second, speaks, then waits for the sound and a little more. A 1.2 s sound runs
// `then` 1.975 s after the answer; without audio it runs after 0.775 s. The inner delay replaces
// the outer one in pending_, so a cancel works at both stages.
void Challenge_TypeA::speakThen(std::function<void()> then) {
    pending_ = after(0.5, [this, then = std::move(then)] {
        const float length = speak();
        pending_ = after(double(length) + 0.275, [this, then] {
            // Cleared before `then` runs, since that may start the next question and store a new
            // delay here. Clearing it afterwards would lose that one, and it could no longer be
            // cancelled.
            pending_ = 0;
            then();
        });
    });
}

void Challenge_TypeA::CorrectDo() {
    answered(false);
    if (Turtle2D* t = host_ ? host_->mascot() : nullptr) t->CorrectEffect();
    ChangeAllButton(true, false, false);
    if (isChallenge) {
        pauseTimer(true);
        // Held until the callback below has run. Code that cancels the callback has to release the
        // hold itself, as QuitDo and InitData do.
        block(true);
        speakThen([this] {
            SetUpQuestionSet();
            block(false);
        });
    } else if (isSentenceBlank) {
        ReportButtonGO->node()->setActive(true);
    }
}

void Challenge_TypeA::WrongDo(int button) {
    answered(true);
    if (Turtle2D* t = host_ ? host_->mascot() : nullptr) t->WrongEffect(false);
    ChangeAllButton(true, button == 1, button == 2);
    if (isChallenge) {
        pauseTimer(true);
        block(true);
        // The star goes before the wait, so the player sees it at once and the callback reads the
        // new number. With one star left, starNum becomes 0 and the callback shows the result
        // instead of another question.
        LoseStar();
        speakThen([this] {
            block(false);
            if (starNum > 0) {
                SetUpQuestionSet();
                if (Turtle2D* t = host_ ? host_->mascot() : nullptr) t->setTrigger("Idle01");
            } else if (host_) {
                host_->ShowResult(true, false, 0);
            }
        });
    } else if (isSentenceBlank) {
        ReportButtonGO->node()->setActive(true);
    }
    ObjectInSceenInfo::ActivityWrongButtonEffect(buttons[size_t(button)]->node());
}

void Challenge_TypeA::NotSureDo() {
    // Does nothing once the answer is shown or before a question is up, so a word is counted once.
    if (is_show_correct_sign || !word_) return;
    ++currentNum;
    setProgress();
    if (auto* bs = buttons[0]->node()->getComponent<ButtonScript>()) bs->pointerUpDo();
    // Unsure is a flag of its own: is_incorrect and isWrongFlag stay unset, and Next therefore
    // takes its branch for a question that was not wrong.
    word_->is_unsure = true;
    if (host_) host_->AddToQuestionPassedList(current_id);
    ChangeAllButton(true, false, false);
    if (isSentenceBlank) ReportButtonGO->node()->setActive(true);
}

void Challenge_TypeA::Next() {
    if (Turtle2D* t = host_ ? host_->mascot() : nullptr) {
        // Must be read before SetUpQuestionSet, which clears it for the next question.
        if (isWrongFlag) t->setTrigger("Idle01");
        else t->face()->ShowEyes("none", "none");
    }
    SetUpQuestionSet();
}

// Handled as a wrong answer without a chosen option: no cross is shown, and selected_option stays
// empty as SetUpQuestionSet left it.
void Challenge_TypeA::TimeOut() {
    pauseTimer(true);
    answered(true);
    if (Turtle2D* t = host_ ? host_->mascot() : nullptr) t->WrongEffect(false);
    ChangeAllButton(true, false, false);
    block(true);
    LoseStar();
    speakThen([this] {
        block(false);
        if (starNum > 0) SetUpQuestionSet();
        else if (host_) host_->ShowResult(true, false, 0);
    });
}

void Challenge_TypeA::LoseStar() {
    if (starNum <= 0) return;
    // The lowered number is also the index of the star to hide: from 3 it becomes 2 and hides the
    // rightmost, so stars go from right to left.
    --starNum;
    StarsGO[size_t(starNum)]->setActive(false);
}

void Challenge_TypeA::QuitDo() {
    // Without this, a step waiting for the spoken word could still open another question or show a
    // second result after the run has ended.
    if (pending_) cancelAfter(pending_);
    pending_ = 0;
    pauseTimer(true);
    block(false);
    // Quitting with 4 of 10 answered reports an interrupted run; with all 10 answered it counts as
    // finished, even if the last word was still being spoken.
    if (host_) host_->ShowResult(isChallenge, currentNum != totalNum, starNum);
}

void Challenge_TypeA::openDetail(int option) {
    // A word's page would give the answer away, so it opens only after the question has been
    // answered.
    if (!host_ || !is_show_correct_sign) return;
    SoundService::get().playClick();
    host_->openWordDetail(option == 0 ? current_id : errorIds_[size_t(option - 1)]);
}

void Challenge_TypeA::ForDetailWindow() {
    if (word_) check_Multiple_Script->Refresh(word_.get());
}

void Challenge_TypeA::SureToReport() {
    if (!word_ || reportSent_ || !isSentenceBlank) return;
    // Set before sending, so a second confirmation while the first is under way sends nothing. A
    // failed report clears it again and brings the button back for another try.
    reportSent_ = true;
    ReportButtonGO->node()->setActive(false);
    ReportFailGO->setActive(false);
    std::string question = BlankText->text;
    // Swaps each coloured gap for plain underscores in a copy, leaving the label as it is. The
    // replacement does not contain the searched mark, so continuing from the same position cannot
    // loop forever.
    for (size_t at = question.find(kBlankMark); at != std::string::npos; at = question.find(kBlankMark, at))
        question.replace(at, std::string(kBlankMark).size(), "______");
    CloudService::QuestionReport r;
    r.orchard = ObjectInSceenInfo::GetOrchardText(word_->orchard_id(), false, false);
    r.word = word_->word;
    r.question = question;
    // Listed by index, so the right answer comes first whatever order the buttons had on screen.
    r.options = optionTexts_[0] + "\n" + optionTexts_[1] + "\n" + optionTexts_[2];
    r.selected = selected_option;
    // The reply can arrive after the player has moved on, so the id is kept to compare with the
    // question then showing.
    const int asked = current_id;
    engine::Handle<Challenge_TypeA> self(this);
    CloudService::get().sendQuestionReport(r, [self, asked](bool ok) {
        // The thanks only for a report the cloud kept, and only on its question.
        if (!self || self->current_id != asked) return;
        self->ReportDoneGO->setActive(ok);
        self->ReportFailGO->setActive(!ok);
        if (!ok) {
            self->reportSent_ = false;
            self->ReportButtonGO->node()->setActive(true);
        }
    });
}
