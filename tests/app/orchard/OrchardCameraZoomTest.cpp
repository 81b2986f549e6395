// The scripted camera moves the egg scene and the turtle shop use, on the
// orchard's real camera and a manual clock.
#include "OrchardFixture.h"
#include "app/core/GameManager.h"
#include "app/orchard/OrchardCamera.h"
#include "app/orchard/OrchardFacade.h"
#include "app/orchard/PlotManager.h"

namespace {
using orchard_test::OrchardTest;

TEST_F(OrchardTest, TheEggZoomComesInOverASecondAndGoesBackAfterItsDelay) {
    open(0);
    OrchardCamera* cam = OrchardCamera::me;
    ASSERT_NE(cam, nullptr);
    OrchardFacade orchard;  // what the pets call, over this orchard's camera
    const float restX = cam->viewCentreX();
    // Onto the egg, left of the plots, at orthographic size 3.5: zoom 2.
    orchard.cameraZoomIn(-450, 3.5f);
    EXPECT_FALSE(cam->panEnabled) << "the learner's camera is off from the start";
    engine->stepFrames(30, 1.0 / 60);
    EXPECT_NEAR(cam->zoom(), 1.5f, 0.02f);
    EXPECT_NEAR(cam->viewCentreX(), (restX - 450) / 2, 10);
    engine->stepFrames(31, 1.0 / 60);
    EXPECT_NEAR(cam->zoom(), 2, 1e-3) << "past the pinch range while the scene runs";
    EXPECT_NEAR(cam->viewCentreX(), -450, 0.5f) << "past the field's edge while the scene runs";

    // Back out: nothing moves for 2.1 s, then 1.5 s back to the resting view;
    // the touch camera comes back only then, 3.6 s after the call.
    orchard.cameraZoomOut();
    engine->stepFrames(120, 1.0 / 60);
    EXPECT_NEAR(cam->zoom(), 2, 1e-3);
    EXPECT_FALSE(cam->panEnabled);
    engine->stepFrames(84, 1.0 / 60);  // 3.4 s
    EXPECT_GT(cam->zoom(), 1.001f);
    EXPECT_FALSE(cam->panEnabled);
    engine->stepFrames(14, 1.0 / 60);  // 3.63 s
    EXPECT_NEAR(cam->zoom(), 1, 1e-3);
    EXPECT_TRUE(cam->panEnabled);
    // The view the scene left past the field's edge is back within its bounds.
    const float back = cam->viewCentreX();
    cam->clamp();
    EXPECT_NEAR(cam->viewCentreX(), back, 0.5f);
}

TEST_F(OrchardTest, APhonesZoomOutKeepsItsPlaceAndATabletsGoesToItsLeftEdge) {
    open(0);
    OrchardCamera* cam = OrchardCamera::me;
    ASSERT_NE(cam, nullptr);
    OrchardFacade orchard;  // what the pets call, over this orchard's camera
    for (const int device : {0, 1}) {
        GameManager::TheDevice = device;
        // A place well inside the field, zoomed in.
        orchard.cameraZoomIn(1200, 3.5f);
        engine->stepFrames(70, 1.0 / 60);
        orchard.cameraZoomOut();
        engine->stepFrames(230, 1.0 / 60);
        ASSERT_NEAR(cam->zoom(), 1, 1e-3);
        if (device == 0) {
            EXPECT_NEAR(cam->viewCentreX(), 1200, 0.5f) << "a phone's camera stays where it is";
        } else {
            // As far toward -1.25 cells as the field's bounds let it go.
            const float x = cam->viewCentreX();
            cam->panBy({100000, 0});
            EXPECT_NEAR(cam->viewCentreX(), x, 0.5f) << "a tablet's camera rests at its left edge";
            EXPECT_LT(x, 1200);
        }
    }
    GameManager::TheDevice = 0;
}

TEST_F(OrchardTest, AnotherOrchardComesIntoViewFromItsFirstPlots) {
    open(0);
    OrchardCamera* cam = OrchardCamera::me;
    ASSERT_NE(cam, nullptr);
    OrchardFacade orchard;
    const float restX = cam->viewCentreX();
    cam->panBy({-3000, 0});  // far along the field
    ASSERT_GT(cam->viewCentreX(), restX + 100);
    orchard.recentreCamera();
    EXPECT_NEAR(cam->viewCentreX(), restX, 0.5f);
}

TEST_F(OrchardTest, AShopClosedWithoutAPurchaseGivesTheFieldBackToTheView) {
    open(0);
    OrchardCamera* cam = OrchardCamera::me;
    ASSERT_NE(cam, nullptr);
    OrchardFacade orchard;
    const float restX = cam->viewCentreX();
    // The shop moves the view over the egg's place, past the plots' edge...
    orchard.cameraZoomIn(-450, 7);
    engine->stepFrames(20, 1.0 / 60);
    // ...and is closed before the move ends: the move stops and the view glides back.
    orchard.cameraBackInside(0.5f);
    engine->stepFrames(60, 1.0 / 60);
    EXPECT_NEAR(cam->zoom(), 1, 1e-3);
    EXPECT_NEAR(cam->viewCentreX(), restX, 0.5f);
}

}  // namespace
