/*
 * Checks the resend countdown against the engine's game time. A host component on a page node
 * hands each frame's deltaTime to the countdown, so its label and resend state change as the
 * fixture runs frames.
 */
#include "app/cloud/ResendCountdown.h"

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "tests/support/EngineFixture.h"

namespace {

// The countdown as the code page drives it: by the frame's game time.
struct CountdownHost : engine::Component {
    ResendCountdown countdown;
    void update() override { countdown.advance(engine::Engine::current().time().deltaTime); }
};

class ResendCountdownTest : public testing_support::EngineTest {
protected:
    CountdownHost* host = nullptr;
    void SetUp() override { host = engine::Node::create("page")->addComponent<CountdownHost>(); }
};

TEST_F(ResendCountdownTest, SixtySecondsFromSixtyToOneThenTheResendIsUsable) {
    host->countdown.start();
    frame();
    EXPECT_EQ(host->countdown.label(), "(60)");
    EXPECT_FALSE(host->countdown.resendEnabled());
    runFor(1.0);
    EXPECT_EQ(host->countdown.label(), "(59)");
    // With the second above, 59 seconds have gone: 60 - 59 = 1, and the resend stays blocked
    // through that last second.
    runFor(58.0);
    EXPECT_EQ(host->countdown.label(), "(1)");
    EXPECT_FALSE(host->countdown.resendEnabled());
    runFor(1.0);
    EXPECT_EQ(host->countdown.label(), "");
    EXPECT_TRUE(host->countdown.resendEnabled());
}

TEST_F(ResendCountdownTest, PreviousStopsItAndANewCodeStartsAgainAtSixty) {
    host->countdown.start();
    runFor(10.0);
    EXPECT_EQ(host->countdown.remaining(), 50);
    host->countdown.stop();
    EXPECT_TRUE(host->countdown.resendEnabled());
    // Time runs on while stopped; the (60) below shows that start neither resumes from 50 nor
    // counts these seconds.
    runFor(5.0);
    host->countdown.start();
    frame();
    EXPECT_EQ(host->countdown.label(), "(60)");
}

}  // namespace
