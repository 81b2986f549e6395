/*
 * Test doubles for the course, cloud, sound and hub services write each call into one shared
 * record, and the fixture runs the orchard screen against them on a manually stepped engine. SetUp
 * clears stored state and provides the doubles. A test then seeds rows with plotRow, calls open to
 * build and load the screen, and moves time on with run. Results are read from the tiles, the
 * database rows or the shared record.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../store/StoreFixture.h"
#include "app/core/DBManager.h"
#include "app/core/Data_Plot.h"
#include "app/cloud/CloudService.h"
#include "app/learning/CourseService.h"
#include "app/sound/SoundService.h"
#include "app/ui/HubFacade.h"
#include "app/orchard/OrchardScene.h"
#include "app/orchard/PetManager.h"
#include "app/orchard/PlotBottomModalScript.h"
#include "app/orchard/PlotManager.h"
#include "app/orchard/PlotScript.h"
#include "engine/core/Node.h"
#include "engine/storage/Preferences.h"

namespace orchard_test {

// What the orchard asked of the course window, the cloud, sound and the hub.
struct Asked {
    std::vector<std::pair<int, int>> courses;  // plot, learn type
    std::vector<std::string> effects, messages;
    int uploads = 0, surveys = 0;
    // The one field a fake reads instead of writing: a test sets it to choose what homeBarShown
    // answers.
    bool homeBar = true;
};

struct FakeCourse : CourseService {
    std::shared_ptr<Asked> asked;
    explicit FakeCourse(std::shared_ptr<Asked> a) : asked(std::move(a)) {}
    void open(int plot, int type) override { asked->courses.emplace_back(plot, type); }
};

struct FakeCloud : CloudService {
    std::shared_ptr<Asked> asked;
    explicit FakeCloud(std::shared_ptr<Asked> a) : asked(std::move(a)) {}
    void uploadPending() override { ++asked->uploads; }
    void sendDataSurvey() override { ++asked->surveys; }
};

struct FakeSound : SoundService {
    std::shared_ptr<Asked> asked;
    explicit FakeSound(std::shared_ptr<Asked> a) : asked(std::move(a)) {}
    void playEffect(const std::string& key, float, float) override { asked->effects.push_back(key); }
};

struct FakeHub : HubFacade {
    std::shared_ptr<Asked> asked;
    explicit FakeHub(std::shared_ptr<Asked> a) : asked(std::move(a)) {}
    void showBulletScreen(const std::string& text) override { asked->messages.push_back(text); }
    bool homeBarShown() const override { return asked->homeBar; }
};

// A store on a manual clock with the orchard screen built over it.
class OrchardTest : public store_test::StoreTest {
protected:
    std::shared_ptr<Asked> orchardHooks = std::make_shared<Asked>();
    OrchardScene::Parts scene;
    PlotManager* pm = nullptr;

    void SetUp() override {
        StoreTest::SetUp();
        engine::Preferences::deleteAll();
        DBManager::Reset();
        DBManager::InitDB();
        // Each fake is moved into the engine but shares ownership of the record, so the test can
        // still read what was asked through orchardHooks.
        engine->provide<CourseService>(std::make_unique<FakeCourse>(orchardHooks));
        engine->provide<CloudService>(std::make_unique<FakeCloud>(orchardHooks));
        engine->provide<SoundService>(std::make_unique<FakeSound>(orchardHooks));
        engine->provide<HubService>(std::make_unique<FakeHub>(orchardHooks));
    }
    void TearDown() override {
        // Both nodes are null when a test never called open. The scene goes before the database is
        // reset, and the static plot ids return to -1 so the next test inherits no orchard or
        // focused plot.
        if (scene.root) engine::Node::destroyImmediate(scene.root);
        if (scene.overlay) engine::Node::destroyImmediate(scene.overlay);
        PetManager::install(nullptr);
        DBManager::Reset();
        Data_Plot::orchard_id = -1;
        PlotBottomModalScript::focus_plot_id() = -1;
        engine::Preferences::deleteAll();
        StoreTest::TearDown();
    }
    // One stored row of orchard `orchard`.
    void plotRow(int orchard, int plot, int status, int level, int64_t water, int64_t fruit, int hasFruit,
                 int64_t shown) {
        // The key packs both ids, so orchard 14, plot 1 is stored as 1401. Plots must stay within
        // 0 to 99, because orchard 1, plot 100 would share key 200 with orchard 2, plot 0.
        exec("INSERT OR REPLACE INTO PlotDataRecord VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)",
             {int64_t{orchard * 100 + plot}, int64_t{plot}, int64_t{status}, int64_t{level}, water, fruit,
              int64_t{hasFruit}, shown});
    }
    // Gives status, has_fruit and next_fruit_timestamp in that order, or an empty vector when the
    // plot has no row, so check the size before indexing.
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
        // At most 600 steps of 0.05, or 30 engine seconds, so a start-up that never ends fails the
        // assertion below instead of hanging.
        for (int i = 0; i < 600 && PlotManager::isLoadingStart(); ++i) engine->stepManual(0.05);
        ASSERT_FALSE(PlotManager::isLoadingStart());
    }
    void run(double seconds, double dt = 0.1) {
        // The tolerance absorbs rounding: ten additions of 0.1 fall just short of 1.0, which would
        // otherwise add an eleventh step to run(1.0). A part step counts as a whole one, so
        // run(0.25) advances 0.3.
        for (double t = 0; t < seconds - 1e-9; t += dt) engine->stepManual(dt);
    }
    // Needs open first, since it searches from scene.root; an id with no tile node gives null.
    PlotScript* tile(int id) {
        engine::Node* n = scene.root->find("Viewport/Field/Plot_" + std::to_string(id));
        return n ? n->getComponent<PlotScript>() : nullptr;
    }
};

}  // namespace orchard_test
