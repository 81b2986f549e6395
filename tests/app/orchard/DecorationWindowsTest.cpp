// The decoration mode's three pieces as components: the shop's tabs, the
// bar's Done button and the edit overlay (its fades, its buttons following
// their objects, and its requests for halves the hub does not have).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/orchard/WindowDecoScript.h"
#include "app/orchard/WindowEditScript.h"
#include "app/orchard/WindowShopScript.h"
#include "app/ui/HubService.h"
#include "app/ui/WindowTable.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
namespace ui = engine::ui;

// Notes the requested key and opens nothing, so the tests see which half a window asks for without
// a real hub. The list belongs to the fixture.
struct RecordingHub : HubService {
    std::vector<std::string>* halves;
    explicit RecordingHub(std::vector<std::string>* h) : halves(h) {}
    void openHalf(const std::string& key) override { halves->push_back(key); }
};

class DecorationWindowsTest : public testing_support::EngineTest {
protected:
    std::vector<std::string> halves;
    Node* root = nullptr;
    void SetUp() override {
        engine->provide<HubService>(std::make_unique<RecordingHub>(&halves));
        root = Node::create("Windows");
    }
    // The tests hang their nodes under root, so this takes the components down while the halves
    // list they report to still exists.
    void TearDown() override { Node::destroyImmediate(root); }
};

TEST_F(DecorationWindowsTest, TheSelectedTabShowsItsHighlightAndContentInPlaceOfItsButton) {
    Node* n = Node::create("Shop", root);
    // Kept inactive while the lists are filled, so the component comes to life with its three tabs
    // in place. The lists run in parallel: index i in each belongs to tab i.
    n->setActive(false);
    auto* shop = n->addComponent<WindowShopScript>();
    for (int i = 0; i < 3; ++i) {
        const std::string id = std::to_string(i);
        shop->Buttons.push_back(ui::UiFactory::button(n, "Tab_" + id, ""));
        shop->ButtonImageGOs.push_back(Node::create("Highlight_" + id, n));
        shop->Contents.push_back(Node::create("Content_" + id, n));
    }
    n->setActive(true);
    frame();
    // Tab i: button hidden, highlight and content shown; the others the other way round.
    auto expectSelected = [&](int tab) {
        EXPECT_EQ(shop->selected(), tab);
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<size_t>(i);
            EXPECT_EQ(shop->Buttons[k]->node()->activeSelf(), i != tab) << "tab " << tab << " button " << i;
            EXPECT_EQ(shop->ButtonImageGOs[k]->activeSelf(), i == tab) << "tab " << tab << " highlight " << i;
            EXPECT_EQ(shop->Contents[k]->activeSelf(), i == tab) << "tab " << tab << " content " << i;
        }
    };
    // No tab has been clicked yet, so this is the state the shop starts in.
    expectSelected(0);
    shop->Buttons[2]->click();
    expectSelected(2);
    shop->SelectTab(2);  // the tab already selected: the same state
    expectSelected(2);
    shop->Buttons[1]->click();
    expectSelected(1);
    // One below the first index and one past the last: both are ignored, and tab 1 from the step
    // before stays selected.
    for (int bad : {-1, 3}) {
        shop->SelectTab(bad);
        expectSelected(1);
    }
}

TEST_F(DecorationWindowsTest, DoneHidesItselfAsksForTheEditHalfAndShowsAgainWhenTheBarReturns) {
    Node* n = Node::create("Deco", root);
    auto* bar = n->addComponent<WindowDecoScript>();
    bar->DoneButton = ui::UiFactory::button(n, "DoneButton", "");
    // Hidden by hand before the bar is switched off and on, so that finding it visible afterwards
    // proves the bar showed it, not that it was never hidden.
    bar->DoneButton->node()->setActive(false);
    n->setActive(false);
    n->setActive(true);
    frame();
    EXPECT_TRUE(bar->DoneButton->node()->activeSelf());
    bar->DoneButton->click();
    // What disappears is the button; the bar's own node stays active until the test switches it
    // off below.
    EXPECT_FALSE(bar->DoneButton->node()->activeSelf());
    EXPECT_EQ(halves, std::vector<std::string>{"edit"});
    n->setActive(false);
    n->setActive(true);
    // Checked without stepping a frame, so the button has to return as part of the activation
    // itself.
    EXPECT_TRUE(bar->DoneButton->node()->activeSelf());
    // The hub has no such halves: the requests open nothing.
    EXPECT_FALSE(WindowTable::standard().has("edit"));
    EXPECT_FALSE(WindowTable::standard().has("deco"));
}

TEST_F(DecorationWindowsTest, TheOverlayFadesInItsButtonsFollowTheirObjectsAndAnyButtonHidesIt) {
    Node* n = Node::create("Edit", root);
    n->setActive(false);
    auto* edit = n->addComponent<WindowEditScript>();
    edit->CG = n->addComponent<ui::CanvasGroup>();
    Node* bottom = Node::create("BottomTrans", n);
    edit->BottomTrans = bottom;
    edit->BottomCG = bottom->addComponent<ui::CanvasGroup>();
    Node* scene = Node::create("Scene", root);
    for (int i = 0; i < 2; ++i) {
        Node* a = Node::create("Object_" + std::to_string(i), scene);
        // The first set stands at x 100 and 200, the second at x 10 and 20. The distinct places
        // make a button that follows the wrong object, or the wrong camera, show up in the
        // numbers.
        a->localPosition = {100.0f * (i + 1), 50, 0};
        edit->Objects.push_back(a);
        edit->Buttons.push_back(ui::UiFactory::button(n, "Button_" + std::to_string(i), ""));
        Node* b = Node::create("Object2_" + std::to_string(i), scene);
        b->localPosition = {10.0f * (i + 1), 20, 0};
        edit->Objects2.push_back(b);
        edit->Buttons2.push_back(ui::UiFactory::button(n, "Button2_" + std::to_string(i), ""));
    }
    // Two cameras: each doubles, the second also lifts by 5 and keeps z 3.
    edit->cam = [](engine::Vec3 w) { return engine::Vec3{w.x * 2, w.y * 2, 1}; };
    edit->cam2 = [](engine::Vec3 w) { return engine::Vec3{w.x * 2, w.y * 2 + 5, 3}; };

    n->setActive(true);
    // No frame has run since the activation, so both groups must be transparent from the very
    // start or the overlay would flash before fading in.
    EXPECT_FLOAT_EQ(edit->CG->alpha, 0);
    EXPECT_FLOAT_EQ(edit->BottomCG->alpha, 0);
    // The second set's first placement, which stands until the first frame's.
    const engine::Vec3 first = WindowEditScript::secondPlacement({20, 45, 3}, true);
    // The point is what cam2 makes of the second set's first object: (10, 20) doubles to (20, 40),
    // and the lift gives y 45. The opening placement then turns it into x -176 and y 1095, leaving
    // z alone.
    EXPECT_FLOAT_EQ(first.x, 20 * 1.2f - 200);
    EXPECT_FLOAT_EQ(first.y, 45 + 1050);
    EXPECT_FLOAT_EQ(first.z, 3);
    auto at = [](ui::Button* b) { return b->node()->worldPosition(); };
    runFor(0.05);
    // Object 1 stands at x 200, which the first camera doubles to 400; z 1 is the camera's own, so
    // the first set takes the camera's point without further scaling.
    EXPECT_FLOAT_EQ(at(edit->Buttons[1]).x, 400);
    EXPECT_FLOAT_EQ(at(edit->Buttons[1]).z, 1);
    EXPECT_GT(edit->CG->alpha, 0.2f);
    EXPECT_LT(edit->CG->alpha, 0.8f);
    // The two fades end at different times: 0.13 s after opening the overlay is opaque and the
    // bottom part is not, and by 0.23 s the bottom part is too.
    runFor(0.08);
    EXPECT_FLOAT_EQ(edit->CG->alpha, 1);
    EXPECT_LT(edit->BottomCG->alpha, 1);
    runFor(0.1);
    EXPECT_FLOAT_EQ(edit->BottomCG->alpha, 1);

    // Every frame: the objects moved, the buttons follow.
    edit->Objects[0]->localPosition = {7, 8, 0};
    edit->Objects2[1]->localPosition = {30, 40, 0};
    frame();
    EXPECT_FLOAT_EQ(at(edit->Buttons[0]).x, 14);
    EXPECT_FLOAT_EQ(at(edit->Buttons[0]).y, 16);
    // The per-frame placement uses other numbers than the opening one: (30, 40) becomes (60, 85)
    // through cam2, then x is 60 * 1.25 - 100 = -25 and y is 85 + 1500 = 1585.
    EXPECT_FLOAT_EQ(at(edit->Buttons2[1]).x, 60 * 1.25f - 100);
    EXPECT_FLOAT_EQ(at(edit->Buttons2[1]).y, 85 + 1500);
    EXPECT_FLOAT_EQ(at(edit->Buttons2[1]).z, 3);

    // Any button: the deco half asked for, the overlay hidden at once.
    edit->Buttons2[1]->click();
    EXPECT_EQ(halves, std::vector<std::string>{"deco"});
    EXPECT_FALSE(n->activeSelf());
    // Hiding also resets the transparency, so a later opening starts its fade from zero.
    EXPECT_FLOAT_EQ(edit->CG->alpha, 0);
    n->setActive(true);
    // The first press came from the second set and this one comes from the first; both lead to the
    // same request, and the list keeps the earlier entry.
    edit->Buttons[0]->click();
    EXPECT_EQ(halves, (std::vector<std::string>{"deco", "deco"}));
}

}  // namespace
