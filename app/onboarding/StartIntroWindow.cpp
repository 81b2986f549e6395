/*
 * Builds the whole first-run window in code: the node tree, the components on it and the pointers
 * between them. The pages are laid side by side in one strip moved by a snap pager, the shared
 * controls sit outside that strip, and full-screen layers are added last. Builder makes the
 * repeated pieces and registers translated texts with StartIntroScript, so the script has to exist
 * before the first of them. Most clicks made here go through handles to the script or the login
 * view, and do nothing once their target is gone.
 */
#include "app/onboarding/StartIntroWindow.h"

#include "app/learning/LevelTestWords.h"
#include "app/onboarding/IntroWordProgress.h"
#include "app/onboarding/StartIntroLanguageButton.h"
#include "app/onboarding/StartIntroLayoutRules.h"
#include "app/onboarding/StartIntroLoginView.h"
#include "app/onboarding/StartIntroRuntimeLayout.h"
#include "app/onboarding/StartIntroScript.h"
#include "app/onboarding/StartIntroSurveyQuestionPage.h"
#include "app/onboarding/StartIntroUserDataSurveyView.h"
#include "app/ui/TextFit.h"
#include "app/ui/ToggleScript.h"
#include "app/ui/Turtle2D.h"
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/SnapPager.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Handle;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

namespace {
const Color kPaper{0.98f, 0.97f, 0.93f};
const Color kInk{0.17f, 0.20f, 0.18f};
const Color kSoftInk{0.38f, 0.40f, 0.38f};
const Color kLeaf{0.30f, 0.62f, 0.36f};
const Color kSky{74 / 255.f, 205 / 255.f, 218 / 255.f};
const Color kGrey{0.78f, 0.78f, 0.76f};
const Color kChip{0.93f, 0.92f, 0.87f};

constexpr float kPageW = StartIntroLayoutRules::DesignWidth;
constexpr float kPageH = StartIntroLayoutRules::PageHeight;

void place(Node* n, float x, float y) { ui::RectTransform::ensure(n)->anchoredPosition = {x, y}; }

// road must be set before text is called with a term or button is called at all, because both bind
// their label through it.
struct Builder {
    StartIntroScript* road = nullptr;

    ui::Label* text(Node* parent, const char* name, const std::string& term, float size, float y, float h = 160,
                    bool bold = false, Color c = kInk) {
        ui::Label* l = ui::UiFactory::label(parent, name, "", size, c);
        l->bold = bold;
        l->hAlign = ui::HAlign::Center;
        l->vAlign = ui::VAlign::Middle;
        l->rectTransform()->sizeDelta = {960, h};
        place(l->node(), 0, y);
        l->node()->addComponent<TextFit>();
        // An empty term leaves the label blank and unbound, for texts that are set at run time,
        // such as a survey question; binding it would have a language change overwrite them.
        if (!term.empty()) road->bindTerm(l, term);
        return l;
    }

    ui::Button* button(Node* parent, const char* name, const std::string& term, float x, float y,
                       Vec2 size = {460, 140}, Color c = kLeaf) {
        ui::Button* b = ui::UiFactory::button(parent, name, "", size, c);
        // Half the height rounds the ends fully: a button 140 high gets a radius of 70.
        if (auto* img = b->getComponent<ui::Image>()) img->cornerRadius = size.y / 2;
        place(b->node(), x, y);
        // Relies on the factory naming the label's node "Text"; build looks it up by the same
        // name.
        if (auto* l = b->node()->find("Text")->getComponent<ui::Label>()) {
            l->fontSize = 48;
            l->bold = true;
            l->color = Color::white();
            road->bindTerm(l, term);
        }
        return b;
    }

    // A chip that is on or off: a word of the test, an answer of the survey.
    WordToggleScript* chip(Node* parent, const std::string& name, Vec2 size, float x, float y) {
        return LevelTestWords::Chip(parent, name, size, {x, y}, {"", "", kChip, kSky});
    }

    // Adds a page at its place in the strip. It is anchored and pivoted on the left edge, so page
    // 3 begins at 3 * kPageW. The anchors span the full height, which makes the height of 0 in
    // sizeDelta mean "as tall as the strip".
    Node* page(Node* content, const char* name, int index) {
        Node* p = ui::UiFactory::node(content, name);
        auto* rt = ui::RectTransform::of(p);
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->pivot = {0, 0.5f};
        rt->sizeDelta = {kPageW, 0};
        rt->anchoredPosition = {kPageW * index, 0};
        return p;
    }

    // Makes the empty shell of a question page. The question, the answers and the listeners come
    // later from StartIntroSurveyQuestionPage::Configure, which also hides the chips it has no
    // option for.
    StartIntroSurveyQuestionPage* surveyPage(Node* content, const char* name, int index) {
        Node* p = page(content, name, index);
        Node* body = ui::UiFactory::node(p, "SurveyContent");
        ui::RectTransform::of(body)->sizeDelta = {kPageW, kPageH};
        auto* q = p->addComponent<StartIntroSurveyQuestionPage>();
        q->description = text(body, "Question", "", 60, 560, 260, true);
        Node* options = ui::UiFactory::node(body, "Options");
        ui::RectTransform::of(options)->sizeDelta = {kPageW, 1000};
        place(options, 0, -40);
        q->optionContainer = options;
        // Two columns, with whole-number division giving the row: chips 4 and 5 are both in row 2,
        // at y = 330 - 2 * 190 = -50. Eight is also the largest number of options a page can show.
        for (int i = 0; i < 8; ++i) {
            const float x = i % 2 == 0 ? -250.f : 250.f;
            const float y = 330.f - float(i / 2) * 190.f;
            q->optionToggles.push_back(chip(options, "Option_" + std::to_string(i), {440, 150}, x, y));
        }
        Node* row = ui::UiFactory::node(body, "ButtonContainer");
        ui::RectTransform::of(row)->sizeDelta = {kPageW, 160};
        place(row, 0, -700);
        q->nextButton = button(row, "NextButton", "Button/Next", 0, 0);
        // Has the same place and size as the live button; SetNextEnabled shows one and hides the
        // other, so the swap does not move anything.
        ui::Button* grey = button(row, "NextButton_Grey", "Button/Next", 0, 0, {460, 140}, kGrey);
        grey->interactable = false;
        q->nextButtonGrey = grey->node();
        q->skipButton = button(p, "Skip_Btn", "Intro/Skip", 0, 0, {220, 100}, kSoftInk);
        // Leaves 84 between the button and the right edge of the page: the 110 is half of its
        // width of 220.
        place(q->skipButton->node(), kPageW / 2 - 84 - 110, kPageH / 2 - 90);
        return q;
    }
};
}  // namespace

Node* StartIntroWindow::build(Node* parent, const std::string& key) {
    Node* root = Node::create(key, parent);
    // Kept inactive while the tree is put together and also returned that way, so showing the
    // window is up to the caller.
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    Builder b;
    // Added before any page, since the builder binds its texts to this script.
    b.road = root->addComponent<StartIntroScript>();
    StartIntroScript* s = b.road;
    root->addComponent<StartIntroRuntimeLayout>();
    ui::Image* bg = ui::UiFactory::image(root, "Background", kPaper);
    bg->rectTransform()->stretch();

    // The page strip: the snap pager's view holds the pages side by side.
    Node* pages = ui::UiFactory::node(root, "Parent");
    ui::RectTransform::of(pages)->sizeDelta = {kPageW, kPageH};
    ui::ScrollView* view = ui::UiFactory::scrollView(pages, "Horizontal Scroll Snap", {kPageW, kPageH});
    ui::RectTransform::of(view->node())->stretch();
    view->horizontal = false;  // the road moves by its buttons only
    view->vertical = false;
    view->movement = ui::ScrollView::Movement::Unrestricted;
    ui::RectTransform* content = view->content.get();
    // Uses the same left-edge, full-height anchoring as the pages inside it. The width of one page
    // is provisional and is replaced once the number of pages is known.
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {kPageW, 0};
    content->node()->setName("Content");
    s->HSS = view->node()->addComponent<ui::SnapPager>();
    Node* c = content->node();
    // Counts the pages as they are made. It sets a page's position, while the survey steers the
    // pager by sibling index, so pages have to be created in the order in which they lie in the
    // strip.
    int index = 0;

    // Language.
    Node* lang = b.page(c, "Page_Language", index++);
    b.text(lang, "Title", "Intro/Language_Title", 64, 520, 200, true);
    const char* codes[] = {"zh-TW", "zh", "ja", "ko"};
    for (int i = 0; i < 4; ++i) {
        // The code goes into the node name, the term and the click, so another language needs a
        // term of its own: "ja" reads "Intro/Language_ja". The buttons are 200 apart, from y = 220
        // down to -380.
        const std::string code = codes[i];
        ui::Button* button = b.button(lang, ("Lang_" + code).c_str(), "Intro/Language_" + code, 0, 220 - i * 200.f,
                                      {620, 150}, Color::white());
        auto* label = button->node()->find("Text")->getComponent<ui::Label>();
        auto* lb = button->node()->addComponent<StartIntroLanguageButton>();
        lb->Configure(button, button->getComponent<ui::Image>(), label, s, code);
        // The click keeps a handle and its own copy of the code, since both the loop and build
        // have ended by the time it runs.
        Handle<StartIntroScript> road(s);
        button->onClick.add([road, code] {
            if (road) road->SelectLanguage(code);
        });
    }

    // Welcome and three introduction pages.
    s->welcomePage = b.page(c, "Page_Welcome", index++);
    b.text(s->welcomePage, "Title", "Intro/Welcome_Title", 72, 560, 200, true);
    b.text(s->welcomePage, "Text", "Intro/Welcome_Text", 46, 330, 260);
    Node* progress = ui::UiFactory::node(s->welcomePage, "WordProgress");
    ui::RectTransform::of(progress)->sizeDelta = {800, 200};
    place(progress, 0, -40);
    auto* iwp = progress->addComponent<IntroWordProgress>();
    // The meter is drawn at twice its size: the dot rides 400 of its units.
    Node* meter = ui::UiFactory::node(progress, "Meter");
    ui::RectTransform::of(meter)->sizeDelta = {400, 30};
    // The scale also applies to the children: the track, 400 wide, appears 800 wide and so fills
    // the progress node.
    meter->localScale = {2, 2, 1};
    ui::Image* track = ui::UiFactory::image(meter, "Track", kChip, {400, 20});
    track->cornerRadius = 10;
    ui::Image* bar = ui::UiFactory::image(track->node(), "Bar", kLeaf, {400, 20});
    bar->cornerRadius = 10;
    auto* barRt = bar->rectTransform();
    // With the pivot on the left end, a change of width moves only the right end, so the bar fills
    // from left to right.
    barRt->anchorMin = barRt->anchorMax = barRt->pivot = {0, 0.5f};
    iwp->bar = bar->node();
    ui::Image* stuff = ui::UiFactory::image(track->node(), "Stuff", kSky, {30, 30});
    stuff->cornerRadius = 15;
    auto* stuffRt = stuff->rectTransform();
    // Anchored to the left edge of the track, so the dot's x counts from the start of the bar and
    // not from its middle.
    stuffRt->anchorMin = stuffRt->anchorMax = {0, 0.5f};
    iwp->stuff = stuff->node();
    iwp->text = b.text(progress, "Counter", "", 80, -110, 120, true, kLeaf);
    b.text(progress, "Unit", "Intro/Welcome_Words", 40, -200, 80, false, kSoftInk);
    s->IWP = iwp;
    // Counts from 1 because the number is part of the node names and terms, as in
    // "Intro/Page2_Title".
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        Node* p = b.page(c, ("Page_Intro" + n).c_str(), index++);
        b.text(p, "Title", "Intro/Page" + n + "_Title", 68, 480, 200, true);
        b.text(p, "Text", "Intro/Page" + n + "_Text", 46, 180, 360);
        ui::Image* art = ui::UiFactory::image(p, "Art", i == 2 ? kSky : kLeaf, {360, 360});
        // A radius of half the side turns the 360 square into a disc.
        art->cornerRadius = 180;
        art->raycastTarget = false;
        place(art->node(), 0, -300);
    }

    // Survey: the role question, then the stage question.
    auto* survey = root->addComponent<StartIntroUserDataSurveyView>();
    // The survey moves the same pager as the rest of the road, so its pages have to lie in this
    // strip.
    survey->horizontalScrollSnap = s->HSS;
    survey->rolePage = b.surveyPage(c, "Page_UserSurvey", index++);
    survey->stagePage = b.surveyPage(c, "Page_UserSurveyStage", index++);
    s->userDataSurveyView = survey;

    // Level choice.
    s->levelSelectionPage = b.page(c, "Page_Level", index++);
    b.text(s->levelSelectionPage, "Title", "Intro/Level_Title", 64, 560, 200, true);
    b.text(s->levelSelectionPage, "Text", "Intro/Level_Text", 44, 400, 140, false, kSoftInk);
    s->LevelGroup = s->levelSelectionPage->addComponent<ui::ToggleGroup>();
    // A tap on the chosen level clears it again, so the page can be left with no level chosen,
    // unlike the survey chips, which lock once chosen.
    s->LevelGroup->allowSwitchOff = true;
    for (int i = 0; i < 3; ++i) {
        WordToggleScript* t = b.chip(s->levelSelectionPage, "Level_" + std::to_string(i), {760, 180}, 0, 160 - i * 240.f);
        b.road->bindTerm(t->toggle_text, "Intro/Level_" + std::to_string(i));
        t->toggle_text->fontSize = 50;
        t->toggle->setGroup(s->LevelGroup);
        // Added in order, so the position in LevelToggles equals the number in the term: entry 1
        // shows "Intro/Level_1".
        s->LevelToggles.push_back(t->toggle);
    }

    // The 20-word test.
    s->wordTestPage = b.page(c, "Page_WordTest", index++);
    b.text(s->wordTestPage, "Title", "Intro/WordTest_Title", 60, 620, 160, true);
    b.text(s->wordTestPage, "Text", "Intro/WordTest_Text", 40, 500, 100, false, kSoftInk);
    Node* words = ui::UiFactory::node(s->wordTestPage, "Words");
    ui::RectTransform::of(words)->sizeDelta = {kPageW, 1000};
    place(words, 0, -40);
    // Five rows of four: word 6 is in column 2 and row 1, at x = -375 + 500 = 125 and y = 400 -
    // 190 = 210. The order of WordToggles follows the grid row by row.
    for (int i = 0; i < 20; ++i) {
        const float x = -375.f + float(i % 4) * 250.f;
        const float y = 400.f - float(i / 4) * 190.f;
        s->WordToggles.push_back(b.chip(words, "Word_" + std::to_string(i), {230, 140}, x, y));
    }
    s->MoreWordText = b.text(s->wordTestPage, "MoreWordText", "", 42, -640, 120, true, kLeaf);
    s->Skip_btn = b.button(s->wordTestPage, "Skip_btn", "Intro/SkipTest", 0, 0, {260, 100}, kSoftInk);
    // Overrides the 0, 0 given above and keeps a gap of 84 to the right edge; 130 is half of the
    // width of 260.
    place(s->Skip_btn->node(), kPageW / 2 - 84 - 130, kPageH / 2 - 60);

    // The result.
    Node* result = b.page(c, "Page_Result", index++);
    b.text(result, "Title", "Intro/Result_Title", 56, 620, 140, false, kSoftInk);
    s->ResultText = b.text(result, "ResultText", "", 96, 480, 160, true, kLeaf);
    s->ResultText2 = b.text(result, "ResultText2", "", 50, 340, 120);
    Node* turtleSpot = ui::UiFactory::node(result, "Turtle");
    ui::RectTransform::of(turtleSpot)->sizeDelta = {300, 300};
    place(turtleSpot, 0, -60);
    // The figure may not be created, and turtleAmin then stays null, so code that plays an
    // animation has to allow for that.
    if (Turtle2D* turtle = Turtle2D::createFigure(*turtleSpot)) s->turtleAmin = turtle->T2D_Animator.get();
    b.text(result, "Text", "Intro/Result_Text", 44, -420, 220);

    // Login and its two result pages.
    s->loginPage = b.page(c, "Page_Login", index++);
    ui::Image* hero = ui::UiFactory::image(s->loginPage, "LoginHero", kSky, {900, 380});
    hero->cornerRadius = 60;
    hero->raycastTarget = false;
    place(hero->node(), 0, 430);
    // The text is a child of the picture and is narrowed from the usual 960 to 820, so that it
    // stays within the picture's width of 900.
    b.text(hero->node(), "HeroText", "Intro/Login_Hero", 56, 0, 300, true, Color::white())->rectTransform()->sizeDelta = {
        820, 300};
    b.text(s->loginPage, "Title", "Intro/Login_Title", 56, 160, 140, true);
    b.text(s->loginPage, "Text", "Intro/Login_Text", 42, 40, 120, false, kSoftInk);
    auto* loginView = s->loginPage->addComponent<StartIntroLoginView>();
    loginView->startIntroScript = s;
    s->loginView = loginView;
    // Shared by all the login buttons below; each click captures its own copy of the handle.
    Handle<StartIntroLoginView> lv(loginView);
    b.button(s->loginPage, "LoginEmailButton", "Intro/Login_Email", 0, -140, {720, 140})->onClick.add([lv] {
        if (lv) lv->LoginWithEmail();
    });
    b.button(s->loginPage, "LoginGoogleButton", "Intro/Login_Google", 0, -310, {720, 140}, kSky)->onClick.add([lv] {
        if (lv) lv->LoginWithGoogle();
    });
    b.button(s->loginPage, "LoginAppleButton", "Intro/Login_Apple", 0, -480, {720, 140}, kInk)->onClick.add([lv] {
        if (lv) lv->LoginWithApple();
    });
    ui::Label* disclaimer = b.text(s->loginPage, "LoginDisclaimer", "Intro/Login_Disclaimer", 34, -660, 140, false,
                                   kSoftInk);
    // Lets markup inside the translated disclaimer be rendered and not shown as plain characters.
    disclaimer->richText = true;
    ui::Button* loginSkip = b.button(s->loginPage, "LoginSkipButton", "Intro/Login_Skip", 0, 0, {220, 100}, kSoftInk);
    place(loginSkip->node(), kPageW / 2 - 84 - 110, kPageH / 2 - 90);
    loginSkip->onClick.add([lv] {
        if (lv) lv->SkipLogin();
    });
    // One handle for the buttons of both result pages and for the login button under the pages.
    Handle<StartIntroScript> road(s);
    s->accountCreatedSuccessPage = b.page(c, "Page_AccountCreatedSuccess", index++);
    b.text(s->accountCreatedSuccessPage, "Title", "Intro/AccountCreated_Title", 64, 300, 200, true);
    b.text(s->accountCreatedSuccessPage, "Text", "Intro/AccountCreated_Text", 44, 80, 240);
    b.button(s->accountCreatedSuccessPage, "AccountCreatedNextButton", "Button/Next", 0, -600)->onClick.add([road] {
        if (road) road->FinishAccountCreated();
    });
    s->loginSuccessPage = b.page(c, "Page_LoginSuccess", index++);
    b.text(s->loginSuccessPage, "Title", "Intro/LoginSuccess_Title", 64, 300, 200, true);
    b.text(s->loginSuccessPage, "Text", "Intro/LoginSuccess_Text", 44, 80, 240);
    b.button(s->loginSuccessPage, "GoToOrchardButton", "Intro/GoToOrchard", 0, -600, {560, 140})->onClick.add([road] {
        if (road) road->FinishRestoredLogin();
    });
    // index now equals the number of pages, so the strip gets its final width: language, welcome,
    // three introductions, two survey pages, level, word test, result, login and its two result
    // pages make 13 page widths. This has to stay after the last page.
    content->sizeDelta = {kPageW * float(index), 0};

    // The road's own controls under the pages.
    Node* row = ui::UiFactory::node(pages, "ButtonContainer");
    ui::RectTransform::of(row)->sizeDelta = {kPageW, 160};
    // The row is a child of pages and not of the strip, so it stays in place while the pages
    // slide. Its centre lies 110 below the lower edge of the page.
    place(row, 0, -kPageH / 2 - 110);
    s->NextButton = b.button(row, "NextButton", "Button/Next", 200, 0);
    s->nextButtonLocalize = s->NextButton->node()->find("Text")->getComponent<ui::Label>();
    // Covers the same spot as Next at the same size, so showing one in place of the other leaves
    // the row unchanged.
    ui::Button* grey = b.button(row, "NextButton_Grey", "Button/Next", 200, 0, {460, 140}, kGrey);
    grey->interactable = false;
    s->NextButton_Grey_GO = grey->node();
    s->PrevButton = b.button(row, "PrevButton", "Button/Prev", -300, 0, {300, 140}, kSoftInk);
    s->introLoginButton = b.button(pages, "ExistingAccountLoginButton", "Intro/ExistingAccountLogin", 0,
                                   -kPageH / 2 - 280, {640, 110}, kSky);
    s->introLoginButton->onClick.add([road] {
        if (road) road->OpenLoginFromIntroPage();
    });

    // Over everything: the jump blocker, the loading effect and the start fade.
    ui::Image* blocker = ui::UiFactory::image(root, "NavigationInputBlocker", Color(0, 0, 0, 0));
    // Its colour has zero alpha, so it can catch touches over the whole window without hiding the
    // page beneath.
    blocker->rectTransform()->stretch();
    s->navigationInputBlocker = blocker->node();
    ui::Image* loading = ui::UiFactory::image(root, "LoadingEffect", kPaper);
    loading->rectTransform()->stretch();
    // The group's alpha covers the background and the text below together, so both can be faded
    // with one value.
    s->LoadingEffectCG = loading->node()->addComponent<ui::CanvasGroup>();
    b.text(loading->node(), "Text", "Intro/Loading", 56, 0, 160, true, kLeaf);
    ui::Image* fade = ui::UiFactory::image(root, "FadeImage", kPaper);
    fade->rectTransform()->stretch();
    // Spans the whole window above everything else; as a touch target it would swallow taps even
    // when fully faded out.
    fade->raycastTarget = false;
    s->FadeImage = fade;
    return root;
}
