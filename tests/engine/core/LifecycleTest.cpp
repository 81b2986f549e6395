/*
 * Checks when the engine calls components, destroys nodes, runs posted work and counts time.
 * Recorder components write each callback into the shared g_calls list, and take() returns and
 * empties it, so each comparison covers only what happened since the last one. Much of the
 * engine's work waits for a frame, so the placing of frame() between the checks is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// One list for all recorders, so the order between components shows as well as the order within
// one. It outlives each fixture, which is why SetUp clears it.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag, int order = 0) : tag_(std::move(tag)), order_(order) {}
    int executionOrder() const override { return order_; }
    void awake() override { g_calls.push_back(tag_ + ".awake"); }
    void onEnable() override { g_calls.push_back(tag_ + ".enable"); }
    void start() override { g_calls.push_back(tag_ + ".start"); }
    void update() override { g_calls.push_back(tag_ + ".update"); }
    void lateUpdate() override { g_calls.push_back(tag_ + ".late"); }
    void onDisable() override { g_calls.push_back(tag_ + ".disable"); }
    void onDestroy() override { g_calls.push_back(tag_ + ".destroy"); }
    void onApplicationPause(bool p) override { g_calls.push_back(tag_ + (p ? ".pause" : ".resume")); }
    void onApplicationFocus(bool f) override { g_calls.push_back(tag_ + (f ? ".focus" : ".blur")); }

private:
    std::string tag_;
    int order_;
};

class LifecycleTest : public testing_support::EngineTest {
protected:
    void SetUp() override { g_calls.clear(); }
    std::vector<std::string> take() {
        auto out = g_calls;
        g_calls.clear();
        return out;
    }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksRunInLifeOrderAndFrameOrder) {
    Node* n = Node::create("a");
    n->addComponent<Recorder>("a");
    EXPECT_EQ(take(), (V{"a.awake", "a.enable"}));
    frame();
    EXPECT_EQ(take(), (V{"a.start", "a.update", "a.late"}));
    frame();
    EXPECT_EQ(take(), (V{"a.update", "a.late"}));
    n->setActive(false);
    EXPECT_EQ(take(), (V{"a.disable"}));
    frame();
    EXPECT_TRUE(take().empty());
    n->setActive(true);
    Node::destroy(n);
    EXPECT_EQ(take(), (V{"a.enable"}));  // destroy waits for the end of the frame
    // The node marked for destruction still gets one full frame before its disable and destroy.
    // There is no second start, since start already ran in the first frame.
    frame();
    EXPECT_EQ(take(), (V{"a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeUntilActivated) {
    Node* parent = Node::create("p");
    parent->setActive(false);
    Node* child = parent->createChild("c");
    child->addComponent<Recorder>("c");
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // The child's own active flag was never turned off, so activating the parent is enough to wake
    // it.
    parent->setActive(true);
    EXPECT_EQ(take(), (V{"c.awake", "c.enable"}));
}

TEST_F(LifecycleTest, ExecutionOrderPutsEarlyComponentsFirst) {
    // The nodes are made in the reverse of the expected order, so running them in creation order
    // would fail.
    Node::create("late")->addComponent<Recorder>("late", 100);
    Node::create("norm")->addComponent<Recorder>("norm");
    Node::create("early")->addComponent<Recorder>("early", -32000);
    frame();
    // Drops the awake, enable and start calls of the first frame, leaving a plain frame to
    // compare.
    take();
    frame();
    EXPECT_EQ(take(), (V{"early.update", "norm.update", "late.update", "early.late", "norm.late", "late.late"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrames) {
    Node* n = Node::create("a");
    auto* r = n->addComponent<Recorder>("a");
    take();
    // The component is disabled before its first frame, so start has not run yet; it comes only in
    // the frame after it is enabled again.
    r->setEnabled(false);
    EXPECT_EQ(take(), (V{"a.disable"}));
    frame();
    EXPECT_TRUE(take().empty());
    r->setEnabled(true);
    frame();
    EXPECT_EQ(take(), (V{"a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, HandlesReadEmptyAfterDestroy) {
    Node* n = Node::create("a");
    Node* c = n->createChild("b");
    Handle<Node> hn(n), hc(c);
    Handle<Recorder> hr(c->addComponent<Recorder>("b"));
    Node::destroy(n);
    // Destroying the parent only marks the tree, so the handles stay set until the frame ends.
    // Then the child and its component go with the parent.
    EXPECT_TRUE(hn && hc && hr);
    frame();
    EXPECT_FALSE(hn);
    EXPECT_FALSE(hc);
    EXPECT_FALSE(hr);
    EXPECT_EQ(hr.get(), nullptr);
}

TEST_F(LifecycleTest, DestroyingParentAndChildInOneFrameIsSafe) {
    Node* n = Node::create("a");
    Node* c = n->createChild("b");
    c->addComponent<Recorder>("b");
    Node::destroy(n);
    // The child is already going with its parent, so this second request must not free it twice.
    Node::destroy(c);
    frame();
    EXPECT_EQ(engine->scenes().active().rootCount(), 0u);
}

TEST_F(LifecycleTest, PauseAndFocusReachActiveComponents) {
    Node::create("a")->addComponent<Recorder>("a");
    Node* off = Node::create("off");
    off->addComponent<Recorder>("off");
    off->setActive(false);
    take();
    engine->setPaused(true);
    engine->setPaused(true);  // no repeat
    engine->setPaused(false);
    engine->setFocused(false);
    EXPECT_EQ(take(), (V{"a.pause", "a.resume", "a.blur"}));
}

TEST_F(LifecycleTest, FindPathsAndSiblings) {
    Node* root = Node::create("Canvas");
    Node* a = root->createChild("A");
    Node* b = root->createChild("B");
    a->createChild("Label");
    EXPECT_EQ(root->find("A/Label")->path(), "Canvas/A/Label");
    EXPECT_EQ(root->find("A/Nope"), nullptr);
    // B moves to index 0 and pushes A to index 1.
    b->setAsFirstSibling();
    EXPECT_EQ(root->child(0), b);
    EXPECT_EQ(a->siblingIndex(), 1);
    a->setParent(b);
    EXPECT_EQ(root->find("B/A/Label")->name(), "Label");
    b->setParent(a);  // would make a cycle: refused
    EXPECT_EQ(a->parent(), b);
}

TEST_F(LifecycleTest, WorldPositionFollowsParentScaleAndRotation) {
    Node* p = Node::create("p");
    p->localPosition = {10, 0, 0};
    p->localScale = {2, 2, 1};
    p->localRotationZ = 90;
    Node* c = p->createChild("c");
    c->localPosition = {1, 0, 0};
    // Scale turns (1, 0) into (2, 0), the 90 degree turn makes it (0, 2), and the parent's
    // position gives (10, 2). Setting (12, 0) runs this backwards: (2, 0) from the parent, turned
    // back to (0, -2), halved to (0, -1).
    Vec3 w = c->worldPosition();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    c->setWorldPosition({12, 0, 0});
    EXPECT_NEAR(c->localPosition.x, 0, 1e-4);
    EXPECT_NEAR(c->localPosition.y, -1, 1e-4);
}

TEST_F(LifecycleTest, FindObjectsOfTypeSeesOnlyActiveNodes) {
    Node::create("a")->addComponent<Recorder>("a");
    Node* off = Node::create("b");
    off->addComponent<Recorder>("b");
    off->setActive(false);
    EXPECT_EQ(engine->findObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(LifecycleTest, PostedWorkFromAnotherThreadRunsOnTheMainThread) {
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    int runs = 0;
    std::thread worker([&] { engine->mainThread().post([&] { ranOn = std::this_thread::get_id(); ++runs; }); });
    // Joining first means the post has surely happened, so a count of zero proves the work was
    // queued and not run on the worker.
    worker.join();
    EXPECT_EQ(runs, 0);  // nothing runs until a frame
    frame();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, mainId);
    frame();
    EXPECT_EQ(runs, 1);
}

TEST_F(LifecycleTest, TimeFollowsScaleAndCapsLongFrames) {
    engine->setTimeScale(0.5);
    frame(0.1);
    EXPECT_NEAR(engine->time().deltaTime, 0.05, 1e-9);
    EXPECT_NEAR(engine->time().unscaledDeltaTime, 0.1, 1e-9);
    // The cap applies to the unscaled time too, so ten seconds do not reach the game as one huge
    // step.
    frame(10);  // a stall counts as the maximum frame
    EXPECT_NEAR(engine->time().unscaledDeltaTime, engine->time().maximumDeltaTime, 1e-9);
    EXPECT_EQ(engine->time().frameCount, 2);
}

}  // namespace
