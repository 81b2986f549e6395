#include "app/core/Splash.h"

#include "app/core/LoadingStartScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemInfo.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace {
constexpr const char* kTag = "Splash";
// Above every other canvas, the start loading screen included.
constexpr int kSortOrder = 32767;

engine::Node* logo(engine::Node* parent, const std::string& name, const std::string& language) {
    using namespace engine::ui;
    engine::Node* group = UiFactory::stretched(parent, name);
    const engine::Color ink(0.22f, 0.42f, 0.24f, 1);
    Label* title = UiFactory::label(group, "Title", engine::Localization::get("Startup/AppName", language), 120, ink);
    RectTransform::of(title->node())->stretch(60, 1300, 60, 1100);
    Label* tagline = UiFactory::label(group, "Tagline", engine::Localization::get("Startup/Tagline", language), 54, ink);
    RectTransform::of(tagline->node())->stretch(60, 1150, 60, 1400);
    group->setActive(false);
    return group;
}
}  // namespace

Splash* Splash::build() {
    using namespace engine::ui;
    Canvas* canvas = UiFactory::canvas("Splash", kSortOrder);
    engine::Node* root = canvas->node();
    Image* back = UiFactory::image(root, "Background", engine::Color(0.98f, 0.96f, 0.90f, 1));
    RectTransform::of(back->node())->stretch(0, 0, 0, 0);
    auto* self = root->addComponent<Splash>();
    self->cn_GO = logo(root, "cn_GO", "zh-TW");
    self->ja_GO = logo(root, "ja_GO", "ja");
    self->ko_GO = logo(root, "ko_GO", "ko");
    self->fade_image = UiFactory::image(root, "Fade", engine::Color(1, 1, 1, 1));
    RectTransform::of(self->fade_image->node())->stretch(0, 0, 0, 0);
    return self;
}

void Splash::registerScene() {
    engine::SceneManager::registerScene(kSceneName, [](engine::Scene&) { build(); });
}

void Splash::start() {
    if (!engine::SceneManager::isSceneInBuild(sceneToLoad)) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "Scene '" + sceneToLoad + "' cannot be found in Build Settings.");
        return;
    }
    // The logo of the device's language, or of the language the run was started in.
    const std::string launch = engine::Localization::launchLanguage();
    const std::string code = launch.empty() ? LoadingStartScript::SystemLanguageCode() : launch;
    engine::Node* shown = code == "ja" ? ja_GO : code == "ko" ? ko_GO : cn_GO;
    if (shown == cn_GO && cn_GO)
        // One Chinese logo, its tagline in the script of the language.
        if (engine::Node* t = cn_GO->find("Tagline"))
            if (auto* l = t->getComponent<engine::ui::Label>()) {
                l->language = code;
                l->setText(engine::Localization::get("Startup/Tagline", code));
            }
    if (shown) shown->setActive(true);
    if (auto* canvas = node()->getComponent<engine::ui::Canvas>()) canvas->sortOrder = kSortOrder;
    engine::Node::dontDestroyOnLoad(node());
    startRoutine(Preload());
}

engine::Routine Splash::Fade(float to) {
    if (!fade_image) co_return;
    const float from = fade_image->color.a;
    double t = 0;
    while (t < kFadeSeconds) {
        co_await engine::NextFrame{};
        t += engine::Engine::current().time().deltaTime;
        const float k = static_cast<float>(std::min(1.0, t / kFadeSeconds));
        fade_image->color.a = from + (to - from) * k;
    }
}

engine::Routine Splash::Preload() {
    auto load = engine::Engine::current().scenes().loadSceneAsync(sceneToLoad);
    if (!load) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "Failed to start loading scene '" + sceneToLoad + "'.");
        co_return;
    }
    load->allowSceneActivation = false;
    co_await Fade(0);
    co_await engine::WaitSeconds{kHoldSeconds};
    // Named, not temporaries: g++ 12 destroys a capturing temporary in a
    // co_await expression twice.
    engine::WaitUntil loaded{[load] { return load->progress >= 0.9f || load->done; }};
    co_await std::move(loaded);
    load->allowSceneActivation = true;
    engine::WaitUntil activated{[load] { return load->done; }};
    co_await std::move(activated);
    co_await Fade(1);
    co_await engine::WaitEndOfFrame{};
    engine::Node::destroy(node());
}

engine::Routine Splash::LoadSceneAsync(std::string sceneName) {
    auto load = engine::Engine::current().scenes().loadSceneAsync(sceneName);
    while (load && !load->done) co_await engine::NextFrame{};
}
