/*
 * Checks asynchronous scene loading: a load can be held before activation, activation swaps the
 * old nodes for the new scene's, and an unknown name ends at once with a log message.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SceneTest : public testing_support::EngineTest {
protected:
    // Runs once before the first test's fixture is made, so the scene is registered without an
    // engine.
    static void SetUpTestSuite() {
        SceneManager::registerScene("Main", [](Scene&) { Node::create("MainRoot"); });
    }
};

TEST_F(SceneTest, HeldActivationWaitsAtNinetyPercent) {
    Node* old = Node::create("Splash");
    Node* keep = Node::create("Keeper");
    Node::dontDestroyOnLoad(keep);
    Handle<Node> hOld(old), hKeep(keep);
    auto load = engine->scenes().loadSceneAsync("Main");
    // Must be set before the first frame, or the load could activate while the test still expects
    // the old scene.
    load->allowSceneActivation = false;
    frames(5);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(hOld);
    load->allowSceneActivation = true;
    frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(hOld);
    EXPECT_TRUE(hKeep);
    EXPECT_NE(engine->scenes().active().findRoot("MainRoot"), nullptr);
    EXPECT_EQ(engine->scenes().active().name(), "Main");
}

TEST_F(SceneTest, UnknownSceneIsReportedAndDone) {
    Log::Capture cap;
    EXPECT_FALSE(SceneManager::isSceneInBuild("Nope"));
    auto load = engine->scenes().loadSceneAsync("Nope");
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(cap.contains("no scene named Nope"));
}

}  // namespace
