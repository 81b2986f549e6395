/*
 * Moves a pointer over a label with two links and reads the result back from three places: the
 * vertex colours of the label's mesh, the ids the click handler received, and the calls that
 * reached a fake address opener. The handler sits in a static slot shared by all link components,
 * so the fixture fills it before it creates its component and clears it afterwards. Pointer events
 * take effect in a frame, which is why each pushed phase is followed by one. The last test needs
 * no engine and checks the address filter alone, through the same fake.
 */
#include <gtest/gtest.h>

#include "app/studio/Scripts/ExternalUrl.h"
#include "app/studio/Scripts/RichTextHyperlinks.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/native/Platform.h"
#include "engine/native/fake/FakeUrlOpener.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// A label over the whole screen with two links, "AAAA" and "BB CC" (a space
// inside), in a colour of its own.
class HyperlinksTest : public testing_support::EngineTest {
protected:
    Label* label = nullptr;
    RichTextHyperlinks* links = nullptr;
    std::vector<std::string> clicked;
    const Color ink = Color(0.1f, 0.2f, 0.3f);

    void SetUp() override {
        // Must be set before the component is added below: a component that finds the slot empty
        // installs the default handler, and the clicks would go to the platform instead of into
        // `clicked`. The lambda holds `this`, so the slot may not keep it beyond the test.
        RichTextHyperlinks::OnUrlClick = RichTextHyperlinks::MakeHandler([this](const std::string& id) { clicked.push_back(id); });
        Screen::get().setSize(400, 800);
        Canvas* c = UiFactory::canvas("Canvas");
        c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
        label = UiFactory::label(c->node(), "Label", "x <link=\"https://a.org\">AAAA</link> y <link=mailto:b@c.org>BB CC</link>", 20, ink);
        label->raycastTarget = true;
        RectTransform::of(label->node())->stretch();
        links = label->node()->addComponent<RichTextHyperlinks>();
        frame();
    }
    void TearDown() override { RichTextHyperlinks::OnUrlClick = nullptr; }

    // A point inside one character of a link: half its advance across and 3 units above the
    // baseline. `ch` counts from the link's first character, so onLink(0, 2) is the third A. The
    // label's local point is turned into a world point, which is what the pointer takes.
    Vec2 onLink(int link, int ch = 0) {
        const auto& l = label->layout();
        const PlacedGlyph& g = l.glyphs[l.links[link].firstChar + ch];
        return label->rectTransform()->localToWorldPoint({g.x + g.advance / 2, g.baseline + 3});
    }
    // Reads the colour that is really in the mesh, at the character's first vertex, so a test sees
    // what would be drawn and not what the component believes it has set.
    Color colourOf(int link, int ch = 0) {
        return label->meshColors(0)[label->charInfo(label->layout().links[link].firstChar + ch).vertexIndex];
    }
    // The underline has vertices of its own, so it could keep the old colour while the letters
    // change; hence the separate reading.
    Color underlineOf(int link) {
        return label->meshColors(0)[label->charInfo(label->layout().links[link].firstChar).underlineVertexIndex];
    }
    // One event for each frame, so that every phase is handled before the next assertion or event.
    void pointer(PointerPhase p, Vec2 at) {
        service().pushPointer(p, at);
        frame();
    }
    Input& service() { return engine->service<Input>(); }
    // Inside the 400 x 800 screen, so still over the stretched label, but on neither link.
    const Vec2 away{390, 10};
};

}  // namespace

TEST_F(HyperlinksTest, ClickColoursTheLinkAndCallsTheHandlerWithItsId) {
    pointer(PointerPhase::Move, onLink(0));
    EXPECT_EQ(colourOf(0), links->hoveredColor);
    // The last A changes too, although the pointer is on the first: the whole link is coloured,
    // not the character under the pointer.
    EXPECT_EQ(colourOf(0, 3), links->hoveredColor);
    EXPECT_EQ(underlineOf(0), links->hoveredColor);
    pointer(PointerPhase::Down, onLink(0));
    EXPECT_EQ(colourOf(0), links->pressedColor);
    pointer(PointerPhase::Up, onLink(0));
    EXPECT_EQ(clicked, (std::vector<std::string>{"https://a.org"}));
    EXPECT_EQ(colourOf(0), links->usedHoveredColor);  // the pointer is still over it
    EXPECT_TRUE(links->isUsed(0));
    pointer(PointerPhase::Move, away);
    // A used link does not return to the label's ink when the pointer leaves; it has its own set
    // of resting, hovered and pressed colours.
    EXPECT_EQ(colourOf(0), links->usedColor);
    EXPECT_EQ(underlineOf(0), links->usedColor);
    // A second click calls again, in the used colours.
    pointer(PointerPhase::Down, onLink(0, 2));
    EXPECT_EQ(colourOf(0), links->usedPressedColor);
    pointer(PointerPhase::Up, onLink(0, 2));
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(HyperlinksTest, ReleaseElsewhereCallsNothingAndRestoresTheColour) {
    pointer(PointerPhase::Down, onLink(0));
    pointer(PointerPhase::Move, away);
    // The colour comes back as soon as the held pointer leaves the link, before the release.
    EXPECT_EQ(colourOf(0), ink);
    pointer(PointerPhase::Up, away);
    // Pressed on one link and released on the other.
    pointer(PointerPhase::Down, onLink(0));
    // A click needs press and release on the same link. Here they differ, so neither link counts
    // as used and the remembered press is dropped to -1.
    pointer(PointerPhase::Up, onLink(1));
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(links->isUsed(0));
    EXPECT_FALSE(links->isUsed(1));
    EXPECT_EQ(links->pressedLink(), -1);
    EXPECT_EQ(colourOf(0), ink);
}

TEST_F(HyperlinksTest, JumpingFromLinkToLinkRestoresTheFirst) {
    // Touch: A is tapped, then B is pressed without the pointer passing between.
    pointer(PointerPhase::Down, onLink(0));
    pointer(PointerPhase::Up, onLink(0));
    // No Move comes first, as with a finger: the press itself must clear link 0's hovered state
    // and take link 1 directly.
    service().pushPointer(PointerPhase::Down, onLink(1));
    frame();
    EXPECT_EQ(colourOf(0), links->usedColor);
    EXPECT_EQ(colourOf(1), links->pressedColor);
    // The space inside B keeps its colour; its neighbours take the press colour.
    EXPECT_EQ(colourOf(1, 2), ink);
    // In "BB CC" the characters 0 and 1 are B, 2 is the space and 3 is the first C.
    EXPECT_EQ(colourOf(1, 3), links->pressedColor);
    pointer(PointerPhase::Up, onLink(1));
    EXPECT_EQ(clicked, (std::vector<std::string>{"https://a.org", "mailto:b@c.org"}));
}

TEST_F(HyperlinksTest, AnInstalledHandlerIsKeptAndAClearedOneCallsNothing) {
    auto mine = RichTextHyperlinks::OnUrlClick;
    label->node()->createChild("Other")->addComponent<RichTextHyperlinks>();
    frame();
    EXPECT_EQ(RichTextHyperlinks::OnUrlClick, mine);
    // With an empty slot the click must still mark the link as used, only without a call.
    RichTextHyperlinks::OnUrlClick = nullptr;
    pointer(PointerPhase::Down, onLink(0));
    pointer(PointerPhase::Up, onLink(0));
    EXPECT_TRUE(links->isUsed(0));
    EXPECT_TRUE(clicked.empty());
    // A component made while the slot is empty installs the default.
    label->node()->createChild("Third")->addComponent<RichTextHyperlinks>();
    frame();
    EXPECT_EQ(RichTextHyperlinks::OnUrlClick, RichTextHyperlinks::DefaultHandler());
    // The default opens the link's address through the platform, and only a web or mail address.
    auto fake = std::make_shared<engine::FakeUrlOpener>();
    // The test keeps its own pointer to the fake to read the recorded calls after the platform has
    // taken it.
    engine::Platform::setUrlOpener(fake);
    RichTextHyperlinks::OnUrlClick->fn("https://a.org");
    // This id is no address, so it stops before the opener and the count stays at 1 after two
    // handler calls.
    RichTextHyperlinks::OnUrlClick->fn("send_support_email");
    EXPECT_EQ(fake->calls.count("open"), 1u);
    engine::Platform::reset();
}

TEST(ExternalUrlTest, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/help", true},
        {"HTTP://example.com", true},
        {"mailto:support@example.com?subject=Hi", true},
        {"send_support_email", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.org/x y", false},
        {"https://a.org/\n--flag", false},
        {"-https://a.org", false},
        {"mailto:", false},
        {"", false},
    };
    auto fake = std::make_shared<engine::FakeUrlOpener>();
    engine::Platform::setUrlOpener(fake);
    for (const Case& c : cases) {
        EXPECT_EQ(ExternalUrl::isAllowed(c.url), c.allowed) << c.url;
        EXPECT_EQ(ExternalUrl::open(c.url), c.allowed) << c.url;
    }
    // Three of the rows are allowed, so three calls prove that the refused ones did not reach the
    // opener.
    EXPECT_EQ(fake->calls.count("open"), 3u);
    // Nothing could open it: not a success.
    fake->answer = false;
    engine::Log::Capture cap;
    // The address is allowed, yet open() passes on the opener's own failure and logs it.
    EXPECT_FALSE(ExternalUrl::open("https://example.com"));
    EXPECT_TRUE(cap.contains("could not be opened"));
    engine::Platform::reset();
}
