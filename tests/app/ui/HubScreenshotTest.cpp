// Draws the hub alone (no field) and an open half off screen, and the pickers
// the app draws. With QUILLAMO_SHOTS_DIR set the pickers' pictures go there;
// the home screen's and the half's come from the whole app (HubLooksEndToEnd).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/core/GameManager.h"
#include "app/core/LoadingDiagnostics.h"
#include "app/native/NativeDialogs.h"
#include "app/ui/Half_Info.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "tests/support/EngineFixture.h"

namespace {

class HubScreenshotTest : public testing_support::EngineTest {};

TEST_F(HubScreenshotTest, HomeScreenAndAnOpenHalf) {
    engine::Log::setEchoToStderr(false);
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    const std::string assets = a ? a : "assets";
    if (!engine::Localization::has("UI/Close")) engine::Localization::loadFile(assets + "/terms/ui.json");
    engine::Localization::setCurrentLanguage("zh-TW");
    GameManager::sceneBG = -1;
    ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "shots"}));
    engine::UiRenderer::install();
    UIController* hub = UIController::build();
    runFor(0.5);
    const char* out = std::getenv("QUILLAMO_SHOTS_DIR");
    const std::string dir = out ? out : testing::TempDir();
    const std::string home = testing::TempDir() + "/hub-alone.png", half = testing::TempDir() + "/hub-alone-half.png";
    ASSERT_TRUE(engine::Display::get().screenshot(home));
    Half_Info::infoType() = 8;  // the no-sync explanation
    hub->OpenHalf("info");
    runFor(1.0);
    ASSERT_TRUE(engine::Display::get().screenshot(half));
    EXPECT_GT(std::filesystem::file_size(home), 1000u);
    EXPECT_GT(std::filesystem::file_size(half), 1000u);

    // Every scenery's two pictures load and replace the drawn shapes.
    hub->destroyHalf();
    for (int n = 3; n >= 0; --n) {
        GameManager::orchardSceneBG = std::string(1, char('0' + n)) + "00000000000000";
        hub->ChangeSceneBG(0);
        EXPECT_TRUE(hub->BackSceneGO->find("BackScenery")->activeSelf()) << n;
        EXPECT_TRUE(hub->FrontSceneGO->find("FrontScenery")->activeSelf()) << n;
        EXPECT_FALSE(hub->BackSceneGO->find("SkyTop")->activeSelf()) << n;
        runFor(0.1);
        ASSERT_TRUE(engine::Display::get().screenshot(testing::TempDir() + "/hub-scenery-" + std::to_string(n) + ".png"));
    }
    GameManager::orchardSceneBG = "000000000000000";

    // Under a start-up trace each layer is an operation that a crash report can tell apart.
    LoadingDiagnostics::Begin();
    GameManager::orchardSceneBG = "200000000000000";
    hub->ChangeSceneBG(0);
    const auto* trace = LoadingDiagnostics::State();
    ASSERT_NE(trace, nullptr);
    for (const char* op : {"bg_back", "bg_front"}) {
        EXPECT_EQ(trace->values.at("loading_" + std::string(op) + "_state"), "success") << op;
        EXPECT_FALSE(trace->values.at("loading_" + std::string(op) + "_asset").empty()) << op;
    }
    LoadingDiagnostics::Complete();
    GameManager::orchardSceneBG = "000000000000000";

    // The pickers the app draws for the native bridge.
    NativeDialogs::showDatePicker("", "", nullptr);
    runFor(0.1);
    ASSERT_TRUE(engine::Display::get().screenshot(dir + "/ui-datepicker.png"));
    NativeDialogs::showListPicker("Level", {"A1", "A2", "B1", "B2"}, 1, "", nullptr, nullptr);
    runFor(0.1);
    ASSERT_TRUE(engine::Display::get().screenshot(dir + "/ui-listpicker.png"));
}

}  // namespace
