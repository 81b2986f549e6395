/*
 * Steps the loading overlay through its timeline and checks its text, its fades and what it asks
 * of sound and camera at given times. Both recording services append to one shared list, so the
 * order of calls across the two can be compared.
 */
#include <filesystem>

#include "app/core/LoadingSceneScript.h"
#include "app/orchard/OrchardService.h"
#include "app/sound/SoundService.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "support/EngineFixture.h"

namespace {

// What the overlay asked of sound and the orchard's camera, in order.
struct MusicHooks {
    std::vector<std::string> calls;
};
struct RecordingSound : SoundService {
    std::shared_ptr<MusicHooks> r;
    explicit RecordingSound(std::shared_ptr<MusicHooks> h) : r(std::move(h)) {}
    // Casting to int drops fractions, so the recorded text shows whole numbers only.
    void fadeMusic(float v, float s) override { r->calls.push_back("fade " + std::to_string(int(v)) + " " + std::to_string(int(s))); }
    void startMusic(int id) override { r->calls.push_back("bgm " + std::to_string(id)); }
};
struct RecordingCamera : OrchardService {
    std::shared_ptr<MusicHooks> r;
    explicit RecordingCamera(std::shared_ptr<MusicHooks> h) : r(std::move(h)) {}
    void recentreCamera() override { r->calls.push_back("camera"); }
};

class LoadingSceneScriptTest : public testing_support::EngineTest {
protected:
    std::shared_ptr<MusicHooks> hooks = std::make_shared<MusicHooks>();
    void SetUp() override {
        // Without the variable, the path is relative to the working directory.
        const char* dir = std::getenv("QUILLAMO_ASSETS_DIR");
        const std::filesystem::path terms = std::filesystem::path(dir ? dir : "assets") / "terms";
        for (const char* f : {"object_in_scene.json", "startup.json"}) engine::Localization::loadFile((terms / f).string());
        // The expected texts are Chinese, so the language is fixed here.
        engine::Localization::setCurrentLanguage("zh-TW");
        engine->provide<SoundService>(std::make_unique<RecordingSound>(hooks));
        engine->provide<OrchardService>(std::make_unique<RecordingCamera>(hooks));
    }
    // Frames of an eighth of a second add up exactly.
    void until(double t, double& now) {
        // now belongs to the caller and carries over, so successive calls take absolute times.
        while (now < t) {
            frame(0.125);
            now += 0.125;
        }
    }
};

TEST_F(LoadingSceneScriptTest, AnnouncesTheOrchard) {
    // Ids count from 0, so 3 is announced as orchard 4, while 13 has a name of its own.
    EXPECT_EQ(LoadingSceneScript::AnnouncementText(3), "前往果園4 ...");
    EXPECT_EQ(LoadingSceneScript::AnnouncementText(13), "前往流行語 ...");
}

TEST_F(LoadingSceneScriptTest, FollowsItsTimelineAndRemovesItself) {
    // The id is static and is set before build, since the overlay announces it on its own: 5 reads
    // as orchard 6.
    LoadingSceneScript::orchard_id() = 5;
    engine::Node* parent = engine::Node::create("Canvas");
    LoadingSceneScript* overlay = LoadingSceneScript::build(parent);
    // The handle can be tested after the overlay has removed itself, when the raw pointer is no
    // longer usable.
    engine::Handle<LoadingSceneScript> handle(overlay);
    double now = 0;
    until(0.125, now);
    EXPECT_EQ(LoadingSceneScript::me, overlay);
    EXPECT_EQ(overlay->loadingText->text, "前往果園6 ...");
    EXPECT_EQ(hooks->calls, std::vector<std::string>{"fade 0 1"});
    until(0.5, now);
    EXPECT_FLOAT_EQ(overlay->CG->alpha, 1);
    until(1.5, now);
    // No further call is made until after 1.5 seconds; the camera follows by 1.75 and the music by
    // 2.25.
    EXPECT_EQ(hooks->calls.size(), 1u);
    until(1.75, now);
    EXPECT_EQ(hooks->calls.back(), "camera");
    EXPECT_LT(overlay->loadingCG->alpha, 1);
    until(2.25, now);
    EXPECT_EQ(hooks->calls.back(), "bgm 5");
    EXPECT_LT(overlay->CG->alpha, 1);
    EXPECT_GT(overlay->CG->alpha, 0);
    until(3.0, now);
    EXPECT_FALSE(handle);
    EXPECT_EQ(LoadingSceneScript::me, nullptr);
    // Fade, camera and music are the whole sequence, with nothing added while the overlay goes
    // away.
    EXPECT_EQ(hooks->calls.size(), 3u);
}

}  // namespace
