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

TEST_F(InputTest, TouchesAreKeptByDeviceAndIdInTheOrderTheyCameDown) {
    in().pushTouch(PointerPhase::Down, 7, {10, 10});
    in().pushTouch(PointerPhase::Down, 7, {90, 90}, 2);  // the same id on another screen is another finger
    in().pushTouch(PointerPhase::Up, 99, {0, 0});         // a lift never heard of is dropped
    EXPECT_TRUE(in().touches().empty());                   // nothing until the frame
    frame();
    ASSERT_EQ(in().touches().size(), 2u);
    EXPECT_EQ(in().touches()[0].position, Vec2(10, 10));
    EXPECT_EQ(in().touches()[1].device, 2);

    in().pushTouch(PointerPhase::Move, 7, {20, 30});
    in().pushTouch(PointerPhase::Move, 3, {50, 50});  // touched before the window heard of it
    frame();
    ASSERT_EQ(in().touches().size(), 3u);
    EXPECT_EQ(in().touches()[0].position, Vec2(20, 30));
    EXPECT_EQ(in().touches()[1].position, Vec2(90, 90));
    EXPECT_EQ(in().touches()[2].id, 3);

    in().pushTouch(PointerPhase::Up, 7, {20, 30});
    frame();
    ASSERT_EQ(in().touches().size(), 2u);
    EXPECT_EQ(in().touches()[0].device, 2);
    EXPECT_FALSE(in().pointerHeld()) << "fingers are not the pointer";
    frame();
    EXPECT_EQ(in().touches().size(), 2u) << "fingers stay down across frames";

    in().releaseTouches();
    frame();
    EXPECT_TRUE(in().touches().empty());
}
