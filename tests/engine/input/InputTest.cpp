#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

class InputTest : public testing_support::EngineTest {
protected:
    Input& in() { return engine->service<Input>(); }
    std::vector<PointerPhase> phases() {
        std::vector<PointerPhase> out;
        for (const PointerSample& s : in().pointerSamples()) out.push_back(s.phase);
        return out;
    }
};

TEST_F(InputTest, EventsBelongToTheFrameAfterTheyArriveAndPairUp) {
    in().pushPointer(PointerPhase::Up, {5, 5});  // a release with no press (began outside the window)
    in().pushPointer(PointerPhase::Down, {10, 20});
    in().pushPointer(PointerPhase::Down, {30, 40});  // the release between was lost
    in().pushKey(Key::Back);
    in().pushText("單");
    EXPECT_FALSE(in().pointerHeld());  // nothing until the frame
    frame();
    using P = PointerPhase;
    EXPECT_EQ(phases(), (std::vector<P>{P::Down, P::Up, P::Down}));
    EXPECT_TRUE(in().pointerHeld());
    EXPECT_TRUE(in().pointerDownThisFrame());
    EXPECT_EQ(in().pointerPosition(), Vec2(30, 40));
    EXPECT_TRUE(in().backPressed());
    EXPECT_EQ(in().text(), "單");
    frame();  // this frame's events last one frame
    EXPECT_TRUE(phases().empty());
    EXPECT_FALSE(in().backPressed());
    EXPECT_EQ(in().text(), "");
    EXPECT_TRUE(in().pointerHeld());
    in().pushPointer(PointerPhase::Up, {31, 41});
    frame();
    EXPECT_TRUE(in().pointerUpThisFrame());
    EXPECT_FALSE(in().pointerHeld());
    EXPECT_EQ(in().pointerPosition(), Vec2(31, 41));  // the pointer stays where it was let go
}
