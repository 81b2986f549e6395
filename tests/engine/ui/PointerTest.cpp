#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A button of 100 x 100 centred at `at` (canvas pixels).
Button* buttonAt(Node* parent, const std::string& name, Vec2 at, int* clicks) {
    Button* b = UiFactory::button(parent, name, "", {100, 100});
    auto* rt = RectTransform::of(b->node());
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = at;
    b->onClick.add([clicks] { ++*clicks; });
    return b;
}

}  // namespace

TEST_F(UiTest, RectTransformCornersFollowAnchorsPivotAndScale) {
    Node* panel = UiFactory::node(canvas->node(), "Panel");
    auto* rt = RectTransform::of(panel);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0.5f};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {10, 20};
    rt->sizeDelta = {-20, -40};
    auto c = rt->worldCorners();
    EXPECT_EQ(c[0], Vec2(10, 20));
    EXPECT_EQ(c[2], Vec2(390, 380));
    panel->localScale = {2, 2, 1};
    c = rt->worldCorners();
    EXPECT_EQ(c[2], Vec2(10 + 760, 20 + 720));
    EXPECT_EQ(rt->worldToLocalPoint({10 + 760, 20 + 720}), Vec2(380, 360));

    // A canvas scaled from its reference size: 1242 wide on a 414 screen is a third.
    Screen::get().setSize(414, 896);
    auto* scaled = UiFactory::canvas("Scaled", 1);
    EXPECT_NEAR(scaled->scaleFactor(), 1.0f / 3, 1e-5);
    EXPECT_NEAR(RectTransform::of(scaled->node())->rect().width, 1242, 0.01);
    scaled->matchWidthOrHeight = 1;
    EXPECT_NEAR(scaled->scaleFactor(), 896.0f / 2688, 1e-5);
}

TEST_F(UiTest, HitsTheTopMostCanvasAndGraphicFirst) {
    int lowClicks = 0, highClicks = 0;
    Button* low = buttonAt(canvas->node(), "Low", {200, 400}, &lowClicks);
    Canvas* top = makeCanvas("Top", 5);
    Button* high = buttonAt(top->node(), "High", {200, 400}, &highClicks);

    EXPECT_EQ(EventSystem::get().raycast({200, 400}), high->node());
    tap({200, 400});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);

    // A canvas with its input off is seen but not touched.
    top->inputEnabled = false;
    tap({200, 400});
    EXPECT_EQ(lowClicks, 1);
    top->inputEnabled = true;

    // A group that does not block lets the tap through to the canvas below.
    auto* group = high->node()->addComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    tap({200, 400});
    EXPECT_EQ(lowClicks, 2);
    EXPECT_EQ(highClicks, 1);

    // A group that is not interactable still takes the tap, and clicks nothing.
    group->blocksRaycasts = true;
    group->interactable = false;
    tap({200, 400});
    EXPECT_EQ(lowClicks, 2);
    EXPECT_EQ(highClicks, 1);

    // Later siblings cover earlier ones; an inactive one covers nothing.
    high->node()->setActive(false);
    int coverClicks = 0;
    buttonAt(canvas->node(), "Cover", {200, 400}, &coverClicks);
    tap({200, 400});
    EXPECT_EQ(coverClicks, 1);
    EXPECT_EQ(lowClicks, 2);
    (void)low;
}

TEST_F(UiTest, MaskClipsWhereItsChildrenCanBeHit) {
    Node* clip = UiFactory::node(canvas->node(), "Clip");
    auto* rt = RectTransform::of(clip);
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {100, 100};
    clip->addComponent<Mask>();
    int clicks = 0;
    Button* wide = buttonAt(clip, "Wide", {150, 50}, &clicks);
    RectTransform::of(wide->node())->sizeDelta = {300, 100};  // x 0..300, the mask 0..100
    tap({130, 30});  // on the button, outside the mask
    EXPECT_EQ(clicks, 0);
    tap({30, 30});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, APressThatMovedIsADragNeverAClick) {
    ScrollView* sv = UiFactory::scrollView(canvas->node(), "List", {400, 400});
    sv->movement = ScrollView::Movement::Clamped;
    sv->inertia = false;
    sv->content->sizeDelta = {0, 2000};
    int clicks = 0;
    Button* b = UiFactory::button(sv->content->node(), "Row", "", {400, 100});
    auto* br = RectTransform::of(b->node());
    br->anchorMin = br->anchorMax = {0.5f, 1};
    br->pivot = {0.5f, 1};
    b->onClick.add([&] { ++clicks; });
    frame();
    const Vec2 onRow{200, 550};  // the list spans y 200..600; the row its top 100

    tap(onRow);
    EXPECT_EQ(clicks, 1);

    // A small wobble is still a click.
    press(onRow);
    moveTo(onRow + Vec2{3, 4});
    release(onRow + Vec2{3, 4});
    EXPECT_EQ(clicks, 2);

    // Dragging scrolls the list and clicks nothing, even released on the button.
    drag(onRow, onRow + Vec2{0, 60});
    EXPECT_EQ(clicks, 2);
    EXPECT_NEAR(sv->content->anchoredPosition.y, 60, 0.5);
    drag(onRow + Vec2{0, 60}, onRow + Vec2{0, 60} + Vec2{0, -30}, 5);
    EXPECT_EQ(clicks, 2);

    // Pressed on the row and released elsewhere: no click.
    press(onRow);
    release({200, 100});
    EXPECT_EQ(clicks, 2);

    // A clamped list stops at its top edge.
    drag({200, 590}, {200, 210});
    EXPECT_NEAR(sv->content->anchoredPosition.y, 0, 0.5);
}

TEST_F(UiTest, DisabledButtonIgnoresTaps) {
    int clicks = 0;
    Button* b = buttonAt(canvas->node(), "B", {200, 400}, &clicks);
    b->interactable = false;
    tap({200, 400});
    b->click();
    EXPECT_EQ(clicks, 0);
    b->interactable = true;
    tap({200, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ElasticListSpringsBackAndInertiaDecays) {
    ScrollView* sv = UiFactory::scrollView(canvas->node(), "List", {400, 400});
    sv->content->sizeDelta = {0, 2000};
    frame();
    // Pulled down past the top, it rests at the top again.
    drag({200, 400}, {200, 300});
    EXPECT_LT(sv->content->anchoredPosition.y, 0);
    EXPECT_GT(sv->content->anchoredPosition.y, -100);  // resisted, not followed
    runFor(2);
    EXPECT_NEAR(sv->content->anchoredPosition.y, 0, 1);
    // A flick keeps moving after the release, then stops.
    drag({200, 300}, {200, 500}, 4);
    const float atRelease = sv->content->anchoredPosition.y;
    runFor(0.5);
    EXPECT_GT(sv->content->anchoredPosition.y, atRelease);
    runFor(5);
    EXPECT_EQ(sv->velocity.y, 0);
    sv->setVerticalNormalizedPosition(0);
    EXPECT_NEAR(sv->content->anchoredPosition.y, 1600, 0.5);
    EXPECT_NEAR(sv->verticalNormalizedPosition(), 0, 1e-4);
}

TEST_F(UiTest, WheelScrollsTheListUnderThePointerWithinItsEdges) {
    ScrollView* sv = UiFactory::scrollView(canvas->node(), "List", {400, 400});
    sv->content->sizeDelta = {0, 1000};
    frame();
    moveTo({200, 400});
    input().pushScroll({0, -2});  // towards the user: further down the list
    frame();
    EXPECT_NEAR(sv->content->anchoredPosition.y, 120, 0.5);
    input().pushScroll({0, 5});
    frame();
    EXPECT_NEAR(sv->content->anchoredPosition.y, 0, 0.5);
    moveTo({200, 700});  // off the list: nothing moves
    input().pushScroll({0, -2});
    frame();
    EXPECT_NEAR(sv->content->anchoredPosition.y, 0, 0.5);
}

TEST_F(UiTest, SizeListenersHearOfChangesAfterLayout) {
    Node* panel = UiFactory::stretched(canvas->node(), "Panel", 10, 10, 10, 10);
    std::vector<Vec2> sizes;
    RectTransform::of(panel)->addSizeListener([&](Vec2 s) { sizes.push_back(s); });
    frame();
    frame();  // unchanged: nothing
    Screen::get().setSize(300, 500);  // the window was resized
    frame();
    EXPECT_EQ(sizes, (std::vector<Vec2>{{380, 780}, {280, 480}}));
    Node::destroy(panel);
    frames(2);
}

namespace {
// A pressable area that never takes the focus.
struct NoFocusArea : Component, PointerDownHandler, Unfocusable {
    int downs = 0;
    void onPointerDown(PointerEvent&) override { ++downs; }
};
}  // namespace

TEST_F(UiTest, APressTakesTheFocusFromAFieldUnlessWhatIsPressedNeverTakesIt) {
    InputField* field = UiFactory::inputField(canvas->node(), "Field", "", {200, 80});
    auto* frt = RectTransform::of(field->node());
    frt->anchorMin = frt->anchorMax = {0, 0};
    frt->anchoredPosition = {200, 700};
    int ended = 0;
    field->onEndEdit.add([&](const std::string&) { ++ended; });
    int clicks = 0;
    buttonAt(canvas->node(), "Button", {100, 300}, &clicks);
    Image* area = UiFactory::image(canvas->node(), "Area", Color::white(), {100, 100});
    auto* art = area->rectTransform();
    art->anchorMin = art->anchorMax = {0, 0};
    art->anchoredPosition = {300, 300};
    auto* keeper = area->node()->addComponent<NoFocusArea>();

    struct Case {
        const char* what;
        Vec2 at;
        bool keepsFocus;
    };
    for (const Case& c : {Case{"a button", {100, 300}, false}, Case{"an unfocusable area", {300, 300}, true},
                          Case{"empty space", {200, 100}, false}}) {
        tap({200, 700});
        ASSERT_EQ(EventSystem::get().selected(), field->node()) << c.what;
        ended = 0;
        tap(c.at);
        EXPECT_EQ(EventSystem::get().selected() == field->node(), c.keepsFocus) << c.what;
        EXPECT_EQ(ended, c.keepsFocus ? 0 : 1) << c.what;
    }
    EXPECT_EQ(keeper->downs, 1);
    EXPECT_EQ(clicks, 1);
}
