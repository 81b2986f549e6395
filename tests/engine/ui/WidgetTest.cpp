/*
 * Builds widgets through the factory on a 400 x 800 canvas, feeds them pointer, key and text
 * input, and checks their state, their events and where their rectangles land. The fixture's
 * press, moveTo and release each queue one pointer event and run a frame. Text and keys are only
 * queued, so a test must call frame() itself before it reads the result. Most expected numbers
 * follow from the canvas: one unit is one pixel, y points up and the centre is (200, 400).
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapPager.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/tween/Ease.h"

using namespace engine;
using namespace engine::ui;

TEST_F(UiTest, ToggleGroupKeepsOneOnUnlessAllowedOff) {
    auto* group = canvas->node()->addComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    std::vector<int> changes(3, 0);
    for (int i = 0; i < 3; ++i) {
        t.push_back(UiFactory::toggle(canvas->node(), "T" + std::to_string(i), ""));
        t[i]->setGroup(group);
        t[i]->onValueChanged.add([&changes, i](bool) { ++changes[i]; });
    }
    t[0]->setIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<int>{0, 0, 0}));
    t[1]->setIsOn(true);
    EXPECT_FALSE(t[0]->isOn());
    // The toggle switched on and the one the group switched off for it report one change each. The
    // third was already off and stays silent.
    EXPECT_EQ(changes, (std::vector<int>{1, 1, 0}));
    t[1]->setIsOn(false);  // the last one on stays on
    EXPECT_TRUE(t[1]->isOn());
    group->allowSwitchOff = true;
    t[1]->setIsOn(false);
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(UiTest, SliderSnapsToWholeNumbersAndReportsTheRelease) {
    Slider* s = UiFactory::slider(canvas->node(), "S", {200, 40});  // centred: x 100..300
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    std::vector<float> changed, released;
    s->onValueChanged.add([&](float v) { changed.push_back(v); });
    s->onRelease.add([&](float v) { released.push_back(v); });
    frame();
    // The press lands 50 units into a track of 200, which is 2.5 of 10. The last move lands 162
    // units in, 8.1 of 10, and snaps to 8.
    drag({150, 400}, {262, 400}, 4);  // a quarter, then 81%
    EXPECT_EQ(s->value(), 8);
    EXPECT_EQ(changed.front(), 3);  // 2.5 rounds up
    // The moves on the way report to onValueChanged, while onRelease hears just the final value,
    // once.
    EXPECT_EQ(released, (std::vector<float>{8}));
    s->setValueWithoutNotify(42);
    // The silent setter still clamps to maxValue, and the last value the listeners saw remains 8.
    EXPECT_EQ(s->value(), 10);
    EXPECT_EQ(changed.back(), 8);
}

TEST_F(UiTest, InputFieldTakesFocusTypesAndSubmits) {
    InputField* f = UiFactory::inputField(canvas->node(), "Name", "hint");
    f->characterLimit = 5;
    std::string submitted;
    f->onSubmit.add([&](const std::string& s) { submitted = s; });
    frame();
    // Text that arrives without focus is dropped, not saved up: none of it appears after the tap
    // below.
    input().pushText("ignored");  // not focused yet
    frame();
    EXPECT_EQ(f->text(), "");
    tap({200, 400});
    EXPECT_TRUE(f->isFocused());
    EXPECT_TRUE(Keyboard::get().visible());
    input().pushText("單字ab\ncdef");  // no line breaks in one line; five at most
    frame();
    // The limit counts characters, not bytes: these five take nine bytes in UTF-8. The line break
    // is removed before it can use up a place.
    EXPECT_EQ(f->text(), "單字abc");
    // Three keys in one frame act in the order they were pushed: c goes, the caret steps in front
    // of b, then a goes. The caret is left between 字 and b, where the composition below appears.
    input().pushKey(Key::Backspace);
    input().pushKey(Key::Left);
    input().pushKey(Key::Backspace);
    frame();
    EXPECT_EQ(f->text(), "單字b");
    EXPECT_FALSE(f->placeholder->node()->activeSelf());
    // An input method's composition shows at the caret, is not yet text, and goes when typed.
    input().setComposition("ㄉㄢ");
    frame();
    EXPECT_EQ(f->textLabel->text, "單字ㄉㄢb");
    EXPECT_EQ(f->text(), "單字b");
    // Measured while the two composed characters stand before the caret, to compare with the
    // single one that replaces them.
    const float caretX = f->caretRect().x;
    input().pushText("單");
    frame();
    EXPECT_EQ(f->text(), "單字單b");
    EXPECT_EQ(f->textLabel->text, "單字單b");
    EXPECT_LT(f->caretRect().x, caretX);  // one character in place of two
    // Takes back the 單 just typed, so the submitted text is 單字b again.
    input().pushKey(Key::Backspace);
    frame();
    input().pushKey(Key::Enter);
    frame();
    EXPECT_EQ(submitted, "單字b");
    EXPECT_FALSE(f->isFocused());
    EXPECT_FALSE(Keyboard::get().visible());

    // A password shows dots, never the text.
    f->password = true;
    frame();
    // One dot for each character: 單字b has three, though it takes seven bytes.
    EXPECT_EQ(f->textLabel->text, "•••");
}

TEST_F(UiTest, LayoutGroupsArrangeChildrenAndFittersSizeThem) {
    Node* col = UiFactory::node(canvas->node(), "Col");
    auto* rt = RectTransform::of(col);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {200, 10};
    auto* v = col->addComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected sizes here and in the grid test show.
    v->padding = {10, 10, 5, 5};
    v->spacing = 4;
    v->controlChildHeight = true;
    v->childForceExpandWidth = true;
    auto* fit = col->addComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (float h : {20.f, 30.f}) {
        Node* c = UiFactory::node(col, "C");
        c->addComponent<LayoutElement>()->preferredHeight = h;
    }
    frame();
    // The fitter replaces the starting height of 10 with the content's 64.
    EXPECT_NEAR(rt->size().y, 5 + 20 + 4 + 30 + 5, 1e-3);
    const Rect second = RectTransform::of(col->child(1))->worldBounds();
    // The width is the column's 200 less 10 on either side. The column hangs from the canvas top
    // at 800, so the second child's lower edge is at 741.
    EXPECT_EQ(second, (Rect{10, 800 - 5 - 20 - 4 - 30, 180, 30}));

    // A flow wraps what does not fit, and centres each row.
    Node* flow = UiFactory::node(canvas->node(), "Flow");
    auto* fr = RectTransform::of(flow);
    fr->anchorMin = fr->anchorMax = fr->pivot = {0, 0};
    fr->sizeDelta = {100, 200};
    auto* f = flow->addComponent<FlowLayoutGroup>();
    f->spacing = 10;
    f->childAlignH = HAlign::Center;
    for (float w : {40.f, 40.f, 60.f}) UiFactory::node(flow, "W")->getComponent<RectTransform>()->sizeDelta = {w, 20};
    for (int i = 0; i < 3; ++i) flow->child(i)->addComponent<LayoutElement>()->preferredWidth = i == 2 ? 60 : 40;
    for (int i = 0; i < 3; ++i) flow->child(i)->getComponent<LayoutElement>()->preferredHeight = 20;
    // Lays the flow out on the spot, so the positions can be read without running a frame.
    LayoutRebuilder::forceRebuildLayoutImmediate(fr);
    EXPECT_NEAR(RectTransform::of(flow->child(0))->worldBounds().x, 5, 1e-3);   // 40 + 10 + 40 centred in 100
    EXPECT_NEAR(RectTransform::of(flow->child(2))->worldBounds().x, 20, 1e-3);  // 60 on its own row
    // The top of the second row is 200 less the first row's 20. The spacing of 10 goes between
    // neighbours in a row and adds nothing between rows.
    EXPECT_NEAR(RectTransform::of(flow->child(2))->worldBounds().yMax(), 180, 1e-3);
}

TEST_F(UiTest, SnapPagerSettlesOnTheNearestPageOrTheNextWhenFlicked) {
    ScrollView* sv = UiFactory::scrollView(canvas->node(), "Pages", {400, 400});
    sv->horizontal = true;
    sv->vertical = false;
    sv->movement = ScrollView::Movement::Unrestricted;
    auto* content = sv->content.get();
    content->anchorMin = {0, 0};
    content->anchorMax = {0, 1};
    content->pivot = {0, 0.5f};
    content->sizeDelta = {1200, 0};
    for (int i = 0; i < 3; ++i) {
        Node* p = UiFactory::node(content->node(), "Page" + std::to_string(i));
        auto* pr = RectTransform::of(p);
        pr->anchorMin = {0, 0};
        pr->anchorMax = {0, 1};
        pr->pivot = {0, 0.5f};
        pr->anchoredPosition = {400.f * i, 0};
        pr->sizeDelta = {400, 0};
    }
    auto* pager = sv->node()->addComponent<SnapPager>();
    std::vector<int> settled;
    pager->onSnapSettled.add([&](int p) { settled.push_back(p); });
    frame();
    // A move of 20 is a twentieth of the 400 wide page.
    drag({300, 400}, {280, 400});  // a nudge: back to page 0
    runFor(2);
    EXPECT_EQ(pager->currentPage(), 0);
    // After a move of 100, page 0 is still the nearest, so it is the speed of the drag that turns
    // the page: 10 units a frame for ten frames.
    drag({300, 400}, {200, 400});  // a quarter: the next page
    runFor(2);
    EXPECT_EQ(pager->currentPage(), 1);
    // Page i is in view when the content stands at -400 * i.
    EXPECT_NEAR(content->anchoredPosition.x, -400, 0.5);
    // The index is clamped to the last page. Without animation the pager settles inside the call,
    // so both checks pass with no frame between.
    pager->goToPage(7, false);
    EXPECT_EQ(pager->currentPage(), 2);
    EXPECT_EQ(settled.back(), 2);
}

TEST_F(UiTest, UiTweensMoveAndFadeAndDieWithTheirNode) {
    auto* group = canvas->node()->addComponent<CanvasGroup>();
    Node* panel = UiFactory::node(canvas->node(), "Panel");
    auto* rt = RectTransform::of(panel);
    // The alpha tween belongs to the canvas's group and the other to the panel, so destroying the
    // panel must end just the second.
    tweenAlpha(group, 0, 0.5f).setEase(Ease::Linear);
    tweenAnchoredY(rt, 100, 1).setEase(Ease::Linear);
    runFor(0.25);
    // Half of the 0.5 seconds has passed, so alpha is halfway from 1 to 0. The move has had a
    // quarter of its second and stands at 25 of 100.
    EXPECT_NEAR(group->alpha, 0.5f, 0.02f);
    EXPECT_NEAR(rt->anchoredPosition.y, 25, 1);
    Node::destroy(panel);
    runFor(1);  // the tween went with its node
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(tweenAnchoredX(nullptr, 1, 1).isActive());
}

TEST_F(UiTest, PressTintLeavesAColourSetByOtherCode) {
    Button* b = UiFactory::button(canvas->node(), "B", "", {100, 100}, Color(0, 1, 0));
    // The cast is unchecked: it relies on the factory giving the button an Image as its target
    // graphic.
    auto* img = static_cast<Image*>(b->targetGraphic.get());
    frame();
    press({200, 400});
    EXPECT_LT(img->color.g, 1.0f);  // darkened while held
    release({200, 400});
    EXPECT_EQ(img->color, Color(0, 1, 0));
    img->color = Color(1, 0, 0);  // the screen recolours its button
    frames(2);
    // Tints must start from the colour the image has now. A button that went back to the colour it
    // was built with would turn green here or when enabled again.
    EXPECT_EQ(img->color, Color(1, 0, 0));
    b->interactable = false;
    frame();
    // Disabling halves the alpha and keeps the new red.
    EXPECT_EQ(img->color, Color(1, 0, 0, 0.5f));
    b->interactable = true;
    frame();
    EXPECT_EQ(img->color, Color(1, 0, 0));
}

TEST_F(UiTest, WidgetsOutliveThePartsAScreenDestroys) {
    // Parts of widgets go while the widgets stay: nothing may reach them afterwards.
    ScrollView* sv = UiFactory::scrollView(canvas->node(), "List", {400, 400});
    Slider* slider = UiFactory::slider(canvas->node(), "S");
    Toggle* t = UiFactory::toggle(canvas->node(), "T", "");
    auto* group = UiFactory::node(canvas->node(), "G")->addComponent<ToggleGroup>();
    t->setGroup(group);
    Node* sleeping = UiFactory::node(canvas->node(), "Sleeping");
    sleeping->setActive(false);  // its toggle never wakes, so it never leaves the group itself
    Toggle* never = sleeping->addComponent<Toggle>();
    never->setGroup(group);
    InputField* f = UiFactory::inputField(canvas->node(), "F", "hint");
    frame();
    // The frame above let the active widgets wake first, so they lose parts they may already be
    // using. The names passed to find() must match those the factory gives.
    Node::destroy(sv->content->node());
    Node::destroy(slider->node()->find("Fill"));
    Node::destroy(t->node()->find("Background"));
    Node::destroy(f->node()->find("Placeholder"));
    // The sleeping toggle goes before its group, so the group must cope with a member that is gone
    // when it is destroyed in turn.
    Node::destroy(sleeping);
    Node::destroy(group->node());
    frame();
    drag({200, 400}, {200, 500});
    tap({200, 400});
    slider->setValue(0.5f);
    t->setIsOn(true);
    f->setText("x");
    frames(3);
    // The scroll view's reference to its content reads as empty once the node is destroyed, and
    // the toggle's group reads as null.
    EXPECT_FALSE(sv->content);
    EXPECT_EQ(t->group(), nullptr);
    EXPECT_TRUE(t->isOn());
}

TEST_F(UiTest, GridFillsRowsFromTheTopLeft) {
    Node* grid = UiFactory::node(canvas->node(), "Grid");
    auto* rt = RectTransform::of(grid);
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta = {230, 300};
    auto* g = grid->addComponent<GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->cellSpacing = {10, 5};
    g->padding = {20, 0, 10, 0};
    for (int i = 0; i < 7; ++i) UiFactory::node(grid, "Cell");
    frame();
    EXPECT_EQ(g->columnCount(), 3);  // 20 + 3 * 50 + 2 * 10 = 190 of 230; a fourth needs 250
    auto cell = [&](int i) { return RectTransform::of(grid->child(i))->worldBounds(); };
    EXPECT_EQ(cell(0), (Rect{20, 800 - 10 - 40, 50, 40}));
    // Cell 4 is the second in the second row: x is 20 + 60, and its top lies one step of 40 + 5
    // below the first row's.
    EXPECT_EQ(cell(4), (Rect{80, 800 - 10 - 45 - 40, 50, 40}));
    EXPECT_EQ(cell(6), (Rect{20, 800 - 10 - 90 - 40, 50, 40}));
    // Seven cells in three columns make three rows, the last with one cell. The preferred height
    // comes from the rows and not from the grid's own 300.
    EXPECT_NEAR(g->preferredSize().y, 10 + 3 * 40 + 2 * 5, 1e-3);
}

TEST_F(UiTest, PointerEnterAndExitFollowTheHoveredListener) {
    struct Hover : Component, PointerEnterHandler, PointerExitHandler {
        // Must be set before the pointer first moves, as both handlers write through it unchecked.
        std::vector<std::string>* log;
        void onPointerEnter(PointerEvent&) override { log->push_back(node()->name() + " in"); }
        void onPointerExit(PointerEvent&) override { log->push_back(node()->name() + " out"); }
    };
    std::vector<std::string> log;
    for (const char* name : {"A", "B"}) {
        Image* img = UiFactory::image(canvas->node(), name, Color::white(), {100, 100});
        img->rectTransform()->anchoredPosition = {name[0] == 'A' ? -100.f : 100.f, 0};
        img->node()->addComponent<Hover>()->log = &log;
        // A child graphic belongs to its parent's hover.
        UiFactory::image(img->node(), "Icon", Color::white(), {20, 20});
    }
    // A is centred at (100, 400) and so is its icon, so the pointer is over the child while the
    // parent gets the event.
    moveTo({100, 400});  // on A
    moveTo({100, 400});  // still on A (its icon)
    moveTo({300, 400});  // on B
    moveTo({200, 100});  // on nothing
    // The listener being left hears of it before the next one is entered, and a second move over A
    // adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"A in", "A out", "B in", "B out"}));
}
