// The small input handlers: an area that never takes the focus, a click that
// passes through, the caret's fixed size, and taps on rich-text links.
#include <gtest/gtest.h>

#include "app/ui/InputFieldCaretModifier.h"
#include "app/ui/PointerPassThrough.h"
#include "app/ui/RichTextLinkHandler.h"
#include "app/ui/UnfocusableSelectable.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace ui = engine::ui;
using engine::Node;
using engine::Vec2;

// Feeds raw pointer and text events into the engine's input service and checks what the small UI
// components make of them: who holds the focus, which node gets the click, where the caret sits
// and which link was hit. The canvas uses constant pixel size, so screen points translate into
// canvas positions by a plain shift. Events are queued first and take effect in the next frame,
// which is why the helpers run a frame after every push. The last test needs no engine and checks
// only the float comparison.
class InputHandlersTest : public testing_support::EngineTest {
protected:
    Node* root = nullptr;
    void SetUp() override {
        engine::Log::setEchoToStderr(false);
        auto* c = ui::UiFactory::canvas("Canvas");
        c->scaleMode = ui::Canvas::ScaleMode::ConstantPixelSize;
        root = c->node();
        frame();
    }
    // A box at a screen point (the canvas is the screen, 414 x 896, centre origin).
    ui::Image* box(Node* parent, const std::string& name, Vec2 centre, Vec2 size = {100, 60}) {
        auto* img = ui::UiFactory::image(parent, name, engine::Color::white(), size);
        // Half of 414 x 896 is {207, 448}, so the screen point {200, 300} becomes the anchored
        // position {-7, -148}.
        img->rectTransform()->anchoredPosition = centre - Vec2{207, 448};
        return img;
    }
    // Down and Up go into separate frames, so the press has been handled in full before the
    // release arrives.
    void tap(Vec2 p) {
        auto& in = engine->service<engine::Input>();
        in.pushPointer(engine::PointerPhase::Down, p);
        frame();
        in.pushPointer(engine::PointerPhase::Up, p);
        frame();
    }
    // Leaves the pointer down so that a test can look at the state between press and release; the
    // caller has to push the Up itself.
    void press(Vec2 p) {
        engine->service<engine::Input>().pushPointer(engine::PointerPhase::Down, p);
        frame();
    }
};

TEST_F(InputHandlersTest, UnfocusableAreaLeavesTheFallbackFieldFocused) {
    auto* field = ui::UiFactory::inputField(root, "Search", "…", {300, 80});
    ui::RectTransform::of(field->node())->anchoredPosition = Vec2{200, 700} - Vec2{207, 448};
    auto* clear = box(root, "Clear", {200, 300})->node()->addComponent<UnfocusableSelectable>();
    clear->_focusFallbackSelectable = field->node();
    int clicks = 0;
    clear->onClick.add([&] { ++clicks; });
    // The field must hold the focus first, otherwise the checks below could not tell a kept focus
    // from one that was never there.
    tap({200, 700});
    ASSERT_EQ(ui::EventSystem::get().selected(), field->node());
    int ended = 0;
    field->onEndEdit.add([&](const std::string&) { ++ended; });
    // Only a press, because the selection is decided on pointer down; a full tap would hide a
    // focus that was lost and then regained.
    press({200, 300});
    EXPECT_EQ(ui::EventSystem::get().selected(), field->node());
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ended, 0) << "the field was never left, so its edit goes on";
    engine->service<engine::Input>().pushPointer(engine::PointerPhase::Up, {200, 300});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(ended, 0);

    // Without a fallback the press selects nothing.
    clear->_focusFallbackSelectable.reset();
    // The area still counts the click, now the second, although nothing ends up selected: clicking
    // does not depend on the fallback.
    tap({200, 300});
    EXPECT_EQ(ui::EventSystem::get().selected(), nullptr);
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputHandlersTest, PassThroughClickReachesWhatLiesBelowOnly) {
    auto* under = ui::UiFactory::button(root, "Under", "", {120, 80});
    ui::RectTransform::of(under->node())->anchoredPosition = Vec2{100, 500} - Vec2{207, 448};
    int underClicks = 0;
    under->onClick.add([&] { ++underClicks; });
    // It covers the whole canvas and is added after the button, so both taps below land on it,
    // including the one at the button's place.
    auto* over = box(root, "Over", {207, 448}, {414, 896})->node()->addComponent<PointerPassThrough>();
    int own = 0;
    over->onPointerClickAction = [&](ui::PointerEvent&) { ++own; };
    struct Case {
        Vec2 at;
        int own, under;
    };
    // The counts add up over the loop. The button spans x 40 to 160 and y 460 to 540, so {100,
    // 500} raises both counters to 1, while {350, 100} misses it and raises only the overlay's own
    // count to 2.
    for (const Case& c : {Case{{100, 500}, 1, 1}, Case{{350, 100}, 2, 1}}) {
        tap(c.at);
        EXPECT_EQ(own, c.own);
        EXPECT_EQ(underClicks, c.under);
    }
    ui::PointerEvent e;
    e.position = {100, 500};
    EXPECT_EQ(over->FindNextRaycastTarget(e), under->node());
    e.position = {350, 100};
    EXPECT_EQ(over->FindNextRaycastTarget(e), nullptr);
}

TEST_F(InputHandlersTest, CaretKeepsItsHeightAndSitsBelowWhereTheFieldPutsIt) {
    auto* field = ui::UiFactory::inputField(root, "Name", "", {360, 90});
    ui::RectTransform::of(field->node())->anchoredPosition = Vec2{207, 600} - Vec2{207, 448};
    auto* mod = field->node()->addComponent<InputFieldCaretModifier>();
    // The test never assigns inputField, so the component has to find the field on its own node.
    ASSERT_EQ(mod->inputField.get(), field);
    tap({207, 600});
    ASSERT_TRUE(field->isFocused());
    // Nothing is cleared between the rounds, so the caret is checked in the empty field and then
    // after each further piece of text.
    for (const char* typed : {"", "ab", "abcdef"}) {
        engine->service<engine::Input>().pushText(typed);
        frame();
        const ui::Rect r = field->caretRect();
        Node* caretNode = field->textLabel->node()->find("Caret");
        ASSERT_NE(caretNode, nullptr);
        auto* caret = ui::RectTransform::of(caretNode);
        EXPECT_FLOAT_EQ(caret->sizeDelta.y, 40) << typed;
        EXPECT_FLOAT_EQ(caret->pivot.y, 1);
        // With the pivot at the top, the anchored y is the caret's upper edge. It must lie 5 units
        // under the top of the field's own caret rect: a rect with y -20 and height 40 has its top
        // at 20, so the caret belongs at 15.
        EXPECT_NEAR(caret->anchoredPosition.y, r.y + r.height - 5, 1e-3) << typed;
    }
    // Hiding the field must drop the remembered caret position, so that a later showing does not
    // start from an old one.
    field->node()->setActive(false);
    EXPECT_FALSE(mod->hasLastPos);
}

TEST_F(InputHandlersTest, TapOnALinkRaisesItsIdAndElsewhereNothing) {
    auto* label = ui::UiFactory::label(root, "Text", "Read the <link=\"terms\">terms</link> first.", 36);
    label->rectTransform()->sizeDelta = {400, 100};
    label->rectTransform()->anchoredPosition = {};
    auto* links = label->node()->addComponent<RichTextLinkHandler>();
    std::vector<std::string> got;
    links->OnLinkClick.add([&](const std::string& id) { got.push_back(id); });
    frame();
    const auto& lay = label->layout();
    auto glyphAt = [&](size_t i) {
        const auto& g = lay.glyphs[i];
        const auto& line = lay.lines[g.line];
        // Aims at the middle of the glyph: half its advance to the right and half the line height
        // down from the line's top, since y grows upwards.
        return label->rectTransform()->localToWorldPoint({g.x + g.advance / 2, line.top - line.height / 2});
    };
    size_t inLink = 0, outside = 0;
    // Each glyph overwrites the index of its kind, so the loop ends with the last glyph inside the
    // link and the last one outside it. A link value of 0 or more marks a glyph as part of a link.
    for (size_t i = 0; i < lay.glyphs.size(); ++i) (lay.glyphs[i].link >= 0 ? inLink : outside) = i;
    // The text opens with plain words, so an index of 0 would mean that no glyph was assigned to
    // the link.
    ASSERT_GT(inLink, 0u);
    tap(glyphAt(outside));
    EXPECT_TRUE(got.empty());
    tap(glyphAt(inLink));
    EXPECT_EQ(got, std::vector<std::string>{"terms"});
}

TEST(CaretApproximatelyTest, ComparesByRelativeTolerance) {
    // The nearest float to 100.00001 is about 0.0000076 above 100, a relative gap near 8e-8, which
    // passes; 0.01 on 100 is a gap of 1e-4 and fails. Two zeros must also match, although a
    // tolerance scaled by their size would be zero.
    EXPECT_TRUE(InputFieldCaretModifier::approximately(100.f, 100.00001f));
    EXPECT_FALSE(InputFieldCaretModifier::approximately(100.f, 100.01f));
    EXPECT_TRUE(InputFieldCaretModifier::approximately(0.f, 0.f));
}

}  // namespace
