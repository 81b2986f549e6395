// The components that adapt objects to the screen class, and the forced
// layout rebuilds.
#include <gtest/gtest.h>

#include "app/core/GameManager.h"
#include "app/ui/RebuildLayout.h"
#include "app/ui/autoSizeHandler.h"
#include "app/ui/fontSizeHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace ui = engine::ui;
using engine::Node;

// Checks components that choose sizes, spacing and fonts by the screen class, and two that force
// or delay layout work. The class is the global GameManager::TheDevice, which tests set before a
// component is enabled, or pass straight to Apply. Most tests build a node, keep it hidden while
// the handler's fields are filled, then show it, because showing is what makes the handler act.
// Since the class is shared by the whole program, its value is kept when the fixture is
// constructed and put back in TearDown.
class ScreenLayoutHandlersTest : public testing_support::EngineTest {
protected:
    Node* root = nullptr;
    int savedDevice = GameManager::TheDevice;
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        root = ui::UiFactory::canvas("Canvas")->node();
    }
    void TearDown() override { GameManager::TheDevice = savedDevice; }
};

TEST_F(ScreenLayoutHandlersTest, AutoSizeTakesTheValuesOfTheScreenClass) {
    struct Case {
        int device;
        float width, scale, spacing;
        float padding;
    };
    // Class 3 is never assigned and changes nothing.
    for (const Case& c : {Case{5, 500, 1.2f, 30, 12}, Case{2, 600, 1.0f, 20, 8}, Case{1, 800, 0.8f, 10, 4},
                          Case{3, 100, 1, 0, 0}}) {
        GameManager::TheDevice = c.device;
        Node* n = ui::UiFactory::node(root, "Panel");
        // Hidden first, so the handler cannot act before its targets, switches and values are in
        // place.
        n->setActive(false);
        auto* rt = ui::RectTransform::of(n);
        rt->sizeDelta = {100, 50};
        auto* group = n->addComponent<ui::VerticalLayoutGroup>();
        auto* h = n->addComponent<autoSizeHandler>();
        h->RTrans = rt;
        h->Trans = n;
        h->VLGroup = group;
        h->changeWidth = h->changeScale = h->changeVerticalLGGroupSpace = h->changeVerticalLGPadding = true;
        // The three values stand in the order wide, tall, tablet, which are classes 5, 2 and 1.
        // Class 2 therefore takes 600, scale 1.0, spacing 20 and padding 8, while class 3 keeps
        // the starting width of 100.
        h->theWidth = {500, 600, 800};
        h->theScale = {1.2f, 1.0f, 0.8f};
        h->VerticalLGGroupSpace = {30, 20, 10};
        h->VerticalLGPadding = {12, 8, 4};
        n->setActive(true);
        frame();
        EXPECT_FLOAT_EQ(rt->size().x, c.width) << c.device;
        EXPECT_FLOAT_EQ(rt->size().y, 50) << "height kept";
        EXPECT_FLOAT_EQ(n->localScale.x, c.scale) << c.device;
        EXPECT_FLOAT_EQ(group->spacing, c.spacing) << c.device;
        EXPECT_FLOAT_EQ(group->padding.left, c.padding) << c.device;
        EXPECT_FLOAT_EQ(group->padding.right, c.padding) << c.device;
        Node::destroyImmediate(n);
    }
}

TEST_F(ScreenLayoutHandlersTest, AutoSizeAppliesOnceWhenFirstShownAndMovesFromItsOwnPlace) {
    GameManager::TheDevice = 2;
    Node* n = ui::UiFactory::node(root, "Badge");
    ui::RectTransform::of(n)->anchoredPosition = {10, 40};
    n->setActive(false);
    auto* h = n->addComponent<autoSizeHandler>();
    h->Trans = n;
    h->changeOffsetLocationY = true;
    // The offset is added to the place the node already has: at class 2 the middle value applies,
    // so 40 + 25 = 65.
    h->offsetLocationY = {-30, 25, 60};
    frames(3);
    EXPECT_FALSE(h->applied()) << "nothing while hidden";
    n->setActive(true);
    frame();
    EXPECT_FLOAT_EQ(ui::RectTransform::of(n)->anchoredPosition.y, 65);
    n->setActive(false);
    // Because the change is relative, a second application would move the node on to 65 + 25 = 90.
    n->setActive(true);
    frame();
    EXPECT_FLOAT_EQ(ui::RectTransform::of(n)->anchoredPosition.y, 65) << "applied once, not at every showing";
}

TEST_F(ScreenLayoutHandlersTest, StretchedGridSpacingSpansTheWidthAndNeedsTwoColumns) {
    GameManager::TheDevice = 5;
    struct Case {
        int columns;
        float spacingX;
        bool warned;
    };
    // Four columns of 200 leave 200 of the 1000 units for three gaps, about 66.67 each. One column
    // has no gap to divide by, so the configured 7 stays and a warning is logged.
    for (const Case& c : {Case{4, (1000 - 4 * 200) / 3.0f, false}, Case{1, 7, true}}) {
        engine::Log::Capture cap;
        Node* n = ui::UiFactory::node(root, "Grid");
        auto* rt = ui::RectTransform::of(n);
        rt->sizeDelta = {1000, 400};
        auto* grid = n->addComponent<ui::GridLayoutGroup>();
        grid->columns = c.columns;
        auto* h = n->addComponent<autoSizeHandler>();
        h->RTrans = rt;
        h->GLGroup = grid;
        h->changeGridLG_Space = h->isStretchGridLG_Space = h->changeGridLG_CellWH = true;
        // Only the wide values are filled in, since class 5 reads no others here. The 7 gives way
        // to the computed gap in the x direction, while the 9 for y is used as it stands.
        h->GridLG_Space.wide = {7, 9};
        h->GridLG_WH.wide = {200, 220};
        h->Apply(5);
        EXPECT_NEAR(grid->cellSpacing.x, c.spacingX, 1e-3) << c.columns;
        EXPECT_FLOAT_EQ(grid->cellSpacing.y, 9);
        // The computed gap also replaces the configured value, so reading the field afterwards
        // gives the stretched spacing and not the 7 set above.
        EXPECT_NEAR(h->GridLG_Space.wide.x, c.spacingX, 1e-3) << "stored back";
        EXPECT_EQ(grid->cellSize, (engine::Vec2{200, 220}));
        EXPECT_EQ(cap.contains("needs at least 2 columns"), c.warned);
        Node::destroyImmediate(n);
    }
}

TEST_F(ScreenLayoutHandlersTest, LayoutHeightIsLeftAloneOnWidePhones) {
    for (int device : {5, 2, 1}) {
        Node* n = ui::UiFactory::node(root, "Row");
        auto* le = n->addComponent<ui::LayoutElement>();
        le->preferredHeight = 90;
        auto* h = n->addComponent<autoSizeHandler>();
        h->LE = le;
        h->changeLayout_Height = true;
        // The 999 is there to be noticed: if the wide entry were applied, class 5 would show it in
        // place of the element's own 90.
        h->LayoutHeight = {999, 120, 150};
        h->Apply(device);
        EXPECT_FLOAT_EQ(le->preferredHeight, device == 5 ? 90 : device == 2 ? 120 : 150) << device;
        Node::destroyImmediate(n);
    }
}

TEST_F(ScreenLayoutHandlersTest, FontSizeFollowsTheScreenClassAtEachEnabling) {
    struct Case {
        int device;
        float size;
    };
    auto* label = ui::UiFactory::label(root, "Title", "Title", 20);
    label->node()->setActive(false);
    auto* f = label->node()->addComponent<fontSizeHandler>();
    f->size_Wide = 40;
    f->size_Tall = 44;
    f->size_Tablet = 52;
    // Class 3 falls back to the tall size here, unlike autoSizeHandler, which leaves everything
    // alone for it. The same label is shown and hidden in each round, so the size has to be chosen
    // anew at every enabling.
    for (const Case& c : {Case{5, 40}, Case{1, 52}, Case{2, 44}, Case{3, 44}}) {
        GameManager::TheDevice = c.device;
        label->node()->setActive(true);
        EXPECT_FLOAT_EQ(label->fontSize, c.size) << c.device;
        // The upper limit for automatic sizing moves together with the font size; otherwise an old
        // limit could hold the text at the size of another class.
        EXPECT_FLOAT_EQ(label->maxSize, c.size) << c.device;
        label->node()->setActive(false);
    }
}

TEST_F(ScreenLayoutHandlersTest, RebuildLaysOutAtOnce) {
    Node* list = ui::UiFactory::node(root, "List");
    list->addComponent<ui::VerticalLayoutGroup>()->spacing = 10;
    list->addComponent<ui::ContentSizeFitter>()->verticalFit = ui::ContentSizeFitter::Fit::PreferredSize;
    auto* rebuild = list->addComponent<RebuildLayout>();
    rebuild->rectTransformArray.push_back(ui::RectTransform::of(list));
    // Settles the layout of the empty list first, so the height checked below has to come from the
    // explicit rebuild.
    frame();
    for (int i = 0; i < 3; ++i) ui::RectTransform::of(ui::UiFactory::node(list, "Row"))->sizeDelta = {100, 50};
    rebuild->Rebuild();
    // Three rows of 50 and two gaps of 10 make 170. No frame runs between adding the rows and this
    // check.
    EXPECT_FLOAT_EQ(ui::RectTransform::of(list)->size().y, 170) << "in the same frame";
}

TEST_F(ScreenLayoutHandlersTest, FitterIsSwitchedOffAndBackOnAMomentLater) {
    Node* box = ui::UiFactory::node(root, "Box");
    box->setActive(false);
    auto* fitter = box->addComponent<ui::ContentSizeFitter>();
    auto* reopen = box->addComponent<ContentSizeFitter_CloseAndOpen>();
    // The target has to be set before the box is shown, since the switching off happens during
    // enabling, as the check right after it shows.
    reopen->CSF = fitter;
    box->setActive(true);
    EXPECT_FALSE(fitter->enabled());
    runFor(0.03);
    EXPECT_FALSE(fitter->enabled());
    // Brings the total to about 0.08 seconds, so the fitter must come back somewhere between 0.03
    // and 0.08 seconds after the showing.
    runFor(0.05);
    EXPECT_TRUE(fitter->enabled());
}

}  // namespace
