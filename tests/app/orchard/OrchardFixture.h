#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../store/StoreFixture.h"
#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "app/orchard/OrchardHooks.h"
#include "app/orchard/OrchardScene.h"
#include "app/orchard/PetManager.h"
#include "app/orchard/PlotBottomModalScript.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/PlotScript.h"
#include "engine/core/Node.h"
#include "engine/storage/Preferences.h"

namespace orchard_test {

// Records what the orchard asks of the course window, the cloud and sound.
struct FakeOrchardHooks : OrchardHooks {
    std::vector<std::pair<int, int>> courses;  // plot, learn type
    std::vector<std::string> effects, messages;
    int uploads = 0, surveys = 0;
    bool homeBar = true;

    void openCourse(int plot, int type) override { courses.emplace_back(plot, type); }
    void realTimeBackup() override { ++uploads; }
    void checkSendDataSurvey() override { ++surveys; }
    void playEffect(const std::string& key, float, float) override { effects.push_back(key); }
    void showBulletScreen(const std::string& text) override { messages.push_back(text); }
    bool homeBarShown() const override { return homeBar; }
};

// A store on a manual clock with the orchard screen built over it.
class OrchardTest : public store_test::StoreTest {
protected:
    std::shared_ptr<FakeOrchardHooks> orchardHooks = std::make_shared<FakeOrchardHooks>();
    OrchardScene::Parts scene;
    PlotManager* pm = nullptr;

    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
        DBManager::Reset();
        DBManager::InitDB();
        OrchardHooks::install(orchardHooks);
    }
    void TearDown() override {
        if (scene.root) engine::Node::destroyImmediate(scene.root);
        if (scene.overlay) engine::Node::destroyImmediate(scene.overlay);
        OrchardHooks::install(nullptr);
        PetManager::install(nullptr);
        DBManager::Reset();
        Data_Plot::orchard_id = -1;
        PlotBottomModalScript::focus_plot_id = -1;
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    // One stored row of orchard `orchard`.
    void plotRow(int orchard, int plot, int status, int level, int64_t water, int64_t fruit, int hasFruit,
                 int64_t shown) {
        exec("INSERT OR REPLACE INTO PlotDataRecord VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)",
             {int64_t{orchard * 100 + plot}, int64_t{plot}, int64_t{status}, int64_t{level}, water, fruit,
              int64_t{hasFruit}, shown});
    }
    std::vector<int64_t> storedRow(int orchard, int plot) {
        std::vector<int64_t> row;
        DataBaseScript::sqlLiteActionTrans(
            "SELECT status, has_fruit, next_fruit_timestamp FROM PlotDataRecord WHERE db_id = ?",
            {int64_t{orchard * 100 + plot}}, [&](SqlReader& r) {
                if (r.Read()) row = {r.GetInt64(0), r.GetInt64(1), r.GetInt64(2)};
            });
        return row;
    }
    // Builds the screen, loads the orchard and runs start-up to its end.
    void open(int orchard) {
        scene = OrchardScene::build();
        pm = scene.manager;
        pm->Initialize(orchard);
        PlotManager::BackgroundReady();
        PlotManager::BackgroundReady();
        for (int i = 0; i < 600 && PlotManager::isLoadingStart; ++i) engine->stepManual(0.05);
        ASSERT_FALSE(PlotManager::isLoadingStart);
    }
    void run(double seconds, double dt = 0.1) {
        for (double t = 0; t < seconds - 1e-9; t += dt) engine->stepManual(dt);
    }
    PlotScript* tile(int id) {
        engine::Node* n = scene.root->find("Viewport/Field/Plot_" + std::to_string(id));
        return n ? n->getComponent<PlotScript>() : nullptr;
    }
};

}  // namespace orchard_test
