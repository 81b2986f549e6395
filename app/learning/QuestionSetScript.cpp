/*
 * Builds and drives the screen of one course card: a learn card, a word or meaning with options,
 * or a listening question. SetData shows the group for the question's type and lays out the
 * options, PlaySound then starts its audio, and taps go to QuestionCard, whose Outcome decides
 * what is drawn. A right first answer replays the word and moves on by itself, while a miss
 * reveals the answer and waits for Next or the right option. The rules, session and window are
 * borrowed pointers; the window may be null.
 */
#include "app/learning/QuestionSetScript.h"

#include "app/core/Data_EnglishContent.h"
#include "app/learning/Check_Multiple_Script.h"
#include "app/learning/CoursePlan.h"
#include "app/learning/CourseSession.h"
#include "app/sound/SoundService.h"
#include "app/learning/QuestionCard.h"
#include "app/learning/CourseWindow.h"
#include "app/learning/WordRowLook.h"
#include "app/sound/SSSParentScript.h"
#include "app/sound/SoundButton.h"
#include "app/sound/SoundButtonView.h"
#include "app/studio/Scripts/Utilitys/ShakeWave.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Node;
using engine::TweenManager;

namespace {
const Color kInk(0.25f, 0.2f, 0.14f);
const Color kOption(1.0f, 1.0f, 1.0f);
const Color kRight(0.36f, 0.7f, 0.36f);
const Color kWrong(0.93f, 0.33f, 0.38f);
constexpr float kOptionWidth = 1000;
constexpr float kOptionHeight = 200;
// Local y of the three option rows, top to bottom.
constexpr std::array<float, 3> kRowY{-60, -310, -560};
// Listening rows of type F give up this much width on the left: 1000 becomes 800 and the centre
// moves 100 to the right, so the right edge stays at 500 while the left one goes from -500 to
// -300.
constexpr float kSpeakerRoom = 200;

// A height of 0 means one line, 1.6 times the font size: 44 gives 70.4. The label takes no
// raycasts, so it cannot swallow a tap meant for a button.
ui::Label* text(Node* parent, const std::string& name, float size, Color color, engine::Vec2 pos, float width,
                float height = 0) {
    ui::Label* l = ui::UiFactory::label(parent, name, "", size, color);
    l->rectTransform()->sizeDelta = {width, height > 0 ? height : size * 1.6f};
    l->rectTransform()->anchoredPosition = pos;
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    l->raycastTarget = false;
    return l;
}

SSSParentScript* speaker(Node* parent, const std::string& name, engine::Vec2 pos) {
    SSSParentScript* s = SoundButtonView::build(parent, name);
    ui::RectTransform::of(s->node())->anchoredPosition = pos;
    return s;
}

void setY(Node* n, float y) { ui::RectTransform::of(n)->anchoredPosition.y = y; }
}  // namespace

// The layout is built once, with empty texts; SetData fills it again for each question.
QuestionSetScript* QuestionSetScript::build(Node* parent, const std::string& name, CourseWindow* window,
                                            int index) {
    Node* n = ui::UiFactory::node(parent, name);
    ui::RectTransform::of(n)->stretch();
    auto* card = n->addComponent<QuestionSetScript>();
    card->window_ = window;
    card->index_ = index;
    card->buildLayout();
    return card;
}

void QuestionSetScript::buildLayout() {
    Node* n = node();
    // The click listeners hold this handle and test it before use, rather than relying on a raw
    // pointer to the card.
    engine::Handle<QuestionSetScript> self(this);
    ui::Image* panel = ui::UiFactory::image(n, "Panel", Color(1.0f, 0.99f, 0.95f));
    ui::RectTransform::of(panel->node())->stretch(30, 20, 30, 0);
    panel->cornerRadius = 50;
    panel->raycastTarget = false;

    // Learn card.
    groupA_ = ui::UiFactory::node(n, "QuestionTypeA_Sentence_GO");
    aEnglish_ = text(groupA_, "TypeA_Sentence_EnglishText", 110, kInk, {0, 760}, 1000);
    aEnglish_->bold = true;
    aEnglish_->autoSize = true;
    // With wrapping off and auto size on, a long word shrinks to fit the line instead of breaking.
    aEnglish_->wordWrap = false;
    aEnglish_->maxSize = 110;
    aPhonetic_ = text(ui::UiFactory::node(groupA_, "TypeA_Sentence_PhoneticGO"), "TypeA_Sentence_Phonetic", 44,
                      Color(0.5f, 0.46f, 0.4f), {0, 650}, 1000);
    aPhonetic_->language = "en";
    aSound_ = speaker(groupA_, "TypeA_Sentence_SoundButton", {0, 530});
    Node* meanings = ui::UiFactory::node(groupA_, "TypeA_Sentence_ChineseAndPartScripts");
    // Six rows, 80 apart, run from y 400 down to 0, which leaves the verb status at -90 clear.
    // ShowOrHideTypeAInfo shows as many as the word has meanings, up to these six.
    for (int i = 0; i < 6; ++i) {
        ui::Label* l = text(meanings, "ChineseAndPart_" + std::to_string(i), 46, kInk, {0, 400 - 80.0f * i}, 1000);
        aMeanings_.push_back(l);
    }
    aVerbStatus_ = text(ui::UiFactory::node(groupA_, "TypeA_Sentence_VerbStatusGO"), "TypeA_Sentence_VerbStatusText",
                        36, Color(0.45f, 0.55f, 0.4f), {0, -90}, 1000);
    aStandsFor_ = text(ui::UiFactory::node(groupA_, "TypeA_Sentence_StandsForGO"), "TypeA_Sentence_StandsForText", 36,
                       Color(0.45f, 0.55f, 0.4f), {0, -150}, 1000);
    aSample_ = ui::UiFactory::node(groupA_, "TypeA_Sentence_SampleGO");
    aSentence_ = text(aSample_, "TypeA_Sentence_SentenceText", 44, kInk, {0, -300}, 980, 160);
    aSentence_->wordWrap = true;
    aExample_ = text(aSample_, "TypeA_Sentence_ExampleText", 38, Color(0.45f, 0.4f, 0.35f), {0, -440}, 980, 110);
    aExample_->wordWrap = true;
    aSentenceSound_ = speaker(aSample_, "TypeA_Sentence_SSSscript", {440, -210});
    aOpenInfo_ = ui::UiFactory::button(groupA_, "TypeA_Sentence_openInfoButtonGO",
                                       engine::Localization::get("Learning/MoreInfo"), {360, 100},
                                       Color(0.85f, 0.8f, 0.68f));
    // This button uses the space of the sample sentence, which is hidden whenever the button
    // shows. Its counterpart goes to -580, below the example text.
    setY(aOpenInfo_->node(), -300);
    aCloseInfo_ = ui::UiFactory::button(groupA_, "TypeA_Sentence_closeInfoButtonGO",
                                        engine::Localization::get("Learning/LessInfo"), {360, 100},
                                        Color(0.85f, 0.8f, 0.68f));
    setY(aCloseInfo_->node(), -580);
    aOpenInfo_->onClick.add([self] {
        if (self) self->switchInfo(true);
    });
    aCloseInfo_->onClick.add([self] {
        if (self) self->switchInfo(false);
    });

    // Word or meaning shown, options below.
    groupBC_ = ui::UiFactory::node(n, "QuestionTypeBC_GO");
    bcText_ = text(groupBC_, "TypeBC_EnglishText", 96, kInk, {0, 560}, 1000, 260);
    bcText_->bold = true;
    bcText_->autoSize = true;
    bcText_->maxSize = 96;
    bcSound_ = speaker(groupBC_, "TypeBC_SoundButton", {0, 300});
    // Listening: only the speaker, the word shows after the answer.
    groupE_ = ui::UiFactory::node(n, "QuestionTypeE_GO");
    eText_ = text(groupE_, "TypeE_EnglishText", 96, kInk, {0, 620}, 1000);
    eText_->bold = true;
    eSound_ = speaker(groupE_, "TypeE_SoundButton", {0, 400});
    eSound_->node()->localScale = {1.6f, 1.6f, 1};
    // Meaning shown, three recordings to choose among.
    groupF_ = ui::UiFactory::node(n, "QuestionTypeF_GO");
    fChinese_ = text(groupF_, "TypeF_ChineseText", 64, kInk, {0, 520}, 1000, 240);
    fChinese_->wordWrap = true;
    fEnglish_ = text(groupF_, "TypeF_EnglishText", 80, kInk, {0, 700}, 1000);
    fEnglish_->bold = true;
    const char* fNames[3] = {"TypeF_SoundButtonA", "TypeF_SoundButtonB", "TypeF_SoundButtonC"};
    for (int i = 0; i < 3; ++i) {
        // Speaker i stands beside option row i, so these are indexed by screen row, just as
        // TypeFSoundIds returns its ids.
        fSounds_[static_cast<size_t>(i)] = speaker(groupF_, fNames[i], {-430, kRowY[static_cast<size_t>(i)]});
        // A tap on a recording stops the chain; the button plays its own.
        if (auto* b = fSounds_[static_cast<size_t>(i)]->node()->find("SoundButton")->getComponent<ui::Button>())
            b->onClick.add([self] {
                if (self) self->StopAutoPlay();
            });
    }

    for (int row = 0; row < 3; ++row) {
        const auto r = static_cast<size_t>(row);
        options_[r] = ui::UiFactory::button(n, "Option_" + std::to_string(row), "", {kOptionWidth, kOptionHeight},
                                            kOption);
        options_[r]->node()->getComponent<ui::Image>()->cornerRadius = 40;
        setY(options_[r]->node(), kRowY[r]);
        // Relies on the factory button having a child named "Text" with a label; the result is
        // used without a check.
        optionTexts_[r] = options_[r]->node()->find("Text")->getComponent<ui::Label>();
        optionTexts_[r]->fontSize = 50;
        optionTexts_[r]->color = kInk;
        optionTexts_[r]->autoSize = true;
        optionTexts_[r]->maxSize = 50;
        optionTexts_[r]->wordWrap = true;
        optionTexts_[r]->rectTransform()->stretch(60, 10, 60, 10);
        signs_[r] = ui::UiFactory::image(options_[r]->node(), "Sign", Color::white(), {70, 70});
        signs_[r]->cornerRadius = 35;
        signs_[r]->raycastTarget = false;
        ui::RectTransform::of(signs_[r]->node())->anchoredPosition = {-kOptionWidth / 2 + 70, 0};
        // The listener captures the screen row, not whether it is right. OptionTap looks that up
        // at tap time, so the same listeners serve every question.
        options_[r]->onClick.add([self, row] {
            if (self) self->OptionTap(row);
        });
    }
    notSure_ = ui::UiFactory::button(n, "Unsure_Button", engine::Localization::get("Learning/NotSure"), {420, 130},
                                     Color(0.86f, 0.83f, 0.74f));
    ui::RectTransform::of(notSure_->node())->anchoredPosition = {0, -800};
    notSure_->onClick.add([self] {
        if (self) self->NotSureDo();
    });
    next_ = ui::UiFactory::button(n, "Next_Button", engine::Localization::get("Learning/Next"), {420, 130});
    // Next shares its place with the unsure button. SetData shows one of the two, and a miss swaps
    // them.
    ui::RectTransform::of(next_->node())->anchoredPosition = {0, -800};
    next_->onClick.add([self] {
        if (self) self->NextTap();
    });
    star_ = Check_Multiple_Script::build(n, "check_Multiple_Script", 120);
    ui::RectTransform::of(star_->node())->anchoredPosition = {470, 880};
}

// Null until SetData has been called; the default case is type F, whose prompt is the meaning.
ui::Label* QuestionSetScript::prompt() const {
    if (!rules_) return nullptr;
    switch (rules_->question().type) {
        case CoursePlan::TypeA: return aEnglish_;
        case CoursePlan::TypeB:
        case CoursePlan::TypeC: return bcText_;
        case CoursePlan::TypeE: return eText_;
        default: return fChinese_;
    }
}

// The rules must already be laid out for this question, since rows, texts and sound ids are read
// from them. The pointers are kept for later taps, so both objects have to outlive the card's use.
void QuestionSetScript::SetData(QuestionCard& rules, CourseSession& session) {
    // The chain of the last question has to end before its speakers are given new words.
    StopAutoPlay();
    rules_ = &rules;
    session_ = &session;
    Data_EnglishContent* w = session.word(rules.wordId());
    // Everything is hidden first, so nothing of the previous type remains. When the session lacks
    // the word, the card stays blank.
    for (Node* g : {groupA_, groupBC_, groupE_, groupF_}) g->setActive(false);
    for (auto* b : options_) b->node()->setActive(false);
    notSure_->node()->setActive(false);
    next_->node()->setActive(false);
    if (!w) return;
    const char16_t type = rules.question().type;
    if (window_) window_->ShowOrHideNewWordSign(type == CoursePlan::TypeA);
    star_->Init(w);

    switch (type) {
        case CoursePlan::TypeA: {
            groupA_->setActive(true);
            next_->node()->setActive(true);
            aEnglish_->setText(w->word);
            aPhonetic_->setText(w->phonetic());
            aSound_->InitData(*w, false, false);
            aVerbStatus_->setText(w->verb_status_text());
            aStandsFor_->setText(w->stands_for());
            aSentence_->setText(w->sentence_bold());
            aExample_->setText(w->example());
            aSentenceSound_->InitData(*w, false, true);
            // Comes after the texts are set, because it hides a line when its label is empty. The
            // early return then leaves options and the unsure button hidden, as a learn card asks
            // nothing.
            ShowOrHideTypeAInfo();
            return;
        }
        case CoursePlan::TypeB:
        case CoursePlan::TypeC:
            groupBC_->setActive(true);
            bcText_->setText(type == CoursePlan::TypeB ? w->word : w->choice());
            bcText_->language = type == CoursePlan::TypeB ? "en" : "";
            // Type C loads its sound although the speaker is hidden: OptionTap replays it after
            // the right answer. Showing the speaker earlier would give away the word being asked.
            bcSound_->InitData(*w, false, false);
            bcSound_->node()->setActive(type == CoursePlan::TypeB);
            break;
        case CoursePlan::TypeE:
            groupE_->setActive(true);
            eText_->setText(w->word);
            // The written word would answer a listening question, so it stays hidden and
            // transparent until reveal().
            eText_->node()->setActive(false);
            eText_->color.a = 0;
            eSound_->InitData(*w, false, false);
            // reveal() slides the speaker up to 450, so a reused card has to bring it back.
            setY(eSound_->node(), 400);
            break;
        default: {
            groupF_->setActive(true);
            fChinese_->setText(w->choice());
            // Undoes the slide that reveal() made on the previous question of this type.
            setY(fChinese_->node(), 520);
            fEnglish_->setText(w->word);
            fEnglish_->node()->setActive(false);
            fEnglish_->color.a = 0;
            const auto ids = rules.TypeFSoundIds();
            for (size_t i = 0; i < 3; ++i) {
                const Data_EnglishContent* o = ids[i] >= 0 ? session.word(ids[i]) : nullptr;
                // A row without a wrong word loses its speaker too, matching the option that
                // layoutOptions hides.
                fSounds_[i]->node()->setActive(o != nullptr);
                if (o) fSounds_[i]->InitData(*o, false, false);
            }
            break;
        }
    }
    layoutOptions();
    notSure_->node()->setActive(true);
}

// Texts and ids come in the order right, wrong 1, wrong 2, and rowOf maps them to the screen. With
// rows {1, 0, 2}, texts[0] goes to the middle row and texts[1] to the top one.
void QuestionSetScript::layoutOptions() {
    const auto texts = rules_->OptionTexts();
    const auto& rows = rules_->rows();
    const std::array<int, 3> rowOf{rows.right, rows.wrong1, rows.wrong2};
    const std::array<int32_t, 3> ids{rules_->wordId(), rules_->wrongId1(), rules_->wrongId2()};
    const bool words = rules_->question().type == CoursePlan::TypeC || rules_->question().type == CoursePlan::TypeF;
    for (size_t i = 0; i < 3; ++i) {
        const auto r = static_cast<size_t>(rowOf[i]);
        // A short plot may lack a wrong word: that row stays empty and hidden.
        const bool shown = i == 0 || ids[i] >= 0;
        options_[r]->node()->setActive(shown);
        // Undoes what the last answer left behind: showCorrect() disables the wrong options, and
        // the tints and signs mark the result.
        options_[r]->interactable = true;
        options_[r]->node()->getComponent<ui::Image>()->color = kOption;
        optionTexts_[r]->setText(texts[i]);
        optionTexts_[r]->color = kInk;
        optionTexts_[r]->language = words ? "en" : "";
        signs_[r]->node()->setActive(false);
        // Three recordings: the rows make room for their speakers on the left.
        auto* rt = ui::RectTransform::of(options_[r]->node());
        // A shake left from the last question must stop before x is set, or it would go on
        // overwriting the new position.
        engine::killTweens(options_[r]->node());
        rt->sizeDelta.x = rules_->question().type == CoursePlan::TypeF ? kOptionWidth - kSpeakerRoom : kOptionWidth;
        rt->anchoredPosition.x = optionX();
        // The sign keeps 70 from the row's left edge at either width: x is -430 in a full row and
        // -330 in a type F row.
        ui::RectTransform::of(signs_[r]->node())->anchoredPosition.x = -rt->sizeDelta.x / 2 + 70;
    }
}

// Returns the playing time that callers use for their delays. Without a speaker or audio it is 0,
// so they carry on without waiting for a sound.
float QuestionSetScript::playWord(SSSParentScript* s) {
    if (!s || !s->CheckAudio() || !s->soundButton) return 0;
    return s->soundButton->PlaySoundDo(false, false);
}

void QuestionSetScript::PlaySound() {
    // Lifts the block that OptionTap sets after a right first answer. It is done before the check
    // on the rules, so it happens even when there is no question.
    if (window_) window_->OpenOrCloseBlock(false);
    if (!rules_) return;
    const char16_t type = rules_->question().type;
    if (window_) window_->ShowNoListeningButton(CoursePlan::IsListening(type));
    switch (type) {
        case CoursePlan::TypeA: playWord(aSound_); break;
        case CoursePlan::TypeB: playWord(bcSound_); break;
        case CoursePlan::TypeE: playWord(eSound_); break;
        case CoursePlan::TypeF:
            autoPlaying_ = true;
            playF(0);
            break;
        // Type C lands here and stays silent, because its options are words and the sound would
        // tell the answer.
        default: break;
    }
}

// Plays one recording and schedules the next 0.3 s after its end: a clip of 1.2 s puts the next
// start at 1.5 s. Step 3 is past the last speaker and only clears the flag.
void QuestionSetScript::playF(int step) {
    if (!autoPlaying_ || step > 2) {
        autoPlaying_ = false;
        return;
    }
    const float length = playWord(fSounds_[static_cast<size_t>(step)]);
    // The callback uses a raw this, so the call goes through the component's own tween() and is
    // tied to the card. Keeping it in the member lets StopAutoPlay cancel it.
    TypeF_SoundButtonTweener = tween(TweenManager::get().delayedCall(length + 0.3f, [this, step] { playF(step + 1); }));
}

// Ends the chain by clearing the flag and cancelling the waiting step. A recording that is already
// sounding is not cut off here.
void QuestionSetScript::StopAutoPlay() {
    autoPlaying_ = false;
    TypeF_SoundButtonTweener.kill();
}

// Tapping the right row either scores, moves on after a miss, or is ignored when already taken.
// Any other row counts as a miss only if the card is still unanswered.
void QuestionSetScript::OptionTap(int row) {
    if (!rules_) return;
    const auto& rows = rules_->rows();
    if (row == rows.right) {
        const QuestionCard::Outcome o = rules_->CorrectTap();
        if (o == QuestionCard::Outcome::RightFirstTry) {
            StopAutoPlay();
            const char16_t type = rules_->question().type;
            // Passing false keeps the plain letters on type F options; only the asked word itself
            // is uncovered.
            if (type == CoursePlan::TypeE || type == CoursePlan::TypeF) reveal(false);
            showCorrect();
            if (window_) {
                window_->SetProgress();
                // Set for the time of the replay and the move; PlaySound clears it again.
                window_->OpenOrCloseBlock(true);
                window_->TurtleReaction(true);
            }
            // The right word plays once more before the next card.
            tween(TweenManager::get().delayedCall(0.375f, [this] {
                // Checked again because this runs 0.375 s after the tap, not within it.
                if (!rules_) return;
                SSSParentScript* replay = nullptr;
                switch (rules_->question().type) {
                    case CoursePlan::TypeE: replay = eSound_; break;
                    case CoursePlan::TypeF: replay = fSounds_[static_cast<size_t>(rules_->rows().right)]; break;
                    default: replay = bcSound_; break;
                }
                const float l = playWord(replay);
                // Leaves 0.1 s before the replay ends: a clip of 0.8 s waits 0.7 s. Without audio
                // the difference would be -0.1, so it is clamped to 0 and the card moves at once.
                moveOn(std::max(0.0f, l - 0.1f));
            }));
        } else if (o == QuestionCard::Outcome::MovesOn) {
            // The turtle reacted only to a wrong answer, so after an unsure one there is nothing
            // to return to idle.
            if (rules_->isWrongFlag()) turtleIdle();
            moveOn(0);
        }
        return;
    }
    // The rules go first: they set the miss state that the drawing below reads, and a repeated tap
    // ends here with no second shake or reaction.
    if (rules_->WrongTap() != QuestionCard::Outcome::Missed) return;
    StopAutoPlay();
    if (rules_->question().type == CoursePlan::TypeE || rules_->question().type == CoursePlan::TypeF) reveal(true);
    const auto r = static_cast<size_t>(row);
    signs_[r]->node()->setActive(true);
    signs_[r]->color = kWrong;
    options_[r]->node()->getComponent<ui::Image>()->color = Color(1.0f, 0.86f, 0.87f);
    showCorrect();
    notSure_->node()->setActive(false);
    next_->node()->setActive(true);
    // Runs on the tapped row only; showCorrect() has marked the right one.
    shake(row);
    if (window_) window_->TurtleReaction(false);
}

// Shows the answer like a wrong tap, but marks no option as wrong and triggers neither the shake
// nor the turtle. The click sounds only if the tap counted.
void QuestionSetScript::NotSureDo() {
    if (!rules_) return;
    if (rules_->NotSureTap() != QuestionCard::Outcome::Missed) return;
    SoundService::get().playClick();
    StopAutoPlay();
    if (rules_->question().type == CoursePlan::TypeE || rules_->question().type == CoursePlan::TypeF) reveal(true);
    showCorrect();
    notSure_->node()->setActive(false);
    next_->node()->setActive(true);
}

void QuestionSetScript::NextTap() {
    if (!rules_) return;
    const bool learn = rules_->isLearnCard();
    const bool wasWrong = rules_->isWrongFlag();
    if (rules_->NextTap() != QuestionCard::Outcome::MovesOn) return;
    SoundService::get().playClick();
    // Only a learn card advances the progress here. A missed question was put back in the queue
    // and counts when it is answered right at the first try.
    if (learn) {
        if (window_) window_->SetProgress();
    } else if (wasWrong) {
        turtleIdle();
    }
    moveOn(0);
}

void QuestionSetScript::showCorrect() {
    const auto r = static_cast<size_t>(rules_->rows().right);
    signs_[r]->node()->setActive(true);
    signs_[r]->color = kRight;
    options_[r]->node()->getComponent<ui::Image>()->color = Color(0.84f, 0.95f, 0.8f);
    // The right option stays enabled, so after a miss tapping it moves on just as Next does.
    for (int row : {rules_->rows().wrong1, rules_->rows().wrong2}) options_[static_cast<size_t>(row)]->interactable = false;
}

// Shared by layoutOptions() and shake(), so a row swings around the same x at which it was laid
// out: 100 for type F, otherwise 0.
float QuestionSetScript::optionX() const {
    return rules_ && rules_->question().type == CoursePlan::TypeF ? kSpeakerRoom / 2 : 0;
}

void QuestionSetScript::shake(int row) {
    Node* n = options_[static_cast<size_t>(row)]->node();
    auto* rt = ui::RectTransform::of(n);
    // An earlier shake would compete for the same x. The centre is computed rather than read,
    // since the row may have been stopped in mid swing.
    engine::killTweens(n);
    const float home = optionX();
    auto seq = ShakeWave::no([&](float x) { return ui::tweenAnchoredX(rt, home + x, wave_time); });
    seq.setDelay(0.1f);
    seq.setLink(*n);
}

// Meant for types E and F only, whose word is hidden until an answer. The branch without options
// to relabel treats the question as type E.
void QuestionSetScript::reveal(bool withWords) {
    const char16_t type = rules_->question().type;
    ui::Label* word = type == CoursePlan::TypeE ? eText_ : fEnglish_;
    if (type == CoursePlan::TypeF) {
        if (withWords) rules_->RevealTypeFWords();
        // Read after the words are unlocked, so a label such as "B" comes back as "B. " followed
        // by its word.
        const auto texts = rules_->OptionTexts();
        const auto& rows = rules_->rows();
        const std::array<int, 3> rowOf{rows.right, rows.wrong1, rows.wrong2};
        for (size_t i = 0; i < 3; ++i) {
            optionTexts_[static_cast<size_t>(rowOf[i])]->setText(texts[i]);
            optionTexts_[static_cast<size_t>(rowOf[i])]->language = "en";
        }
        // The target works out to 570, which is 50 above the laid out 520; the type E speaker
        // moves by the same 50, from 400 to 450.
        ui::tweenAnchoredY(ui::RectTransform::of(fChinese_->node()), 225 + 520 - 175, 0.2f).setLink(*node());
    } else {
        ui::tweenAnchoredY(ui::RectTransform::of(eSound_->node()), 450, 0.2f).setLink(*node());
    }
    word->node()->setActive(true);
    // SetData left the alpha at 0. The word appears at full strength, then drops to half after 0.1
    // s and stays there.
    word->color.a = 1;
    engine::Handle<ui::Label> label(word);
    TweenManager::get()
        .delayedCall(0.1f,
                     [label] {
                         if (ui::Label* l = label.get()) l->color.a = 0.5f;
                     })
        .setLink(*node());
}

// Without a delay the window moves within this call, so callers do it last. A delayed move is not
// tied to the card and therefore holds a handle to the window, tested when the time is up.
void QuestionSetScript::moveOn(float delay) {
    if (!window_) return;
    engine::Handle<CourseWindow> w(window_);
    if (delay <= 0) {
        window_->MoveQuestionSetContainer();
        return;
    }
    TweenManager::get().delayedCall(delay, [w] {
        if (w) w->MoveQuestionSetContainer();
    });
}

void QuestionSetScript::turtleIdle() {
    if (window_) window_->TurtleTrigger("Idle01");
}

// Redraws the learn card for the open or closed state. It reads the phonetic, stands-for and verb
// status texts back from their labels, so SetData has to fill those first.
void QuestionSetScript::ShowOrHideTypeAInfo() {
    Data_EnglishContent* w = rules_ && session_ ? session_->word(rules_->wordId()) : nullptr;
    if (!w) return;
    // The parents are switched because each of these labels sits in a node of its own. All three
    // start hidden, and the last two return only in the open state with a text to show.
    aPhonetic_->node()->parent()->setActive(false);
    aStandsFor_->node()->parent()->setActive(false);
    aVerbStatus_->node()->parent()->setActive(false);
    const auto rows = isOpenInfo() ? WordRowLook::FullMeanings(*w) : WordRowLook::ShortMeaning(*w);
    for (size_t i = 0; i < aMeanings_.size(); ++i) {
        const bool shown = i < rows.size();
        aMeanings_[i]->node()->setActive(shown);
        if (!shown) continue;
        const auto& [meaning, part] = rows[i];
        // The part of speech goes before the meaning in its own colour; when it is empty, the tag
        // and the gap are left out as well.
        aMeanings_[i]->setText(part.empty() ? meaning : "<color=#8AA35A>" + part + "</color>  " + meaning);
    }
    aPhonetic_->node()->parent()->setActive(!aPhonetic_->text.empty());
    if (isOpenInfo()) {
        aStandsFor_->node()->parent()->setActive(!aStandsFor_->text.empty());
        aVerbStatus_->node()->parent()->setActive(!aVerbStatus_->text.empty());
    }
    aSample_->setActive(isOpenInfo());
    aOpenInfo_->node()->setActive(!isOpenInfo());
    aCloseInfo_->node()->setActive(isOpenInfo());
}

void QuestionSetScript::switchInfo(bool open) {
    // Written through the returned reference before the redraw, which reads the state from there.
    isOpenInfo() = open;
    SoundService::get().playClick();
    ShowOrHideTypeAInfo();
}

// Keeps a hidden card from going on to its next recording.
void QuestionSetScript::onDisable() { StopAutoPlay(); }
