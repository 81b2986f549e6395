#pragma once
// The wired app on a manual clock: the main scene with the hub, the orchard
// and sound, started in a private data folder with the real hooks installed,
// offline (the default transport answers at once with no reply).
#include <filesystem>
#include <initializer_list>

#include "app/core/CloudTransport.h"
#include "app/core/DataBaseStartup.h"
#include "app/core/GameManager.h"
#include "app/core/StartupScenes.h"
#include "app/wiring/AppWiring.h"
#include "engine/locale/Localization.h"
#include "tests/app/startup/StartupFixture.h"

namespace wired_test {

class WiredAppFixture : public startup_test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        loadTerms({"ui.json", "orchard.json", "sound.json", "cloud.json"});
        install();
        GameManager::sceneBG = -1;
        StartupScenes::registerScenes(&AppWiring::buildMainContent);
    }
    void TearDown() override {
        AppWiring::uninstall();
        StartupTest::TearDown();
    }
    static void loadTerms(std::initializer_list<const char*> files) {
        for (const char* f : files)
            engine::Localization::loadFile((std::filesystem::path(startup_test::sourceAssets()) / "terms" / f).string());
    }
    // Again after a relaunch, which drops the hooks with the engine.
    static void install() {
        AppWiring::install();
        CloudTransport::install(nullptr);
    }
    // Loads the main scene and steps until the start-up is over.
    DataBaseStartup* launch() {
        engine->scenes().loadScene(StartupScenes::kMainScene);
        for (int i = 0; i < 60 * 20; ++i) {
            engine->stepManual(1.0 / 60);
            auto* db = DataBaseStartup::me;
            if (db && (db->Finished() || db->Failed())) break;
        }
        return DataBaseStartup::me;
    }
    bool launchFinished() {
        DataBaseStartup* db = launch();
        return db && db->Finished();
    }
};

}  // namespace wired_test
