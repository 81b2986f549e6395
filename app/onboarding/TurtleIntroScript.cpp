/*
 * Runs the orchard tour: a dark cover with a movable hole, a speech panel, a turtle, pictures and
 * the step buttons. build makes the tree inactive and wires the buttons; onEnable resets
 * everything and plays the opening. Next and Prev change the page in buttons_, then SetText shows
 * that step either as a picture or by moving the hole and camera, and lateUpdate fits the cover
 * round the hole. Done and Skip both end in CloseSelf, which fades the window, gives back camera
 * touch and releases the window to the hub.
 */
#include "app/onboarding/TurtleIntroScript.h"

#include <algorithm>

#include "app/core/GameManager.h"
#include "app/core/ObjectInSceenInfo.h"
#include "app/core/RunState.h"
#include "app/onboarding/TurtleIntroPictures.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubService.h"
#include "app/ui/TextFit.h"
#include "app/ui/Turtle2D.h"
#include "engine/core/Engine.h"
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
using engine::Ease;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

const Color kShade{0.05f, 0.07f, 0.10f, 0.72f};
const Color kPanel{1.0f, 0.98f, 0.92f};
const Color kInk{0.24f, 0.18f, 0.10f};
const Color kLeaf{0.30f, 0.62f, 0.36f};
const Color kBark{0.62f, 0.45f, 0.25f};
const Color kGrey{0.62f, 0.62f, 0.60f, 0.85f};

// Heights are measured up from the bottom of the window, so the panel spans 470 to 900 at rest.
constexpr float kPanelY = 470, kPanelH = 430, kTurtleY = 40;
constexpr float kRise = 300;  // the panel and the turtle rise this far as the tour opens
constexpr float kRingCorner = 56;
constexpr float kOverBar = 280;  // the panel and the turtle step up this far while the home bar is shown

// The flag lives in the run state and not in the component, so it can be set before a tour window
// exists and outlasts the window.
struct TourState : engine::Service {
    bool first = false;
};

ui::CanvasGroup* groupOn(Node* n, float alpha = 1) {
    auto* g = n->addComponent<ui::CanvasGroup>();
    g->alpha = alpha;
    return g;
}

// The pivot's x follows the anchor's, so pos is the gap from that edge: with anchor {1, 0} an x of
// -120 puts the node's right side 120 in from the right.
ui::RectTransform* bottomAnchored(Node* n, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0}) {
    auto* rt = ui::RectTransform::of(n);
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = {anchor.x, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
}

ui::Button* tourButton(Node* parent, const char* name, const std::string& text, Vec2 pos, Vec2 size, Color c) {
    ui::Button* b = ui::UiFactory::button(parent, name, text, size, c);
    // Half the height as radius gives fully round ends, 55 for a button 110 high.
    if (auto* img = b->getComponent<ui::Image>()) img->cornerRadius = size.y / 2;
    auto* rt = ui::RectTransform::of(b->node());
    rt->anchorMin = rt->anchorMax = {0.5f, 0};
    rt->pivot = {0.5f, 0};
    rt->anchoredPosition = pos;
    if (Node* t = b->node()->find("Text"))
        if (auto* l = t->getComponent<ui::Label>()) {
            l->bold = true;
            l->fontSize = 44;
            LocaleFontApplier::ApplyFont(l);
        }
    return b;
}

void show(Node* n, bool on) {
    if (n) n->setActive(on);
}
// A Node pointer matches the plain overload exactly and goes there; this one serves components and
// reaches their node first. Both ignore null.
template <class C>
void show(C* c, bool on) {
    if (c) c->node()->setActive(on);
}

}  // namespace

// Returns a reference, so the same call reads the flag and sets it, as start() does.
bool& TurtleIntroScript::isFirst() { return runState<TourState>().first; }

// The root is switched off before the tour component is added, because onEnable uses most of the
// fields filled in below without a null check. Anything onEnable touches must therefore be built
// here.
Node* TurtleIntroScript::build(Node* parent) {
    Node* root = Node::create("turtleintro", parent);
    root->setActive(false);
    ui::RectTransform::ensure(root)->stretch();
    auto* tour = root->addComponent<TurtleIntroScript>();
    tour->CG = groupOn(root, 0);

    // Taps never reach the orchard under the tour, the spotlight's hole included.
    ui::Image* blocker = ui::UiFactory::image(root, "InputBlocker", Color(0, 0, 0, 0));
    blocker->rectTransform()->stretch();

    Node* hole = ui::UiFactory::node(root, "BlackHole");
    tour->blackHoleRectTrans = ui::RectTransform::of(hole);
    // The hole and the shade strips are all anchored at the window's centre, so lateUpdate can
    // work out the strips straight from the hole's position and size.
    tour->blackHoleRectTrans->anchorMin = tour->blackHoleRectTrans->anchorMax = {0.5f, 0.5f};
    tour->blackHoleRectTrans->sizeDelta = {100, 100};
    static const char* const kShadeNames[4] = {"Shade_Top", "Shade_Bottom", "Shade_Left", "Shade_Right"};
    for (size_t i = 0; i < 4; ++i) {
        ui::Image* s = ui::UiFactory::image(root, kShadeNames[i], kShade);
        s->raycastTarget = false;
        auto* rt = s->rectTransform();
        rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
        tour->shade[i] = rt;
    }
    // The ring's four corners frame the hole at any size without stretching.
    static const char* const kCorners[4] = {"Ring_TopLeft", "Ring_TopRight", "Ring_BottomLeft", "Ring_BottomRight"};
    for (int i = 0; i < 4; ++i) {
        ui::Image* c = ui::UiFactory::image(hole, kCorners[i], Color::white(), {kRingCorner, kRingCorner});
        c->setSprite("onboarding/tour_ring_corner");
        c->raycastTarget = false;
        auto* rt = c->rectTransform();
        // Index 0 gives anchor (0, 1), the top left, and index 3 gives (1, 0), the bottom right.
        // Being anchored to the hole's corners, the pieces follow it as it is resized.
        const float ax = (i % 2 == 0) ? 0.f : 1.f, ay = (i < 2) ? 1.f : 0.f;
        rt->anchorMin = rt->anchorMax = {ax, ay};
        rt->pivot = {0.5f, 0.5f};
        // One piece of art serves all four corners: the right-hand ones are mirrored in x and the
        // lower ones in y.
        c->node()->localScale.x = ax == 0 ? 1.f : -1.f;
        c->node()->localScale.y = ay == 1 ? 1.f : -1.f;
    }

    Node* pictures = ui::UiFactory::node(root, "Pictures");
    // The pictures start at 470 + 430 + 80 = 980, which leaves 80 clear above the resting panel.
    bottomAnchored(pictures, {0, kPanelY + kPanelH + 80}, {900, 760});
    for (int i = 0; i < TurtleIntroSteps::kPictures; ++i) {
        Node* p = TurtleIntroPictures::build(pictures, i);
        tour->ImageCGs[size_t(i)] = groupOn(p, 0);
        p->setActive(false);
    }

    Node* panel = ui::UiFactory::image(root, "SpeechPanel", kPanel)->node();
    panel->getComponent<ui::Image>()->cornerRadius = 48;
    tour->RectTrans_Text = bottomAnchored(panel, {0, kPanelY}, {-80, kPanelH}, {0.5f, 0});
    // Spreading the anchors over the full width turns the -80 in the size into a margin, 40 on
    // each side with the centred pivot. The helper sets both anchors to one point, so this has to
    // come after it.
    tour->RectTrans_Text->anchorMin = {0, 0};
    tour->RectTrans_Text->anchorMax = {1, 0};
    ui::Image* pointer = ui::UiFactory::image(panel, "Triangle", Color::white(), {90, 60});
    pointer->setSprite("onboarding/tour_pointer");
    pointer->raycastTarget = false;
    auto* prt = pointer->rectTransform();
    // The pointer hangs from the panel's lower edge near the right, where the turtle stands. Its
    // top overlaps the panel by 4 so that no gap shows between them.
    prt->anchorMin = prt->anchorMax = {0.78f, 0};
    prt->pivot = {0.5f, 1};
    prt->anchoredPosition = {0, 4};
    tour->triangleGO = pointer->node();

    ui::Label* step = ui::UiFactory::label(panel, "Step_Text", "", 34, Color(0.55f, 0.48f, 0.36f));
    step->hAlign = ui::HAlign::Center;
    auto* srt = step->rectTransform();
    srt->anchorMin = {0, 1};
    srt->anchorMax = {1, 1};
    srt->pivot = {0.5f, 1};
    srt->anchoredPosition = {0, -22};
    srt->sizeDelta = {0, 50};
    tour->Step_Text = step;
    tour->Step_TextCG = groupOn(step->node(), 0);

    Node* textBox = ui::UiFactory::node(panel, "TextBox");
    auto* trt = ui::RectTransform::of(textBox);
    trt->stretch(50, 170, 50, 80);
    tour->theTextCG = groupOn(textBox, 0);
    ui::Label* text = ui::UiFactory::label(textBox, "Text", "", 44, kInk);
    text->hAlign = ui::HAlign::Center;
    text->vAlign = ui::VAlign::Middle;
    text->wordWrap = true;
    text->raycastTarget = false;
    text->rectTransform()->stretch();
    text->node()->addComponent<TextFit>();
    tour->theText = text;

    Node* row = ui::UiFactory::node(panel, "ButtonContainer");
    auto* rrt = ui::RectTransform::of(row);
    rrt->stretch(0, 0, 0, 0);
    tour->ButtonContainerCG = groupOn(row, 0);
    auto L = [](const char* term) { return engine::Localization::get(term); };
    tour->PrevButton = tourButton(row, "PrevButton", L("Button/Prev"), {-200, 40}, {330, 110}, kBark);
    tour->PrevButtonCG = groupOn(tour->PrevButton->node(), 0.15f);
    tour->NextButton = tourButton(row, "NextButton", L("Button/Next"), {200, 40}, {330, 110}, kLeaf);
    tour->NextButtonCG = groupOn(tour->NextButton->node(), 0);
    // The cover is a child of Next and takes its shape, so it can grey the button by its own alpha
    // while the button's group alpha stays as it is.
    ui::Image* grey = ui::UiFactory::image(tour->NextButton->node(), "NextButton_Grey", kGrey);
    grey->cornerRadius = 55;
    grey->rectTransform()->stretch();
    tour->NextButton_GreyGO = grey->node();
    tour->NextButton_GreyCG = groupOn(grey->node(), 0);
    // The caption is left empty because it depends on the first-run flag, which onEnable reads.
    // Done shares Next's position, and StepDone swaps one for the other.
    tour->DoneButton = tourButton(row, "DoneButton", "", {200, 40}, {400, 110}, kLeaf);
    tour->DoneButton_CG = groupOn(tour->DoneButton->node(), 0);
    if (Node* t = tour->DoneButton->node()->find("Text")) tour->Text_DoneButton = t->getComponent<ui::Label>();

    Node* turtleHolder = ui::UiFactory::node(root, "Turtle");
    tour->RectTrans_Turtle = bottomAnchored(turtleHolder, {-120, kTurtleY}, {300, 300}, {1, 0});
    tour->RectTrans_Turtle->pivot = {1, 0};
    tour->turtleAmin = Turtle2D::createFigure(*turtleHolder);
    if (Node* fig = turtleHolder->find("Turtle2D")) ui::RectTransform::of(fig)->stretch();

    tour->skipButton = ui::UiFactory::button(root, "SkipButton", L("TurtleIntro/Skip"), {300, 100}, Color(1, 1, 1, 0.9f));
    if (auto* img = tour->skipButton->getComponent<ui::Image>()) img->cornerRadius = 50;
    if (Node* t = tour->skipButton->node()->find("Text"))
        if (auto* l = t->getComponent<ui::Label>()) {
            l->color = kInk;
            l->fontSize = 38;
            LocaleFontApplier::ApplyFont(l);
        }
    auto* krt = ui::RectTransform::of(tour->skipButton->node());
    krt->anchorMin = krt->anchorMax = {1, 1};
    krt->pivot = {1, 1};
    krt->anchoredPosition = {-40, -150};
    tour->skipButtonCG = groupOn(tour->skipButton->node(), 0);

    // The handlers keep a plain pointer to the tour; the buttons sit under the same root as the
    // component they call.
    tour->NextButton->onClick.add([tour] { tour->Next(); });
    tour->PrevButton->onClick.add([tour] { tour->Prev(); });
    tour->DoneButton->onClick.add([tour] { tour->Done(); });
    tour->skipButton->onClick.add([tour] { tour->Skip(); });
    return root;
}

double TurtleIntroScript::now() const { return engine::Engine::current().time().time; }

// The distance counts from the window's centre. At a width of 1080 the hole goes to x 1480 while
// the screen ends at 540, so even a wide hole is out of sight.
Vec2 TurtleIntroScript::offScreen() const {
    const auto* rt = ui::RectTransform::of(node());
    return {(rt ? rt->rect().width : 2000) + 400, 0};
}

void TurtleIntroScript::onEnable() {
    // Read before start() clears the flag, as the Done caption differs between the first run and a
    // later replay.
    const bool first = isFirst();
    if (Text_DoneButton) {
        Text_DoneButton->setText(ObjectInSceenInfo::GetLanguage(first ? "開始遊戲 GO!" : "回到遊戲"));
        LocaleFontApplier::ApplyFont(Text_DoneButton);
    }
    // A fresh value puts the tour back on page 0 with no lock and not ended, so a window that is
    // enabled again starts from the beginning.
    buttons_ = TurtleIntroButtons();
    closing_ = false;
    Step_TextCG->alpha = 0;
    tween(ui::tweenAlpha(Step_TextCG, 1, 1.5f).setDelay(2));
    Step_Text->setText(TurtleIntroSteps::counterText(0));
    ButtonContainerCG->alpha = 0;
    show(triangleGO, false);
    CG->alpha = 0;
    tween(ui::tweenAlpha(CG, 1, 0.55f));
    DoneButton_CG->alpha = 0;
    NextButton_GreyCG->alpha = 0;
    show(NextButton_GreyGO, false);
    PrevButtonCG->alpha = 0.15f;
    skipButtonCG->alpha = 0;
    theTextCG->alpha = 0;
    applyButtons();
    // Skip and Next stay hidden until the opening rise is over; the completion handler further
    // down brings them in.
    show(skipButton, false);
    show(NextButton, false);

    OrchardService::get().setTouchCamera(false, true);
    HubService::get().showHomeBar(false, true);

    for (auto* g : ImageCGs) {
        g->alpha = 0;
        show(g, false);
    }
    const Vec2 park = offScreen();
    blackHoleRectTrans->anchoredPosition = park;
    blackHoleRectTrans->sizeDelta = {100, 100};
    panelHomeY_ = kPanelY;
    turtleHomeY_ = kTurtleY;
    // The panel starts at 170 and the turtle at -260, and the tweens below lift them to 470 and
    // 40.
    RectTrans_Text->anchoredPosition.y = panelHomeY_ - kRise;
    RectTrans_Turtle->anchoredPosition.y = turtleHomeY_ - kRise;
    // On page 0 SetText leaves the panel and turtle heights alone, so it does not compete with the
    // opening rise.
    SetText();
    after(0.7f, [this] { turtleAmin->setTrigger("WaveHand1"); });

    // The opening is a chain: the text group is in after 0.8 s, then the panel and turtle wait 0.3
    // s and rise for 0.65 s, so the buttons appear about 1.75 s after enabling.
    tween(ui::tweenAlpha(theTextCG, 1, 0.3f).setDelay(0.5f).setEase(Ease::Linear)).onComplete([this] {
        tween(ui::tweenAnchoredY(RectTrans_Text, panelHomeY_, 0.65f).setDelay(0.3f).setEase(Ease::OutBack));
        tween(ui::tweenAnchoredY(RectTrans_Turtle, turtleHomeY_, 0.65f).setDelay(0.3f).setEase(Ease::OutBack))
            .onComplete([this] {
                // The page is asked again here because this runs late: on the last step Next must
                // stay hidden, and the skipShown test below does the same for skip.
                if (buttons_.page() != TurtleIntroSteps::kTotal - 1) show(NextButton, true);
                tween(ui::tweenAlpha(NextButtonCG, 1, 0.25f));
                tween(ui::tweenAlpha(ButtonContainerCG, 1, 0.25f));
                if (!buttons_.view(now()).skipShown) return;
                show(skipButton, true);
                tween(ui::tweenAlpha(skipButtonCG, 1, 0.5f).setDelay(0.3f));
            });
    });
    // The music is turned down for the length of the tour; CloseSelf brings it back to 1.
    SoundService::get().fadeMusic(0.3f, 0.5f);
}

void TurtleIntroScript::start() {
    // Cleared once the tour has started, so a later opening gets the return caption unless the
    // flag is set again.
    isFirst() = false;
    PrevButtonCG->alpha = 0.15f;
    ButtonContainerCG->alpha = 0;
    show(DoneButton, false);
}

// Undoes the hiding done in onEnable. Being tied to the node going inactive, it also covers a
// window switched off by something other than CloseSelf.
void TurtleIntroScript::onDisable() {
    HubService::get().showHomeBar(true, true);
}

void TurtleIntroScript::lateUpdate() {
    // The dark cover keeps to the hole wherever its tweens have it.
    const auto* rt = ui::RectTransform::of(node());
    if (!rt || !blackHoleRectTrans) return;
    const Vec2 full = rt->rect().size();
    const Vec2 c = blackHoleRectTrans->anchoredPosition, s = blackHoleRectTrans->sizeDelta;
    const float left = c.x - s.x / 2, right = c.x + s.x / 2, bottom = c.y - s.y / 2, top = c.y + s.y / 2;
    // The strips reach past the screen edge even when the hole is far outside it. With a width of
    // 1080 and a hole 100 wide parked at x 1480, W is 540 + 1530 + 10 = 2080, so the left strip
    // runs from -2080 to 1430 and spans the screen.
    const float W = full.x / 2 + std::max(std::fabs(left), std::fabs(right)) + 10;
    const float H = full.y / 2 + std::max(std::fabs(bottom), std::fabs(top)) + 10;
    // With the pivot at the lower left, position is that corner and size is the distance to the
    // other one. A negative extent is cut to 0.
    auto place = [](ui::RectTransform* r, float x0, float y0, float x1, float y1) {
        r->pivot = {0, 0};
        r->anchoredPosition = {x0, y0};
        r->sizeDelta = {std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    };
    // The top and bottom strips take the full width and the side strips only the hole's height, so
    // the half-transparent strips meet without overlapping and darkening twice.
    place(shade[0], -W, top, W, H);
    place(shade[1], -W, -H, W, bottom);
    place(shade[2], -W, bottom, left, top);
    place(shade[3], right, bottom, W, top);
}

// Copies only whether the buttons take taps; showing and fading them is left to the step code.
// Since the lock depends on the time, this has to run once after a press and again when the lock
// has run out.
void TurtleIntroScript::applyButtons() {
    const auto v = buttons_.view(now());
    NextButton->interactable = v.nextEnabled;
    PrevButton->interactable = v.prevEnabled;
    DoneButton->interactable = v.doneEnabled;
    skipButton->interactable = v.skipEnabled;
}

// ---- the steps ----

void TurtleIntroScript::SetText() {
    // The page must already be changed in buttons_ when this runs, since the step is looked up
    // from it.
    const int page = buttons_.page();
    const TourStep& step = TurtleIntroSteps::at(page);
    if (step.spot == TourSpot::HomeBar) HubService::get().showHomeBar(true, true);
    // Over the bar's step the panel and the turtle stand above the bar they talk about.
    const float lift = step.spot == TourSpot::HomeBar ? kOverBar : 0;
    // The height is compared with the target so that steps at the same level start no tween. On
    // the bar's step the panel goes to 470 + 280 = 750 and the turtle to 320.
    if (page > 0 && RectTrans_Text->anchoredPosition.y != panelHomeY_ + lift) {
        tween(ui::tweenAnchoredY(RectTrans_Text, panelHomeY_ + lift, 0.4f).setEase(Ease::OutCubic));
        tween(ui::tweenAnchoredY(RectTrans_Turtle, turtleHomeY_ + lift, 0.4f).setEase(Ease::OutCubic));
    }
    if (page == TurtleIntroSteps::kTotal - 1) StepDone();
    // A picture takes precedence over a move. When movesOn refuses a step without a picture, the
    // hole, the camera and the pictures stay as they are and only the speech changes.
    if (step.picture >= 0) {
        ShowImage(step.picture, 0.1f);
    } else if (TurtleIntroSteps::movesOn(page, GameManager::TheDevice)) {
        MoveStep(step);
    }
    talkStep(step);
}

void TurtleIntroScript::talkStep(const TourStep& step) {
    Talk(engine::Localization::get(step.term));
    if (!*step.animation) return;  // the greeting waves on its own
    // The turtle goes to idle first and gets the step's animation 0.3 s later. The name is copied
    // into a string that the delayed call owns.
    turtleAmin->setTrigger("Idle01");
    const std::string animation = step.animation;
    after(0.3f, [this, animation] { turtleAmin->setTrigger(animation); });
}

// Finds the rectangle the hole should frame, in coordinates from the window's centre. It returns
// false for a step with no spot, or when the target is absent or inactive, and then leaves at and
// size untouched, so callers can preset their fallback.
bool TurtleIntroScript::resolveSpot(const TourStep& step, Vec2& at, Vec2& size) const {
    Node* target = nullptr;
    switch (step.spot) {
        case TourSpot::None: return false;
        case TourSpot::SeedCounter: target = OrchardService::get().counter(true); break;
        case TourSpot::FruitCounter: target = OrchardService::get().counter(false); break;
        case TourSpot::HomeBar: target = HubService::get().homeBar(); break;
        case TourSpot::Plot:
            if (Node* field = OrchardService::get().fieldLayer()) target = field->find("Plot_0");
            break;
        case TourSpot::Land:
            // The field's middle row, where the turtles stroll.
            if (Node* field = OrchardService::get().fieldLayer()) target = field->find("Plot_40");
            break;
    }
    const auto* self = ui::RectTransform::of(node());
    const auto* rt = target && target->activeInHierarchy() ? ui::RectTransform::of(target) : nullptr;
    if (!self || !rt) return false;
    const auto corners = rt->worldCorners();
    // The corners are brought into this window's space and boxed by their extremes. With corners
    // from x 100 to 300 and y 400 to 500 and the rect centred on 0, the hole goes to (200, 450)
    // and is 200 by 100 before padding.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const Vec2& w : corners) {
        const Vec2 p = self->worldToLocalPoint(w);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Vec2 centre = self->rect().center();
    at = {(lo.x + hi.x) / 2 - centre.x, (lo.y + hi.y) / 2 - centre.y};
    if (step.spot == TourSpot::Land) {
        // The middle of what the camera shows.
        at.x = 0;
        size = step.holeSize;
        return true;
    }
    // The bar may still be rising into view: the hole waits where it comes to rest.
    if (step.spot == TourSpot::HomeBar) at.y -= rt->anchoredPosition.y;
    const Vec2 pad = TurtleIntroSteps::padding(step.spot);
    size = {hi.x - lo.x + pad.x, hi.y - lo.y + pad.y};
    return true;
}

void TurtleIntroScript::MoveStep(const TourStep& step) {
    for (auto* g : ImageCGs) tween(ui::tweenAlpha(g, 0, 0.2f));
    show(triangleGO, false);
    auto* hole = blackHoleRectTrans;
    // An earlier step may still be moving or resizing the hole; left running, those tweens would
    // pull against the new ones.
    engine::TweenManager::get().killAll(hole->node());
    // The counters and the bar stay put while the camera glides: the hole
    // can head for them at once. A plot moves with the camera, so the hole
    // finds it when the camera has arrived.
    const bool onField = step.spot == TourSpot::Plot || step.spot == TourSpot::Land;
    Vec2 at = offScreen(), size = step.holeSize;
    // A spot that cannot be found sends the hole off screen, as does a step without one. For field
    // spots the value goes unused here, since the timer below looks the plot up later.
    if (!onField && step.spot != TourSpot::None && !resolveSpot(step, at, size)) at = offScreen();
    if (!onField) {
        if (step.moveTime <= 0) hole->anchoredPosition = at;
        else tween(ui::tweenAnchoredPosition(hole, at, step.moveTime));
    }
    // The hole shrinks to a small square while it travels and opens again on arrival; a height of
    // 250 gives a side of 100.
    const float side = size.y / 2.5f;
    tween(ui::tweenSizeDelta(hole, {side, side}, 0.15f));

    OrchardService& orchard = OrchardService::get();
    const float time = TurtleIntroSteps::cameraTime(orchard.cameraCellX(), step.cameraX);
    orchard.moveCameraToCellX(step.cameraX, time);
    const TourStep target = step;
    // Only the latest move may open the hole, so a pending arrival from the step before is
    // dropped. The step is copied above because the timer runs after this call has returned.
    cancelAfter(moveTimer_);
    moveTimer_ = after(time, [this, target, onField, size] {
        Vec2 where = blackHoleRectTrans->anchoredPosition, grown = size;
        if (onField) {
            // The camera has stopped by now, so the plot's position is final. If the lookup fails,
            // grown still holds the step's own size and the hole is sent off screen.
            if (resolveSpot(target, where, grown))
                tween(ui::tweenAnchoredPosition(blackHoleRectTrans, where, 0.15f));
            else
                blackHoleRectTrans->anchoredPosition = offScreen();
        }
        // The pointer appears only once the hole has opened, and the text group is brought to full
        // alpha after that.
        tween(ui::tweenSizeDelta(blackHoleRectTrans, grown, 0.5f).setEase(Ease::OutBack)).onComplete([this] {
            show(triangleGO, true);
            tween(ui::tweenAlpha(theTextCG, 1, 0.4f)).onComplete([this] { fadeGreyCoverOut(0); });
        });
    });
}

// The cover is switched off once it is clear, so it does not stay lying over Next. Several step
// tweens end here; hiding a cover that is already hidden changes nothing.
void TurtleIntroScript::fadeGreyCoverOut(float delay) {
    tween(ui::tweenAlpha(NextButton_GreyCG, 0, 0.2f).setDelay(delay)).onComplete([this] {
        show(NextButton_GreyGO, false);
    });
}

void TurtleIntroScript::Talk(const std::string& line) {
    std::string text = line;
    // Lines may hold a backslash followed by the letter n as two characters; each pair becomes one
    // real line break. Every replacement shortens the text by one, so the search comes to an end.
    for (size_t i = 0; (i = text.find("\\n", i)) != std::string::npos;) text.replace(i, 2, "\n");
    // This fades the label's own colour, apart from the alpha of the group around it, which
    // onEnable and MoveStep drive.
    theText->color.a = 0;
    theText->setText(text);
    LocaleFontApplier::ApplyFont(theText);
    tween(ui::tweenAlpha(theText, 1, 0.4f)).onComplete([this] { fadeGreyCoverOut(0); });
}

void TurtleIntroScript::ShowImage(int which, float t) {
    // The camera stays where the last step left it; the hole waits off screen.
    cancelAfter(moveTimer_);
    // Together with the timer cancelled above, this stops a move that is still under way from
    // dragging the hole back into view over the picture.
    engine::TweenManager::get().killAll(blackHoleRectTrans->node());
    blackHoleRectTrans->anchoredPosition = offScreen();
    show(triangleGO, false);
    for (auto* g : ImageCGs) {
        // MoveStep may have left a fade to 0 running on these groups, which would work against the
        // fade-in started below.
        engine::TweenManager::get().killAll(g->node());
        g->alpha = 0;
        show(g, false);
    }
    // An index outside the range is pulled to the nearest picture, so the array is not read past
    // its ends.
    ui::CanvasGroup* g = ImageCGs[size_t(std::clamp(which, 0, TurtleIntroSteps::kPictures - 1))];
    show(g, true);
    // The delay and the fade both last t: with 0.1 the picture is fully in after 0.2 s, and the
    // grey cover starts to fade 0.3 s later.
    tween(ui::tweenAlpha(g, 1, t).setDelay(t)).onComplete([this] { fadeGreyCoverOut(0.3f); });
}

// Done fades in over Next, and Next is switched off only when that is finished, so their shared
// place is not empty in between. Prev undoes this when the user steps back.
void TurtleIntroScript::StepDone() {
    tween(ui::tweenAlpha(skipButtonCG, 0, 0.2f)).onComplete([this] { show(skipButton, false); });
    show(DoneButton, true);
    tween(ui::tweenAlpha(DoneButton_CG, 1, 0.1f)).onComplete([this] { show(NextButton, false); });
}

// ---- the buttons ----

void TurtleIntroScript::Next() {
    // closing_ is tested first because buttons_.next changes the page and sets the lock when it
    // succeeds; a press during closing must not reach it.
    if (closing_ || !buttons_.next(now())) return;
    SoundService::get().playClick();
    const int page = buttons_.page();
    Step_Text->setText(TurtleIntroSteps::counterText(page));
    SetText();
    // The press has just set the lock, so this turns Next and Prev off; the timer below calls it
    // again to let them back on.
    applyButtons();
    cancelAfter(unlockTimer_);
    unlockTimer_ = after(TurtleIntroSteps::kButtonLock, [this, page] {
        applyButtons();
        // Once the lock is over the last step's final state is set outright, in case the opening's
        // late handler or a fade left it otherwise.
        if (page == TurtleIntroSteps::kTotal - 1) {
            show(NextButton, false);
            show(DoneButton, true);
        } else if (page == 1) {
            // Page 1 reached by Next means the tour has just left the first step, the one place
            // where Prev is dimmed.
            tween(ui::tweenAlpha(PrevButtonCG, 1, 0.3f));
        }
    });
}

void TurtleIntroScript::Prev() {
    if (closing_) return;
    // Has to be read before buttons_.prev lowers the page, or leaving the last step would go
    // unnoticed.
    const bool fromLast = buttons_.page() == TurtleIntroSteps::kTotal - 1;
    if (!buttons_.prev(now())) return;
    SoundService::get().playClick();
    const int page = buttons_.page();
    Step_Text->setText(TurtleIntroSteps::counterText(page));
    SetText();
    applyButtons();
    if (page == 0) {
        tween(ui::tweenAlpha(PrevButtonCG, 0.15f, 0.3f));
        // talkStep triggers nothing for the greeting, so on the way back the turtle would go on
        // with the previous step's animation; these two set it talking.
        turtleAmin->setTrigger("Idle01");
        turtleAmin->setTrigger("Talk1");
    }
    if (fromLast) {
        // StepDone's fades end by hiding Next and skip. They are stopped first and the buttons set
        // afterwards, so a quick step back does not lose them.
        engine::TweenManager::get().killAll(DoneButton_CG->node());
        engine::TweenManager::get().killAll(skipButtonCG->node());
        show(NextButton, true);
        NextButtonCG->alpha = 1;
        show(DoneButton, false);
        DoneButton_CG->alpha = 0;
        show(skipButton, true);
        skipButtonCG->alpha = 0;
        tween(ui::tweenAlpha(skipButtonCG, 1, 0.5f).setDelay(0.3f));
    }
    cancelAfter(unlockTimer_);
    unlockTimer_ = after(TurtleIntroSteps::kButtonLock, [this] { applyButtons(); });
}

void TurtleIntroScript::Done() {
    // buttons_.done succeeds once and only on the last step, so a double tap closes the tour a
    // single time.
    if (closing_ || !buttons_.done()) return;
    applyButtons();
    SoundService::get().playClick();
    CloseSelf();
}

void TurtleIntroScript::Skip() {
    // The window is not yet closing during the grey fade, but buttons_ is marked as ended, so it
    // refuses further presses on all four buttons.
    if (closing_ || !buttons_.skip()) return;
    applyButtons();
    show(NextButton_GreyGO, true);
    NextButton_GreyCG->alpha = 0;
    SoundService::get().playClick();
    // The cover fades in over Next first and closing starts when it is done, about 0.4 s after the
    // tap.
    tween(ui::tweenAlpha(NextButton_GreyCG, 1, 0.3f).setDelay(0.1f)).onComplete([this] { CloseSelf(); });
}

void TurtleIntroScript::CloseSelf() {
    // The flag goes up at once, while the window is still visible, so presses during the fade are
    // turned away and the fade is started only once.
    if (closing_) return;
    closing_ = true;
    engine::Log::tagged(engine::LogLevel::Info, "TurtleIntro",
                        "the orchard tour closes at step " + std::to_string(buttons_.page() + 1));
    tween(ui::tweenAlpha(CG, 0, 0.3f)).onComplete([this] {
        // Going inactive runs onDisable, which brings the home bar back; after that the camera
        // gets its touch again and the hub takes the window.
        node()->setActive(false);
        // The closing tap is not a drag of the orchard.
        OrchardService::get().setTouchCamera(true, true);
        HubService::get().releaseWindow(node());
    });
    SoundService::get().fadeMusic(1, 0.5f);
    turtleAmin->setTrigger("Idle01");
}
