/*
 * Checks that a button's gradient and shadows follow its selection state, and that anchor and
 * pivot presets set a rectangle as expected. The palette control turns pointer, selection and
 * interactable flags into one state and writes that state's colours on a frame, so the tests step
 * a frame before they read colours. The anchor tests need no frames: they set a preset and read
 * the rectangle back at once.
 */
#include <gtest/gtest.h>

#include "app/studio/Scripts/Components/Palette/PaletteControl.h"
#include "app/studio/Scripts/Utilitys/RectAnchorExtensions.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

using namespace engine;
using State = PaletteControl::SelectionState;

namespace {

class PaletteTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<SelectablePalette> palette = std::make_shared<SelectablePalette>();
    Node* node = nullptr;
    PaletteControl* control = nullptr;
    GradientColors* gradient = nullptr;
    ShadowEffect* shadow = nullptr;
    ui::Image* shadowImage = nullptr;
    ui::Selectable* selectable = nullptr;
    ui::PointerEvent e;

    void SetUp() override {
        palette->normalColorV1 = {0.2f, 0.3f, 0.4f, 1};
        palette->normalColorV2 = {0.5f, 0.6f, 0.95f, 0.8f};
        palette->disabledColorV1 = {0.5f, 0.5f, 0.5f, 1};
        palette->disabledColorV2 = {0.4f, 0.4f, 0.4f, 1};
        palette->shadowNormalColor = {0, 0, 0, 0.5f};
        palette->shadowDisabledColor = {0, 0, 0, 0.2f};
        node = Node::create("Button");
        selectable = node->addComponent<ui::Selectable>();
        gradient = node->addComponent<GradientColors>();
        shadow = node->addComponent<ShadowEffect>();
        shadowImage = Node::create("Shadow", node)->addComponent<ui::Image>();
        control = node->addComponent<PaletteControl>();
        control->gradient = gradient;
        control->shadowComponent = shadow;
        control->shadowImage = shadowImage;
        control->SetPalette(palette);
        // Applies the first colours now, so that tests counting writes start from a settled
        // control.
        frame();
    }
};

bool same(Color a, Color b) { return SelectablePalette::same(a, b); }

TEST_F(PaletteTest, ColoursByStateInPriorityOrder) {
    struct Row {
        bool inside, down, selected, interactable;
        State state;
    };
    // The rows pile up flags to show which one wins: Disabled beats Pressed, then Selected,
    // Highlighted and Normal. In the fourth row the pointer is inside and down on a selected
    // button, and Pressed is the result.
    const Row rows[] = {
        {false, false, false, true, State::Normal},      {true, false, false, true, State::Highlighted},
        {true, false, true, true, State::Selected},      {true, true, true, true, State::Pressed},
        {true, true, true, false, State::Disabled},
    };
    for (const Row& r : rows) {
        // Drops the flags left by the previous row, since no exit, up or deselect event is sent.
        control->InstantClearState();
        if (r.inside) control->onPointerEnter(e);
        if (r.down) control->onPointerDown(e);
        if (r.selected) control->onSelect();
        selectable->interactable = r.interactable;
        frame();
        EXPECT_EQ(control->currentSelectionState(), r.state);
        // Filled from the palette's own getters, so this loop checks the choice of state. The tint
        // arithmetic is checked after it with plain numbers.
        SelectablePalette::PaletteSet want;
        switch (r.state) {
            case State::Normal: want = palette->GetNormalColor(); break;
            case State::Highlighted: want = palette->GetHighlightedColor(); break;
            case State::Pressed: want = palette->GetPressedColor(); break;
            case State::Selected: want = palette->GetSelectedColor(); break;
            case State::Disabled: want = palette->GetDisabledColor(); break;
        }
        EXPECT_TRUE(same(gradient->color1(), want.color1));
        EXPECT_TRUE(same(gradient->color2(), want.color2));
        EXPECT_TRUE(same(shadow->effectColor(), want.shadowColor));
        EXPECT_TRUE(same(shadowImage->color, want.shadowColor));
    }
    // Tints add to red, green and blue, unclamped; alpha stays.
    EXPECT_TRUE(same(palette->pressedColorV2(), {0.6f, 0.7f, 1.05f, 0.8f}));
    // The highlight tint adds 0.05 to red, green and blue: 0.2, 0.3, 0.4 becomes 0.25, 0.35, 0.45,
    // and alpha stays 1.
    EXPECT_TRUE(same(palette->highlightedColorV1(), {0.25f, 0.35f, 0.45f, 1}));
    EXPECT_TRUE(same(palette->shadowSelectedColor(), palette->shadowHighlightedColor()));
}

TEST_F(PaletteTest, UnchangedStatesWriteNothingAndANewPaletteRecolours) {
    // The counters cover gradient and shadow together. They must stand still while neither state
    // nor colours change.
    const int writes = gradient->writes + shadow->writes;
    frames(5);
    control->SetPalette(palette);  // the same palette: nothing differs
    EXPECT_EQ(gradient->writes + shadow->writes, writes);
    // The copy differs in its two normal gradient colours only, and it gets an instance id of its
    // own.
    auto other = std::make_shared<SelectablePalette>(*palette);
    other->normalColorV1 = {1, 0, 0, 1};
    other->normalColorV2 = {0, 1, 0, 1};
    control->SetPalette(other);
    frame();
    EXPECT_TRUE(same(gradient->color1(), {1, 0, 0, 1}));
    // Rearranged, gradient plus shadow writes equal the old total plus 2. The two changed gradient
    // colours account for them, as the shadow colour is the same in both palettes.
    EXPECT_EQ(gradient->writes, 2 + writes - shadow->writes);
    EXPECT_NE(other->instanceId(), palette->instanceId());
}

TEST_F(PaletteTest, DisablingClearsTheFlags) {
    control->onPointerEnter(e);
    control->onPointerDown(e);
    frame();
    // Disabling must forget the pointer flags. No exit or up event follows, so flags that were
    // kept would show Pressed once the control is enabled again.
    control->setEnabled(false);
    control->setEnabled(true);
    frame();
    EXPECT_EQ(control->currentSelectionState(), State::Normal);
}

class AnchorTest : public testing_support::EngineTest {
protected:
    ui::RectTransform* rt = ui::RectTransform::ensure(Node::create("Box"));
};

TEST_F(AnchorTest, EveryPresetReadsBack) {
    for (int i = 0; i <= 17; ++i) {
        const auto p = static_cast<AnchorPresets>(i);
        // Starts from a known anchor, so a preset that leaves the anchors alone reads back as
        // MiddleCenter.
        RectAnchorExtensions::SetAnchor(*rt, AnchorPresets::MiddleCenter);
        RectAnchorExtensions::SetAnchor(*rt, p);
        // These two values change no anchors.
        if (p == AnchorPresets::BottomStretch || p == AnchorPresets::UnKnown) {
            EXPECT_EQ(RectAnchorExtensions::GetAnchorPresets(*rt), AnchorPresets::MiddleCenter);
        } else {
            EXPECT_EQ(RectAnchorExtensions::GetAnchorPresets(*rt), p) << i;
        }
    }
}

TEST_F(AnchorTest, OffsetsToleranceAndPivots) {
    rt->anchoredPosition = {0, 0};
    RectAnchorExtensions::SetAnchor(*rt, AnchorPresets::StretchAll, 10, 0);
    EXPECT_EQ(rt->anchoredPosition, Vec2(10, 0));
    EXPECT_EQ(rt->anchorMax, Vec2(1, 1));
    // Offsets add to the present position: 10 + 5 and 0 + 5 give (15, 5). The anchors keep the
    // values that StretchAll set.
    RectAnchorExtensions::SetAnchor(*rt, AnchorPresets::BottomStretch, 5, 5);
    EXPECT_EQ(rt->anchoredPosition, Vec2(15, 5));
    EXPECT_EQ(rt->anchorMin, Vec2(0, 0));
    // Anchors are compared with a tolerance, so 0.0000001 counts as 0.
    rt->setAnchors({0, 0}, {1, 0.0000001f});
    EXPECT_EQ(RectAnchorExtensions::GetAnchorPresets(*rt), AnchorPresets::HorStretchBottom);
    // A point at 0.2 matches no preset.
    rt->setAnchors({0.2f, 0.2f}, {0.2f, 0.2f});
    EXPECT_EQ(RectAnchorExtensions::GetAnchorPresets(*rt), AnchorPresets::UnKnown);
    // In a pivot, x runs from 0 at the left to 1 at the right, and y from 0 at the bottom to 1 at
    // the top.
    const std::pair<PivotPresets, Vec2> pivots[] = {{PivotPresets::TopLeft, {0, 1}}, {PivotPresets::MiddleRight, {1, 0.5f}},
                                                    {PivotPresets::BottomCenter, {0.5f, 0}}};
    for (auto [p, v] : pivots) {
        RectAnchorExtensions::SetPivot(*rt, p);
        EXPECT_EQ(rt->pivot, v);
    }
    // The value 12 leaves the pivot as the last pass of the loop set it, at BottomCenter.
    RectAnchorExtensions::SetPivot(*rt, static_cast<PivotPresets>(12));
    EXPECT_EQ(rt->pivot, Vec2(0.5f, 0));
}

}  // namespace
