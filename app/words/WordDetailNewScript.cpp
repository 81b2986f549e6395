/*
 * Builds the word detail page and runs it from opening to close. The opener's list and start word
 * come from WordDetailHandOff, which must be filled before start runs, and go on to the card
 * pager. Closing leads to CloseWindowCallBack, which tells the opener once. A report goes from
 * openReport through toggleChanged and send to ReportDo, and closeReport then clears the form for
 * the next one. The notice after a report fades on its own, apart from the form.
 */
#include "app/words/WordDetailNewScript.h"

#include "app/cloud/CloudService.h"
#include "app/core/Data_EnglishContent.h"
#include "app/core/GameManager.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/HubService.h"
#include "app/words/AutoPlayScript.h"
#include "app/words/CardCover.h"
#include "app/words/ScrollCardScript.h"
#include "app/words/WordDetailHandOff.h"
#include "app/words/WordsUi.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;
using engine::Color;
using engine::Handle;
using engine::Node;
using L = engine::Localization;

namespace {
using WordsUi::click;

// The peek button: held down, every covered field shows.
class PeekButton : public engine::Component, public ui::PointerDownHandler, public ui::PointerUpHandler {
public:
    // The press only uncovers the fields; covering them again is left to the release, so the peek
    // lasts as long as the pointer is down.
    void onPointerDown(ui::PointerEvent&) override {
        click();
        CardCover::ShowAllCard();
    }
    void onPointerUp(ui::PointerEvent&) override { CardCover::SetAllCard(); }
    std::string typeName() const override { return "PeekButton"; }
};

// Cuts blanks and line breaks at both ends and keeps those inside. For "  a b " a is 2 and b is 4,
// so substr takes 3 characters. Text made of blanks alone takes the early return, because there is
// no first character to start from.
std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

ui::Label* centred(Node* parent, const std::string& name, const std::string& text, float size, Color color,
                   engine::Vec2 pos, engine::Vec2 box) {
    return ui::UiFactory::centredLabel(parent, name, text, size, color, pos, box);
}
}  // namespace

// Adds the learner's settings to the fixed category names. At index 1 the pronunciation is tested
// before the phonetic setting, so KK appears only when pronounce is not 1 and phonetic is 1.
// Indexes 3 and 6 get an accent suffix: index 3 with pronounce 1 gives 單字發音(英). An index outside 0
// to 9 gives an empty string.
std::string WordDetailNewScript::CategoryText(int index) {
    if (index < 0 || index >= 10) return {};
    const std::string c = category[index];
    const bool uk = GameManager::pronounce == 1;
    if (index == 1) return uk ? "IPA(英)" : GameManager::phonetic == 1 ? "KK" : "IPA(美)";
    if (index == 3 || index == 6) return c + (uk ? "(英)" : "(美)");
    return c;
}

Node* WordDetailNewScript::build(Node* parent) {
    Node* root = Node::create("worddetail", parent);
    // The tree is put together under an inactive root. awake dereferences fields, such as the
    // canvas group of the report form, that are filled in only further down.
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    // Fully transparent but stretched over the whole page, so that it can carry the button given
    // to HalfWindowScript as its background button.
    ui::Image* black = ui::UiFactory::image(root, "CloseButton_BG", Color(0, 0, 0, 0));
    black->rectTransform()->stretch();
    ui::Button* blackButton = black->node()->addComponent<ui::Button>();
    Node* panel = ui::UiFactory::node(root, "Window");
    // The arguments run left, bottom, right, top, so the panel stops 140 units short of the top
    // edge.
    ui::RectTransform::of(panel)->stretch(0, 0, 0, 140);
    auto* cg = panel->addComponent<ui::CanvasGroup>();
    ui::Image* card = ui::UiFactory::image(panel, "Card", WordsUi::kPaper);
    card->rectTransform()->stretch();
    card->cornerRadius = 56;
    auto* d = root->addComponent<WordDetailNewScript>();
    auto* w = root->addComponent<HalfWindowScript>();
    w->blackImage = black;
    w->blackBGButton = blackButton;
    w->CG = cg;
    w->WindowTrans = panel;
    // The button and toggle callbacks below capture this handle instead of the raw pointer and
    // test it first, so one that runs after the page is gone does nothing.
    Handle<WordDetailNewScript> self(d);
    w->blackBGAction = [self] {
        if (self) self->CloseWindowCallBack();
    };

    // Must exist before the hands-free set-up below, which takes its next and previous controls
    // and uses it as the pager.
    d->scrollCardScript = ScrollCardScript::build(panel);

    // The controls over the cards.
    d->topUIParent = ui::UiFactory::node(panel, "topUIParent");
    ui::RectTransform::of(d->topUIParent)->stretch();
    ui::Button* close = WordsUi::iconButton(d->topUIParent, "CloseButton", "words/Close", 110);
    WordsUi::atTop(close->node(), 30, {110, 110}, -460);
    close->onClick.add([self] {
        if (self) self->CloseWindowCallBack();
    });
    w->closeButtons = {close};
    d->closeButton_ = close;
    ui::Button* report1 = WordsUi::iconButton(d->topUIParent, "reportButton1", "words/Report", 110);
    WordsUi::atTop(report1->node(), 30, {110, 110}, 460);
    ui::Image* peek = ui::UiFactory::image(d->topUIParent, "Peek_Btn", Color::clear(), {110, 110});
    WordsUi::atTop(peek->node(), 30, {110, 110}, 330);
    ui::Image* eye = ui::UiFactory::image(peek->node(), "Icon", Color::white(), {90, 90});
    eye->setSprite("words/Peek");
    // The press has to land on the parent node, which holds PeekButton, and not on the icon drawn
    // over it.
    eye->raycastTarget = false;
    peek->node()->addComponent<PeekButton>();
    Node* hint = ui::UiFactory::node(d->topUIParent, "PeekInfo");
    WordsUi::atTop(hint, 150, {820, 120}, 60);
    auto* hintCG = hint->addComponent<ui::CanvasGroup>();
    // The hint starts invisible and lets touches through to what lies under it. CardCovers
    // receives this canvas group further down, so its alpha can be changed from outside the page.
    hintCG->alpha = 0;
    hintCG->blocksRaycasts = false;
    ui::Image* hintBg = ui::UiFactory::image(hint, "Bg", Color(0.2f, 0.25f, 0.3f, 0.9f), {820, 120});
    hintBg->cornerRadius = 30;
    hintBg->raycastTarget = false;
    centred(hint, "Text", L::get("Word/Info_Peek"), 34, Color::white(), {0, 0}, {780, 110})->wordWrap = true;
    CardCovers::get().info_Canvas = Handle<ui::CanvasGroup>(hintCG);
    ui::Button* report2 = ui::UiFactory::button(d->topUIParent, "reportButton2", L::get("Word/Report"), {260, 90},
                                                Color(0.93f, 0.91f, 0.85f));
    report2->node()->find("Text")->getComponent<ui::Label>()->color = WordsUi::kMuted;
    auto* r2 = ui::RectTransform::of(report2->node());
    r2->setAnchors({0.5f, 0}, {0.5f, 0});
    r2->anchoredPosition = {0, 230};
    for (ui::Button* b : {report1, report2})
        b->onClick.add([self] {
            if (self) self->openReport();
        });

    // Hands-free play: its toggle and settings in the free band between the
    // card and the report button (clear of the card's star and speaker), its
    // exit cover over the whole screen with its hint above the toggle.
    AutoPlayScript* a = AutoPlayScript::build(panel, root);
    // Both controls sit on one line, their centres 490 above the panel's bottom edge: the toggle
    // in the middle and the settings button 220 to its left.
    for (auto [n, x] : {std::pair{a->toggle_Play->node(), 0.0f}, std::pair{a->btn_Setting->node(), -220.0f}}) {
        auto* rt = ui::RectTransform::of(n);
        rt->setAnchors({0.5f, 0}, {0.5f, 0});
        rt->pivot = {0.5f, 0.5f};
        rt->anchoredPosition = {x, 490};
    }
    ui::RectTransform::of(a->btn_ExitPlayBG->node()->find("Text"))->anchoredPosition = {0, 600};
    a->obj_Next = d->scrollCardScript->nextControl();
    a->obj_Prev = d->scrollCardScript->previousControl();
    a->obj_Peek = peek->node();
    a->obj_Exit = close->node();
    a->setPager(d->scrollCardScript);
    // Reads the hand-off at each call, so it gives no ids once CloseWindowCallBack has dropped the
    // list. Null entries are left out, so an index into the ids can be lower than the same word's
    // position in the list.
    a->wordIds = [] {
        std::vector<int32_t> ids;
        if (const auto& list = WordDetailHandOff::get().tmp_data_list)
            for (const auto& w : *list)
                if (w) ids.push_back(w->id);
        return ids;
    };
    d->autoPlayScript = a;

    // The report form.
    d->SureToReportGO = ui::UiFactory::node(panel, "SureToReportGO");
    ui::RectTransform::of(d->SureToReportGO)->stretch();
    d->SureToReportCG = d->SureToReportGO->addComponent<ui::CanvasGroup>();
    ui::Image* dim = ui::UiFactory::image(d->SureToReportGO, "Dim", Color(0, 0, 0, 0.35f));
    dim->rectTransform()->stretch();
    ui::Image* form = ui::UiFactory::image(d->SureToReportGO, "RectTrans_SureToReportBG", Color::white(), {1040, 1300});
    form->cornerRadius = 48;
    d->RectTrans_SureToReportBG = form->node();
    ui::RectTransform::of(form->node())->anchoredPosition = {0, 300};
    ui::Label* title = centred(form->node(), "Title", L::get("Word/Report_Title"), 52, WordsUi::kInk, {0, 560}, {960, 100});
    title->bold = true;
    auto* group = form->node()->addComponent<ui::ToggleGroup>();
    // Having no category chosen is a valid state: a second tap on a category clears it, and
    // closeReport switches all ten off.
    group->allowSwitchOff = true;
    for (int i = 0; i < 10; ++i) {
        // Two columns with rows 120 apart. Index 7 is odd, so x is 250, and 7 / 2 is 3, so y is
        // 420 - 360 = 60.
        const engine::Vec2 pos{i % 2 == 0 ? -250.0f : 250.0f, 420.0f - float(i / 2) * 120};
        ui::Toggle* t = WordsUi::chip(form->node(), "RealReportToggle_" + std::to_string(i),
                                      L::get("Word/Report_Cat_" + std::to_string(i)), {460, 100});
        ui::RectTransform::of(t->node())->anchoredPosition = pos;
        t->setGroup(group);
        t->onValueChanged.add([self](bool on) {
            if (self) self->toggleChanged(on);
        });
        d->RealReportToggle[size_t(i)] = t;
        // These three categories do not fit every word, so each gets a greyed twin at the same
        // position. The twin has no toggle and starts hidden; CheckReportToggle decides which of
        // the two is seen.
        if (i == 1 || i == 2 || i == 4) {
            ui::Image* fake = ui::UiFactory::image(form->node(), "GO_ToggleFake_" + std::to_string(i),
                                                   Color(0.9f, 0.89f, 0.86f), {460, 100});
            fake->cornerRadius = 50;
            fake->rectTransform()->anchoredPosition = pos;
            centred(fake->node(), "Label", L::get("Word/Report_Cat_" + std::to_string(i)), 40,
                    Color(0.75f, 0.73f, 0.69f), {0, 0}, {440, 100});
            (i == 1 ? d->GO_ToggleFake_Phonetic : i == 2 ? d->GO_ToggleFake_Part : d->GO_ToggleFake_VerbStatus) =
                fake->node();
            fake->node()->setActive(false);
        }
    }
    d->GO_SureToReportSendItems = ui::UiFactory::node(form->node(), "GO_SureToReportSendItems");
    ui::RectTransform::of(d->GO_SureToReportSendItems)->stretch();
    d->CG_SureToReportSendItems = d->GO_SureToReportSendItems->addComponent<ui::CanvasGroup>();
    d->AdvancedInputField_description = ui::UiFactory::inputField(
        d->GO_SureToReportSendItems, "AdvancedInputField_description", L::get("Word/Report_Description"), {940, 160});
    ui::RectTransform::of(d->AdvancedInputField_description->node())->anchoredPosition = {0, -320};
    ui::Button* sendButton = ui::UiFactory::button(d->GO_SureToReportSendItems, "Button_SureToReportSend",
                                                   L::get("Word/Report_Send"), {420, 120});
    ui::RectTransform::of(sendButton->node())->anchoredPosition = {230, -520};
    sendButton->onClick.add([self] {
        if (self) self->send();
    });
    ui::Button* cancel = ui::UiFactory::button(form->node(), "NoReportButton", L::get("Word/Report_Cancel"),
                                               {420, 120}, Color(0.72f, 0.72f, 0.70f));
    ui::RectTransform::of(cancel->node())->anchoredPosition = {-230, -520};
    cancel->onClick.add([self] {
        if (self) self->cancelReport();
    });
    // The notice after a send.
    Node* sign = ui::UiFactory::node(panel, "reportSign");
    // The notice hangs from the panel and not from the form, so it stays in sight after
    // closeReport switches the form off.
    WordsUi::atTop(sign, 900, {900, 200});
    d->reportSignCG = sign->addComponent<ui::CanvasGroup>();
    d->reportSignCG->blocksRaycasts = false;
    ui::Image* signBg = ui::UiFactory::image(sign, "Bg", Color(0.2f, 0.25f, 0.3f, 0.92f), {900, 200});
    signBg->cornerRadius = 40;
    signBg->raycastTarget = false;
    d->reportSignText = centred(sign, "reportSignText", "", 42, Color::white(), {0, 0}, {840, 180});
    d->reportSignText->wordWrap = true;
    return root;
}

// Puts the form and the notice into their closed state and publishes the page through the static
// pointer. The hand-off is not read until start.
void WordDetailNewScript::awake() {
    me = this;
    SureToReportCG->alpha = 0;
    SureToReportGO->setActive(false);
    reportSignCG->alpha = 0;
    reportSignCG->node()->setActive(false);
    topUIParent->setActive(true);
    // Every opening starts with every field shown.
    CardCover::Reset();
}

// Passes the opener's list on by shared pointer, so the words are not copied and the list outlives
// the hand-off's own reference. A missing list becomes an empty one, for which StartIndex gives 0.
void WordDetailNewScript::start() {
    auto& h = WordDetailHandOff::get();
    std::shared_ptr<const WordRefs> list = h.tmp_data_list ? h.tmp_data_list : std::make_shared<const WordRefs>();
    scrollCardScript->SetInitialData(list, WordDetailHandOff::StartIndex(*list, h.startId));
    if (h.FromWindowType == WordDetailHandOff::kFromSearch) autoPlayScript->HideUI(true);
}

// The back key, as a learner expects of a page over the home screen: it
// cancels the report form, else it closes the page as its close button does
// (stopping hands-free play first, whose cover hides that button). A dialog
// opened over the page, or the hub busy, keeps the key from it.
void WordDetailNewScript::update() {
    if (!engine::Engine::current().service<engine::Input>().backPressed()) return;
    HubService& hub = HubService::get();
    if (hub.topHalf() != node() || hub.blocked()) return;
    if (SureToReportGO->activeSelf()) {
        cancelReport();
        return;
    }
    if (autoPlayScript) autoPlayScript->StopAutoPlay();
    // The click runs everything attached to the button, of which CloseWindowCallBack is one part.
    // Calling that method directly would tell the opener, but nothing in it shuts the window.
    if (closeButton_) closeButton_->click();
}

// Fades the form out first and leaves the clearing to closeReport, so the learner does not see the
// text and the chosen category vanish.
void WordDetailNewScript::cancelReport() {
    click();
    Handle<WordDetailNewScript> self(this);
    tween(ui::tweenAlpha(SureToReportCG, 0, 0.1f)).onComplete([self] {
        if (self) self->closeReport();
    });
}

// Stops the fades of the notice and the form, which would otherwise go on working on a page that
// is no longer active.
void WordDetailNewScript::onDisable() {
    engine::TweenManager::get().killAll(reportSignCG);
    engine::TweenManager::get().killAll(SureToReportCG);
}

void WordDetailNewScript::onDestroy() {
    // A page that goes without its close (the hub cleared) still tells its opener.
    CloseWindowCallBack();
    // Cleared only if it still points here; a newer page that has already set it in awake must
    // keep it.
    if (me == this) me = nullptr;
}

// The background, the close button and onDestroy can all lead here, and calledBack_ lets only the
// first one through. The callback is moved into a local and the hand-off emptied before it runs.
// An opener that opens another word from inside its callback therefore keeps the hand-off it has
// just filled.
void WordDetailNewScript::CloseWindowCallBack() {
    if (calledBack_) return;
    calledBack_ = true;
    auto& h = WordDetailHandOff::get();
    std::function<void()> back = std::move(h.onClose);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    h.onClose = nullptr;
    h.tmp_data_list.reset();
    if (back) back();
}

void WordDetailNewScript::HideTop(bool isHide) { topUIParent->setActive(!isHide); }

// The order matters: the form must be active and at zero alpha before toggleChanged lays it out
// with no category chosen. CheckReportToggle then fits the categories to the word on screen.
void WordDetailNewScript::openReport() {
    isClosingReport = false;
    SureToReportGO->setActive(true);
    // toggleChanged sounds its switch-off click only at an alpha above 0, so starting from 0 keeps
    // the opening to a single click.
    SureToReportCG->alpha = 0;
    tween(ui::tweenAlpha(SureToReportCG, 1, 0.1f));
    click();
    HideTop(true);
    toggleChanged(false);
    CheckReportToggle();
}

// Shows either the real toggle or its greyed twin, never both. Orchard id 14 marks an idiom here
// and greys categories 1 and 2; category 4 is open only to a word with verb status text. With no
// current word both flags are false, so 1 and 2 stay open and 4 is greyed.
void WordDetailNewScript::CheckReportToggle() {
    const Data_EnglishContent* w = scrollCardScript->GetMainCardData();
    const bool idiom = w && w->orchard_id() == 14;
    const bool verbs = w && !w->verb_status_text().empty();
    RealReportToggle[1]->node()->setActive(!idiom);
    GO_ToggleFake_Phonetic->setActive(idiom);
    RealReportToggle[2]->node()->setActive(!idiom);
    GO_ToggleFake_Part->setActive(idiom);
    RealReportToggle[4]->node()->setActive(verbs);
    GO_ToggleFake_VerbStatus->setActive(!verbs);
}

// Looks at all ten toggles and not just at `on`: when the learner moves to another category, the
// old toggle reports false although one is still chosen. The send items may be hidden only when
// none is on.
void WordDetailNewScript::toggleChanged(bool on) {
    if (on) click();
    bool any = false;
    for (auto* t : RealReportToggle) any = any || t->isOn();
    // Sounds the click when a tap clears the last category. The other conditions keep it silent
    // while closeReport clears the toggles and while openReport sets up the form.
    if (!any && !on && !isClosingReport && SureToReportGO->activeSelf() && SureToReportCG->alpha > 0) click();
    auto* rt = ui::RectTransform::of(RectTrans_SureToReportBG);
    // A quick change of category would otherwise leave two tweens pulling the form to different
    // heights.
    engine::TweenManager::get().killAll(rt);
    if (any) {
        GO_SureToReportSendItems->setActive(true);
        CG_SureToReportSendItems->alpha = 0;
        // The form takes 0.3 seconds to slide from 300 to 200, and the send items begin to fade in
        // after 0.2, when it is nearly in place.
        tween(ui::tweenAlpha(CG_SureToReportSendItems, 1, 0.25f)).setDelay(0.2f);
        tween(ui::tweenAnchoredY(rt, 200, 0.3f));
    } else {
        CG_SureToReportSendItems->alpha = 0;
        GO_SureToReportSendItems->setActive(false);
        tween(ui::tweenAnchoredY(rt, 300, 0.3f));
    }
}

// Reports the first category that is both on and shown, then stops. The activeSelf test passes
// over a toggle that CheckReportToggle has replaced with its greyed twin. If none qualifies, only
// the click is heard and the form stays open.
void WordDetailNewScript::send() {
    click();
    for (int i = 0; i < 10; ++i)
        if (RealReportToggle[size_t(i)]->isOn() && RealReportToggle[size_t(i)]->node()->activeSelf()) {
            ReportDo(CategoryText(i));
            return;
        }
}

// Files the report if the run's budget allows it, then shows the notice and closes the form. A
// spent budget takes the same way out, with the limit text in place of the thanks.
void WordDetailNewScript::ReportDo(const std::string& cat) {
    auto& budget = WordReportBudget::get();
    if (budget.num_of_report < 1) {
        reportSignText->setText(L::get("Word/ReportLimit"));
    } else if (const Data_EnglishContent* w = scrollCardScript->GetMainCardData()) {
        // Counted before the send and not given back here. Starting from 20, the 21st report of a
        // run gets the limit text.
        --budget.num_of_report;
        CloudService::WordErrorReport r;
        r.wordId = w->id;
        r.orchard = ObjectInSceenInfo::GetOrchardText(w->orchard_id(), false, false);
        // Plot ids count from 0 and the report counts from 1, so plot_id 4 is sent as "5".
        r.plot = std::to_string(w->plot_id() + 1);
        r.word = w->word;
        r.choice = w->choice();
        r.category = cat;
        // Has to be read now, because closeReport empties the field once the form has faded.
        r.description = trimmed(AdvancedInputField_description->text());
        CloudService::get().sendWordErrorReport(r);
        reportSignText->setText(L::get("Word/Thx_Report"));
    }
    reportSignCG->alpha = 0;
    reportSignCG->node()->setActive(true);
    Handle<WordDetailNewScript> self(this);
    // An earlier notice may still be waiting to fade out; left running, it would hide the new one
    // too soon.
    engine::TweenManager::get().killAll(reportSignCG);
    tween(ui::tweenAlpha(reportSignCG, 1, 0.4f)).onComplete([self] {
        if (!self) return;
        // Chained to the end of the fade-in, so the notice is up for 0.4 + 2 + 0.5 = 2.9 seconds
        // in all. The node is switched off only after the last fade.
        self->tween(ui::tweenAlpha(self->reportSignCG, 0, 0.5f)).setDelay(2).onComplete([self] {
            if (self) self->reportSignCG->node()->setActive(false);
        });
    });
    tween(ui::tweenAlpha(SureToReportCG, 0, 0.1f)).onComplete([self] {
        if (self) self->closeReport();
    });
}

// Switching off a chosen toggle calls toggleChanged, which hides the send items and slides the
// form back to 300. isClosingReport has to be set before the loop and cleared after it, or that
// call would sound a click nobody made.
void WordDetailNewScript::closeReport() {
    isClosingReport = true;
    AdvancedInputField_description->setText("");
    for (auto* t : RealReportToggle) t->setIsOn(false);
    HideTop(false);
    SureToReportGO->setActive(false);
    isClosingReport = false;
}
