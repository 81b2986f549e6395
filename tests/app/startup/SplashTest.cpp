/*
 * Runs a splash on the fixture's engine and checks which logo it shows, the tagline under that
 * logo, and when it hands over to the main scene. Three of the tests register a small scene,
 * TestMain, whose builder creates the root TestMainRoot, and name it in sceneToLoad before the
 * first frame, so finding that root proves the scene was loaded. The last test names a scene
 * nobody registered and expects the splash to stay.
 */
#include "app/core/Splash.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemInfo.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Label.h"
#include "support/AppTestFolder.h"
#include "support/EngineFixture.h"

namespace {

class SplashTest : public testing_support::EngineTest {
protected:
    // The override is set through a static call and is not tied to one engine, so without this the
    // last language of one test would reach the next.
    void TearDown() override { engine::SystemInfo::overrideLanguage(engine::SystemLanguage::English); }
    // Looks in the active scene only, so the root counts once TestMain has become the active
    // scene.
    static bool mainBuilt() {
        return engine::Engine::current().scenes().active().findRoot("TestMainRoot") != nullptr;
    }
};

TEST_F(SplashTest, LogoFollowsTheSystemLanguage) {
    using L = engine::SystemLanguage;
    struct Case {
        L lang;
        const char* shown;
    };
    // Only Korean and Japanese have a logo of their own; the other languages here, English and
    // Other included, fall back to cn_GO.
    const Case cases[] = {{L::Korean, "ko_GO"}, {L::Japanese, "ja_GO"}, {L::ChineseSimplified, "cn_GO"},
                          {L::ChineseTraditional, "cn_GO"}, {L::English, "cn_GO"}, {L::Other, "cn_GO"}};
    engine::SceneManager::registerScene("TestMain", [](engine::Scene&) { engine::Node::create("TestMainRoot"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        engine::SystemInfo::overrideLanguage(c.lang);
        Splash* splash = Splash::build();
        splash->sceneToLoad = "TestMain";
        frame();
        // Checks all three nodes, so exactly one may be active: for Japanese, ja_GO must be on
        // while cn_GO and ko_GO are off.
        for (const char* name : {"cn_GO", "ja_GO", "ko_GO"})
            EXPECT_EQ(splash->node()->find(name)->activeSelf(), std::string(name) == c.shown) << name;
        // Removed after a single frame, long before its timing would load the scene, so the next
        // case starts without an older splash.
        engine::Node::destroyImmediate(splash->node());
    }
}

TEST_F(SplashTest, TaglineIsInTheInterfaceLanguage) {
    using L = engine::SystemLanguage;
    if (!engine::Localization::has("Startup/Tagline")) engine::Localization::loadFile(testing_support::packagedAssets() + "/terms/startup.json");
    struct Case {
        L system;
        const char* launch;
        const char* shown;
        const char* language;
    };
    // The launch language wins over the system language, and an empty one leaves the choice to the
    // system: Traditional Chinese with "ja" shows ja_GO and Japanese text. Both Chinese variants
    // share the cn_GO logo, so only the tagline tells zh from zh-TW.
    const Case cases[] = {{L::ChineseTraditional, "", "cn_GO", "zh-TW"}, {L::ChineseSimplified, "", "cn_GO", "zh"},
                          {L::English, "zh", "cn_GO", "zh"}, {L::ChineseTraditional, "ja", "ja_GO", "ja"},
                          {L::Japanese, "ko", "ko_GO", "ko"}};
    engine::SceneManager::registerScene("TestMain", [](engine::Scene&) { engine::Node::create("TestMainRoot"); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shown) + " " + c.language);
        engine::SystemInfo::overrideLanguage(c.system);
        engine::Localization::setLaunchLanguage(c.launch);
        Splash* splash = Splash::build();
        splash->sceneToLoad = "TestMain";
        frame();
        engine::Node* logo = splash->node()->find(c.shown);
        ASSERT_TRUE(logo->activeSelf());
        EXPECT_EQ(logo->find("Tagline")->getComponent<engine::ui::Label>()->text,
                  engine::Localization::get("Startup/Tagline", c.language));
        engine::Node::destroyImmediate(splash->node());
    }
    // TearDown restores only the system language, so the launch language has to be cleared here.
    engine::Localization::setLaunchLanguage("");
    // If both texts were equal, the first two cases could not tell the right variant from the
    // wrong one.
    EXPECT_NE(engine::Localization::get("Startup/Tagline", "zh"), engine::Localization::get("Startup/Tagline", "zh-TW"));
}

TEST_F(SplashTest, MainSceneWaitsForTheFadeAndTheHoldThenTheSplashGoes) {
    engine::SceneManager::registerScene("TestMain", [](engine::Scene&) { engine::Node::create("TestMainRoot"); });
    Splash* splash = Splash::build();
    splash->sceneToLoad = "TestMain";
    // The handle turns false once the splash is destroyed; the raw pointer would dangle and could
    // not be asked.
    engine::Handle<Splash> handle(splash);
    // The load is bracketed: not yet at 2.4 seconds, done by 2.7, with the splash still alive to
    // fade out. By 3.9 seconds it must be gone.
    runFor(2.4);
    EXPECT_FALSE(mainBuilt());
    runFor(0.3);
    EXPECT_TRUE(mainBuilt());
    EXPECT_TRUE(handle);
    runFor(1.2);  // the fade back to the cover, then it removes itself
    EXPECT_FALSE(handle);
    EXPECT_TRUE(mainBuilt());
}

TEST_F(SplashTest, MissingMainSceneLeavesTheSplashWithAnError) {
    engine::Log::Capture cap;
    Splash* splash = Splash::build();
    splash->sceneToLoad = "NoSuchScene";
    // Well past the 3.9 seconds after which a splash with a valid scene is gone, so finding it
    // still there means that it did not remove itself.
    runFor(5);
    EXPECT_TRUE(cap.contains("Scene 'NoSuchScene' cannot be found in Build Settings."));
    EXPECT_EQ(engine->findObjectOfType<Splash>(), splash);
}

}  // namespace
