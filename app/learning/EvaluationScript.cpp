/*
 * Builds and runs a short vocabulary test in a dialog of three side-by-side pages: pick a level,
 * mark words, see the result. build lays out the nodes and start hooks up the buttons and toggles.
 * NextDo then drives the flow: it deals words for the chosen level, and on the word page hands the
 * marks and the levels tried so far to LevelTestRule, which either asks for another round or gives
 * the orchard to show. test_level carries that history between rounds. CloseMyself fades the
 * window out and moves the hub's title board back into place.
 */
#include "app/learning/EvaluationScript.h"

#include "app/core/ObjectInSceenInfo.h"
#include "app/learning/LevelTestRule.h"
#include "app/learning/LevelTestWords.h"
#include "app/learning/QuizUi.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HalfDialogLayout.h"
#include "app/ui/HalfWindowScript.h"
#include "app/ui/HubService.h"
#include "app/ui/TextFit.h"
#include "app/ui/ToggleScript.h"
#include "engine/assets/Prefabs.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SnapPager.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
using engine::Handle;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;
namespace L = engine;

namespace {
constexpr float kPanelH = 1560;
// Serves as the viewport width, the width of a page and the step between pages, so one page
// exactly fills the view. Changing it moves all three together, but the chip positions below are
// fixed numbers and would need checking.
constexpr float kPageW = 1065;
// The pages start 170 below the panel's top and end at 170 + 1180 = 1350 of 1560, which leaves 210
// at the bottom. The buttons reach up to 70 + 130 = 200, so 10 units stay free between them.
constexpr float kPagesH = 1180;
const Color kPaper{0.98f, 0.97f, 0.93f};
const Color kInk{0.17f, 0.20f, 0.18f};
const Color kSoftInk{0.38f, 0.40f, 0.38f};
const Color kLeaf{0.30f, 0.62f, 0.36f};
const Color kGrey{0.78f, 0.78f, 0.76f};

using QuizUi::show;
void place(Node* n, float x, float y) { ui::RectTransform::ensure(n)->anchoredPosition = {x, y}; }

// Makes a centred, localized text line. An empty term skips the lookup and leaves the label blank,
// for texts that are filled in later. Each label gets a TextFit and a width 80 less than the page,
// which is 985.
ui::Label* text(Node* parent, const char* name, const std::string& term, float size, float y, float h, bool bold,
                Color c = kInk) {
    ui::Label* l = ui::UiFactory::label(parent, name, term.empty() ? "" : L::Localization::get(term), size, c);
    l->bold = bold;
    l->hAlign = ui::HAlign::Center;
    l->vAlign = ui::VAlign::Middle;
    l->rectTransform()->sizeDelta = {kPageW - 80, h};
    place(l->node(), 0, y);
    l->node()->addComponent<TextFit>();
    return l;
}

// A chip on or off, drawn by its two sprites ("learning/<look>_Off" and "_On").
WordToggleScript* chip(Node* parent, const std::string& name, const std::string& look, Vec2 size, float x, float y) {
    WordToggleScript* w = LevelTestWords::Chip(parent, name, size, {x, y},
                                               {"learning/" + look + "_Off", "learning/" + look + "_On"});
    w->colors = {Color::white(), kInk};
    return w;
}

// Makes a bottom button whose x is measured from the panel's centre line and whose lower edge sits
// 70 above the panel's bottom. With width 420, x = -250 covers -460 to -40 and x = 250 covers 40
// to 460, so Prev and Next stay 80 apart.
ui::Button* pill(Node* parent, const char* name, const std::string& term, float x, float w, Color c) {
    ui::Button* b = ui::UiFactory::button(parent, name, L::Localization::get(term), {w, 130}, c);
    // Half of the 130 height, which rounds the ends fully; the two must change together.
    if (auto* img = b->getComponent<ui::Image>()) img->cornerRadius = 65;
    auto* rt = ui::RectTransform::of(b->node());
    rt->setAnchors({0.5f, 0}, {0.5f, 0});
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = {x, 70};
    if (auto* l = b->node()->find("Text")->getComponent<ui::Label>()) {
        l->fontSize = 50;
        l->bold = true;
        l->color = Color::white();
    }
    return b;
}

// Adds a page that fills the content's height, with its left edge at index times the page width:
// page 2 starts at 2130. The index must be the same constant that is passed to the pager and
// compared with currentPage, or the buttons would act on the wrong page.
Node* page(Node* content, const char* name, int index) {
    Node* p = ui::UiFactory::node(content, name);
    auto* rt = ui::RectTransform::of(p);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0, 1};
    rt->pivot = {0, 0.5f};
    rt->sizeDelta = {kPageW, 0};
    rt->anchoredPosition = {kPageW * float(index), 0};
    return p;
}
}  // namespace

void EvaluationScript::registerWindow() {
    // Registers build under kAsset, so the window is constructed by code whenever that key is
    // asked for.
    engine::Prefabs::registerFactory(kAsset, [](Node* p) { return build(p); });
}

Node* EvaluationScript::build(Node* parent) {
    HalfDialogLayout d = HalfDialogLayout::build(parent, "evaluation", false);
    d.window->can_BG_close = false;
    d.title->setText(L::Localization::get("UI/Window_evaluation"));
    // The dialog's own subtitle, body and yes button are switched off, because the pages and the
    // pills below take their place.
    d.subtitle->node()->setActive(false);
    d.body->node()->setActive(false);
    d.yes->node()->setActive(false);
    Node* panel = d.window->WindowTrans;
    auto* prt = ui::RectTransform::of(panel);
    // Only the height is replaced; the width stays as the dialog layout set it.
    prt->sizeDelta = {prt->sizeDelta.x, kPanelH};
    auto* s = d.root->addComponent<EvaluationScript>();
    s->window = d.window;

    // The transparent 120 square is what takes the touch. The icon is only 90 wide and ignores
    // raycasts, so the tappable area is larger than the drawing.
    ui::Image* x = ui::UiFactory::image(panel, "CloseButton2", Color::clear(), {120, 120});
    s->CloseButton2 = x->node()->addComponent<ui::Button>();
    ui::Image* xIcon = ui::UiFactory::image(x->node(), "Icon", Color::white(), {90, 90});
    xIcon->setSprite("words/Close");
    xIcon->raycastTarget = false;
    auto* xrt = ui::RectTransform::of(x->node());
    xrt->setAnchors({1, 1}, {1, 1});
    xrt->anchoredPosition = {-90, -90};

    // The pages side by side; only the buttons turn them.
    Node* pages = ui::UiFactory::node(panel, "Pages");
    auto* pagesRt = ui::RectTransform::of(pages);
    pagesRt->setAnchors({0.5f, 1}, {0.5f, 1});
    pagesRt->pivot = {0.5f, 1};
    pagesRt->sizeDelta = {kPageW, kPagesH};
    pagesRt->anchoredPosition = {0, -170};
    ui::ScrollView* view = ui::UiFactory::scrollView(pages, "Horizontal Scroll Snap", {kPageW, kPagesH});
    ui::RectTransform::of(view->node())->stretch();
    // With both axes off a drag can't move the content. Otherwise a swipe could reach the word or
    // result page without NextDo having dealt words or worked out a result.
    view->horizontal = false;
    view->vertical = false;
    view->movement = ui::ScrollView::Movement::Unrestricted;
    if (auto* bg = view->getComponent<ui::Image>()) bg->color = Color::clear();
    ui::RectTransform* content = view->content.get();
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    // Room for three pages, 3195 units. Another page would need this factor raised too.
    content->sizeDelta = {kPageW * 3, 0};
    content->node()->setName("Content");
    s->pager = view->node()->addComponent<ui::SnapPager>();
    Node* c = content->node();

    // 0: the level.
    Node* levels = page(c, "Page_Level", kLevelPage);
    text(levels, "Title", "Intro/Level_Title", 58, 470, 140, true);
    text(levels, "Text", "Intro/Level_Text", 42, 360, 110, false, kSoftInk);
    s->LevelGroup = levels->addComponent<ui::ToggleGroup>();
    // Lets the group start with no level chosen. levelChosen turns this off after the first
    // choice.
    s->LevelGroup->allowSwitchOff = true;
    for (int i = 0; i < 3; ++i) {
        // The rows sit at y = 140, -100 and -340. Chips are 180 high, so 60 stays free between
        // them.
        WordToggleScript* t = chip(levels, "Level_" + std::to_string(i), "LevelChip", {760, 180}, 0, 140 - i * 240.f);
        t->toggle_text->fontSize = t->toggle_text->maxSize = 48;
        t->toggle_text->setText(L::Localization::get("Intro/Level_" + std::to_string(i)));
        t->toggle_text->rectTransform()->sizeDelta = {440, 180};
        ui::RectTransform::of(t->toggle_text->node())->anchoredPosition = {-20, 0};
        ui::Image* icon = ui::UiFactory::image(t->node(), "Icon", Color::white(), {130, 130});
        icon->setSprite("learning/Level_" + std::to_string(i));
        icon->raycastTarget = false;
        place(icon->node(), -290, 4);
        t->toggle->setGroup(s->LevelGroup);
        // The position in this list is the level number, which NextDo relies on when it tests
        // entries 1 and 2.
        s->LevelToggles.push_back(t->toggle);
    }

    // 1: the twenty words.
    Node* words = page(c, "Page_WordTest", kWordPage);
    text(words, "Title", "Intro/WordTest_Title", 56, 500, 120, true);
    text(words, "Text", "Intro/WordTest_Text", 40, 410, 80, false, kSoftInk);
    Node* grid = ui::UiFactory::node(words, "Words");
    ui::RectTransform::of(grid)->sizeDelta = {kPageW, 900};
    place(grid, 0, -60);
    for (int i = 0; i < LevelTestRule::kWords; ++i) {
        // Four columns, filled row by row. Word 7 has column 3 and row 1, giving x = -375 + 750 =
        // 375 and y = 340 - 170 = 170. Chips of 230 by 140 leave gaps of 20 across and 30 down.
        const float wx = -375.f + float(i % 4) * 250.f;
        const float wy = 340.f - float(i / 4) * 170.f;
        WordToggleScript* t = chip(grid, "Word_" + std::to_string(i), "WordChip", {230, 140}, wx, wy);
        // Clear of the tick in the corner.
        t->toggle_text->fontSize = t->toggle_text->maxSize = 44;
        t->toggle_text->rectTransform()->sizeDelta = {190, 140};
        s->WordToggles.push_back(t);
    }
    s->MoreWordText = text(words, "MoreWordText", "", 42, -530, 100, true, kLeaf);
    // Hidden through its alpha rather than by switching off the node; the retest announcement is
    // handed this label.
    s->MoreWordText->color.a = 0;

    // 2: the result.
    Node* result = page(c, "Page_Result", kResultPage);
    text(result, "Title", "Evaluation/Result_Title", 52, 430, 130, false, kSoftInk);
    ui::Image* tree = ui::UiFactory::image(result, "Tree", Color::white(), {260, 260});
    tree->setSprite("learning/Level_2");
    tree->raycastTarget = false;
    place(tree->node(), 0, 180);
    s->ResultText = text(result, "ResultText", "", 84, -20, 150, true, kLeaf);
    s->ResultText2 = text(result, "ResultText2", "", 48, -150, 100, false);
    text(result, "Text", "Evaluation/Result_Text", 40, -290, 140, false, kSoftInk)->wordWrap = true;

    // The cover shown while the result is prepared.
    Node* loading = ui::UiFactory::node(pages, "LoadingEffect");
    ui::RectTransform::of(loading)->stretch();
    // The group's alpha fades cover and sprout as one. The node is a child of the pages area, so
    // it doesn't cover the buttons, and ShowEnd has to manage those itself.
    s->LoadingEffectCG = loading->addComponent<ui::CanvasGroup>();
    ui::Image* cover = ui::UiFactory::image(loading, "Cover", kPaper);
    cover->rectTransform()->stretch();
    ui::Image* sprout = ui::UiFactory::image(loading, "Sprout", Color::white(), {220, 220});
    sprout->setSprite("learning/Level_0");
    sprout->raycastTarget = false;
    loading->setActive(false);

    // The buttons under the pages.
    s->PrevButton = pill(panel, "PrevButton", "Button/Prev", -250, 420, kGrey);
    s->NextButton = pill(panel, "NextButton", "Button/Next", 250, 420, kLeaf);
    ui::Image* grey = ui::UiFactory::image(panel, "NextButton_Grey", kGrey, {420, 130});
    grey->cornerRadius = 65;
    auto* grt = grey->rectTransform();
    grt->setAnchors({0.5f, 0}, {0.5f, 0});
    grt->pivot = {0.5f, 0};
    grt->anchoredPosition = {250, 70};
    ui::Label* greyText = ui::UiFactory::label(grey->node(), "Text", L::Localization::get("Button/Next"), 50,
                                               Color::white());
    greyText->bold = true;
    greyText->hAlign = ui::HAlign::Center;
    greyText->vAlign = ui::VAlign::Middle;
    greyText->rectTransform()->stretch();
    s->NextButton_Grey_GO = grey->node();
    s->CloseButton = pill(panel, "CloseButton", "UI/Close", 0, 520, kLeaf);
    s->CloseButtonCG = s->CloseButton->node()->addComponent<ui::CanvasGroup>();

    // The opening fade.
    s->FadeImage = ui::UiFactory::image(panel, "FadeImage", kPaper);
    s->FadeImage->cornerRadius = 48;
    // Touches pass through the fade, so the controls below it respond while it is still clearing.
    s->FadeImage->raycastTarget = false;
    s->FadeImage->rectTransform()->stretch();
    return d.root;
}

void EvaluationScript::start() {
    if (FadeImage) {
        FadeImage->node()->setActive(true);
        FadeImage->color.a = 1;
        // The callback holds a Handle and tests it, since the image may be gone when the tween
        // ends.
        Handle<ui::Image> fade(FadeImage);
        tween(ui::tweenAlpha(FadeImage, 0, 0.5f)).onComplete([fade] {
            if (fade) fade->node()->setActive(false);
        });
    }
    if (MoreWordText) MoreWordText->color.a = 0;
    show(CloseButton, false);
    if (CloseButtonCG) CloseButtonCG->alpha = 0;
    show(LoadingEffectCG, false);
    // Next is live only if a level is already on; otherwise the grey copy is shown until
    // levelChosen swaps it.
    showNext(IsLevelChecked());
    show(PrevButton, false);

    // The listeners keep a Handle instead of a bare pointer, so a late event does nothing once
    // this component is gone.
    Handle<EvaluationScript> self(this);
    NextButton->onClick.add([self] {
        if (self) self->NextDo();
    });
    PrevButton->onClick.add([self] {
        if (self) self->PrevDo();
    });
    for (ui::Button* b : {CloseButton, CloseButton2})
        b->onClick.add([self] {
            if (self) self->CloseMyself();
        });
    for (ui::Toggle* t : LevelToggles)
        t->onValueChanged.add([self](bool on) {
            if (self) self->levelChosen(on);
        });
}

// Camera touch is off while the window is enabled. Tying it to enable and disable means that
// CloseMyself doesn't have to restore it.
void EvaluationScript::onEnable() { OrchardService::get().setTouchCamera(false); }
void EvaluationScript::onDisable() { OrchardService::get().setTouchCamera(true); }

// Keeps exactly one of the two Next nodes requested as visible, so the right-hand spot is either
// live or grey.
void EvaluationScript::showNext(bool on) {
    show(NextButton, on);
    show(NextButton_Grey_GO, !on);
}

void EvaluationScript::levelChosen(bool on) {
    // Choosing another level also switches the former one off, and that event must not affect the
    // button.
    if (!on) return;
    // Once chosen, one level always stays chosen.
    if (LevelGroup) LevelGroup->allowSwitchOff = false;
    showNext(true);
}

bool EvaluationScript::IsLevelChecked() const {
    for (const ui::Toggle* t : LevelToggles)
        if (t && t->isOn()) return true;
    return false;
}

// On the level page this starts a new test, on the word page it evaluates the marks, and on the
// result page it does nothing beyond the click sound.
void EvaluationScript::NextDo() {
    SoundService::get().playClick();
    if (!pager) return;
    if (pager->currentPage() == kWordPage) {
        CalculateLevel();
        return;
    }
    if (pager->currentPage() != kLevelPage) return;
    pager->goToPage(kWordPage);
    show(PrevButton, true);
    // Each start from the level page begins with an empty history, so rounds played before a step
    // back don't count towards the new outcome.
    test_level.clear();
    if (MoreWordText) MoreWordText->color.a = 0;
    // Level 0 is the fallback when neither of the other two toggles is on. Next is not offered
    // before some level is chosen, so in the normal flow 0 means the first chip.
    int level = 0;
    if (LevelToggles.size() > 1 && LevelToggles[1]->isOn())
        level = 1;
    else if (LevelToggles.size() > 2 && LevelToggles[2]->isOn())
        level = 2;
    InitWord(level, false);
}

void EvaluationScript::PrevDo() {
    SoundService::get().playClick();
    if (!pager) return;
    pager->previousPage();
    // Read after the page turn, so it is the page being moved to. The max turns a negative index
    // into the first page.
    const int p = std::max(0, pager->currentPage());
    if (p == kLevelPage || p == kResultPage) show(PrevButton, false);
    // Next can be live without a new check, because leaving the level page required a choice and
    // the group no longer allows switching it off.
    showNext(true);
}

void EvaluationScript::InitWord(int level, bool isEffect) {
    // The newest level goes to the front. A test begun at level 1 and repeated at level 2 leaves
    // {2, 1}, and LevelTestRule::Decide receives the list in that order.
    test_level.insert(test_level.begin(), level);
    LevelTestWords::Show(WordToggles, level, isEffect);
}

std::string EvaluationScript::GetLevelText(int level) { return LevelTestWords::LevelText(level); }

void EvaluationScript::CalculateLevel() {
    // The marks must be read before InitWord, which puts the next round's words on the same
    // toggles. A retest stays on the word page, so the next press of Next comes back here with a
    // longer history.
    const LevelTestOutcome o = LevelTestRule::Decide(test_level, LevelTestWords::Known(WordToggles));
    if (!o.retest) {
        ShowEnd(o.orchard);
        return;
    }
    InitWord(o.level, true);
    LevelTestWords::AnnounceRetest(MoreWordText, o.level, 0.5f);
    SoundService::get().playEffect("flip01", 1);
}

void EvaluationScript::ShowEnd(int orchard_id) {
    // Stored before the animation, so the outcome is on record while the cover is still rising.
    shownOrchard = orchard_id;
    // Switches everything over to the result in one go. It runs when the cover is fully opaque, so
    // the page turn and the text changes are not seen.
    auto arrive = [this, orchard_id] {
        if (pager) pager->goToPage(kResultPage);
        show(CloseButton, true);
        if (CloseButtonCG) CloseButtonCG->alpha = 1;
        show(PrevButton, false);
        if (ResultText) {
            ResultText->setText(ObjectInSceenInfo::GetOrchardText(orchard_id, true, false));
            LocaleFontApplier::ApplyFont(ResultText);
        }
        if (ResultText2) {
            ResultText2->setText(L::Localization::format("Misc/WordRange", LevelTestRule::RangeText(orchard_id)));
            LocaleFontApplier::ApplyFont(ResultText2);
        }
        show(NextButton, false);
        // The grey copy fills the Next spot while the cover is up; both paths below remove it
        // afterwards.
        show(NextButton_Grey_GO, true);
    };
    // The cover rises over the word list, the result is laid under it, and it lifts.
    if (!LoadingEffectCG) {
        arrive();
        show(NextButton_Grey_GO, false);
        return;
    }
    LoadingEffectCG->alpha = 0;
    LoadingEffectCG->node()->setActive(true);
    // The cover takes 0.3 s to rise, stays 2.5 s and lifts in 0.25 s, so the result is clear after
    // about 3.05 s. Only then are the cover node and the grey button switched off.
    tween(ui::tweenAlpha(LoadingEffectCG, 1, 0.3f)).onComplete([this, arrive] {
        arrive();
        tween(ui::tweenAlpha(LoadingEffectCG, 0, 0.25f))
            .setDelay(2.5f)
            .onStart([] { SoundService::get().playEffect("upgrade", 0.8f); })
            .onComplete([this] {
                LoadingEffectCG->node()->setActive(false);
                show(NextButton_Grey_GO, false);
            });
    });
}

void EvaluationScript::CloseMyself() {
    if (isClose) return;
    // Set before the fade begins, so a second tap on either close button during those 0.3 s
    // neither replays the sound nor starts another close.
    isClose = true;
    SoundService::get().playClick();
    Node* board = HubService::get().orchardBoard();
    if (auto* b = ui::RectTransform::of(board)) {
        // The orchard's title board drops back in as the window goes.
        engine::TweenManager::get().killAll(board);
        // The resting place is read before the board is shifted, so the tween ends where the board
        // was found: from y = 40 it jumps to -260 and returns to 40 in 0.75 s after a 0.1 s wait.
        const float home = b->anchoredPosition.y;
        b->anchoredPosition.y = home - 300;
        ui::tweenAnchoredY(b, home, 0.75f).setDelay(0.1f);
    }
    // The card fades, then the half goes at once (its own close would slide it too).
    auto done = [this] {
        if (window) window->CloseWindow(true);
    };
    // Without a canvas group there is nothing to fade, and the window is closed immediately.
    if (window && window->CG) {
        tween(ui::tweenAlpha(window->CG, 0, 0.3f)).onComplete(done);
        return;
    }
    done();
}
