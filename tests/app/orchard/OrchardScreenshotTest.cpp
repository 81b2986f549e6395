// Draws the orchard with plots in all four statuses, and an open plot sheet,
// off screen. With QUILLAMO_SHOTS_DIR set the pictures go there (docs/ keeps
// a copy); otherwise to a temp folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "OrchardFixture.h"
#include "app/core/GameManager.h"
#include "app/orchard/Half_Check.h"
#include "app/orchard/Half_Reclaim.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

using orchard_test::OrchardTest;

namespace {

constexpr int64_t S = store_test::kStart;
constexpr int64_t H = 3600;

// The orchard's terms in zh-TW and an off-screen phone-sized display to draw on.
void openShotDisplay(std::initializer_list<const char*> terms) {
    engine::Log::setEchoToStderr(false);
    const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
    const std::string assets = a ? a : "assets";
    for (const char* t : terms) engine::Localization::loadFile(assets + "/terms/" + t);
    engine::Localization::setCurrentLanguage("zh-TW");
    ASSERT_TRUE(engine::Display::get().open({true, 414, 896, "shots"}));
    engine::UiRenderer::install();
}

std::string shotPath(const std::string& name) {
    const char* out = std::getenv("QUILLAMO_SHOTS_DIR");
    return std::string(out ? out : testing::TempDir().c_str()) + "/" + name;
}

TEST_F(OrchardTest, ScreenshotsOfTheFieldAndAnOpenSheet) {
    openShotDisplay({"orchard.json", "time_units.json"});
    // A row of each status, some with ripe fruit.
    for (int c = 0; c < 8; ++c) {
        plotRow(0, c, 1, 2, S + 25 * H + 61, c % 3 == 0 ? S + 9 * H : 0, c % 2, c % 2 ? S - H : 0);
        plotRow(0, 20 + c, 2, 3, S - 47 * H, 0, c % 3 == 0, S - H);
        plotRow(0, 40 + c, 3, 7, S - 2 * H, S + 10 * H, c % 2 == 0, S - H);
    }
    open(0);
    // The field alone, without the hub's scenery: docs/ keeps the wired app's (HubLooksEndToEnd).
    const std::string field = testing::TempDir() + "/orchard-alone-field.png", sheet = testing::TempDir() + "/orchard-alone-sheet.png";
    ASSERT_TRUE(engine::Display::get().screenshot(field));
    engine::ui::PointerEvent e;
    tile(2)->onPointerClick(e);
    run(1.0, 1.0 / 30);
    ASSERT_TRUE(engine::Display::get().screenshot(sheet));
    EXPECT_GT(std::filesystem::file_size(field), 1000u);
    EXPECT_GT(std::filesystem::file_size(sheet), 1000u);
}

TEST_F(OrchardTest, ScreenshotOfTheCheckin) {
    openShotDisplay({"orchard.json"});
    open(0);
    GameManager::startDate = "2026/03/10";
    GameManager::loginDays = "00111110";  // five days ending yesterday
    engine::Node* dialogs = engine::ui::UiFactory::canvas("Dialogs", 20)->node();
    engine::Node* check = Half_Check::build(dialogs, "check");
    check->setActive(true);
    run(0.6, 1.0 / 30);
    const std::string path = shotPath("orchard-checkin.png");
    ASSERT_TRUE(engine::Display::get().screenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    engine::Node::destroyImmediate(dialogs);
}

TEST_F(OrchardTest, ScreenshotOfTheFirstSowingRewardTaken) {
    openShotDisplay({"orchard.json"});
    open(0);
    GameManager::reclaimRewardDate = "2026/03/17";
    engine::Node* dialogs = engine::ui::UiFactory::canvas("Dialogs", 20)->node();
    engine::Node* reclaim = Half_Reclaim::build(dialogs, "reclaim");
    reclaim->setActive(true);
    run(1.0, 1.0 / 30);
    reclaim->getComponent<Half_Reclaim>()->GetFruit();
    run(1.8, 1.0 / 30);
    const std::string path = shotPath("orchard-reward.png");
    ASSERT_TRUE(engine::Display::get().screenshot(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    engine::Node::destroyImmediate(dialogs);
}

}  // namespace
