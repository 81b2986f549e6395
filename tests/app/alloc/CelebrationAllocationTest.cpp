// A whole celebration (confetti, six fireworks bursts, the darkened sky)
// played a second time, updated and drawn off screen at 414 x 896: no frame
// allocates once the first play has grown every buffer.
#include <gtest/gtest.h>

#include <memory>

#include "app/ui/effects/Celebration.h"
#include "app/ui/effects/ConfettiScript.h"
#include "app/ui/effects/Effect_Firework01.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "AllocationCount.h"

namespace {

TEST(CelebrationAllocation, ASecondCelebrationAllocatesNothingPerFrame) {
    engine::Log::setEchoToStderr(false);
    engine::Engine e(std::make_shared<engine::ManualClock>());
    ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "alloc"}));
    engine::UiRenderer::install();
    engine::ui::Canvas* canvas = engine::ui::UiFactory::canvas("Canvas", 0);
    Celebration* c = Celebration::build(canvas->node());
    e.stepManual(1.0 / 60);
    c->Play();
    for (int i = 0; i < 300; ++i) e.stepManual(1.0 / 60);  // the first play: slots, meshes and records reach their size
    ASSERT_FALSE(c->playing());

    c->Play();
    const size_t before = allocationsSoFar();
    int most = 0, sparks = 0;
    for (int i = 0; i < 300; ++i) {
        e.stepManual(1.0 / 60);
        most = std::max(most, c->confetti->pieces->aliveCount());
        for (Effect_Firework01* b : c->bursts) sparks = std::max(sparks, b->Prefab_AllShapeParent->aliveCount());
    }
    const size_t made = allocationsSoFar() - before;
    engine::Display::get().close();
    EXPECT_EQ(made, 0u);
    // The frames played the whole celebration and drew it.
    EXPECT_GT(most, 150);
    EXPECT_GT(sparks, 20);
    EXPECT_FALSE(c->playing());
}

}  // namespace
