/*
 * Checks that the back key asks to quit when neither loading nor a half-open view is in the way,
 * and that slang meanings are looked up by word id. Each key press is followed by one manual
 * frame, in which the component sees it.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "app/core/ObjectInSceenInfo.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"

using store_test::StoreTest;

namespace {

class GameManagerTest : public StoreTest {
protected:
    void back() {
        engine->service<engine::Input>().pushKey(engine::Key::Back);
        engine->stepManual(1.0 / 60);
    }
};

TEST_F(GameManagerTest, BackKeyAsksToQuitOnlyWhenNothingElseIsUp) {
    engine::Node* node = engine::Node::create("GameManager");
    GameManager* gm = node->addComponent<GameManager>();
    // The component needs a frame before its statics are checked.
    engine->stepManual(1.0 / 60);
    EXPECT_EQ(GameManager::me.get(), gm);
    EXPECT_EQ(GameManager::sceneBG, -1);
    struct Case {
        bool loading, halfOpen;
        int asks;
    };
    for (const Case c : {Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 1}}) {
        // Reset per case, so each count belongs to one key press.
        hooks->quitAsks = 0;
        hooks->loading = c.loading;
        hooks->halfOpen = c.halfOpen;
        back();
        EXPECT_EQ(hooks->quitAsks, c.asks) << c.loading << c.halfOpen;
    }
    engine->stepManual(1.0 / 60);
    EXPECT_EQ(hooks->quitAsks, 1);  // no key this frame
    engine::Node::destroyImmediate(node);
    // Destroying the node must clear the static pointer, or later code would reach a dead
    // component.
    EXPECT_EQ(GameManager::me.get(), nullptr);
}

TEST_F(GameManagerTest, StandsForComesFromTheSlangTable) {
    int found = 0;
    for (int id = 13000; id < 14000; ++id)
        if (!ObjectInSceenInfo::StandsFor(id).empty()) ++found;
    EXPECT_EQ(found, 47);
    // An id without an entry gives an empty text, which is what the count above relies on.
    EXPECT_EQ(ObjectInSceenInfo::StandsFor(5), "");
}

}  // namespace
