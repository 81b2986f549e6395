#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
struct SceneLoad;
namespace ui {
class Image;
}
}  // namespace engine

// The first scene: the logo in the device's language while the main scene
// loads behind it; then it hands over and removes itself.
class Splash : public engine::Component {
public:
    static constexpr const char* kSceneName = "Splash";
    static constexpr double kFadeSeconds = 1.0;
    static constexpr double kHoldSeconds = 1.5;

    engine::ui::Image* fade_image = nullptr;
    engine::Node* cn_GO = nullptr;
    engine::Node* ja_GO = nullptr;
    engine::Node* ko_GO = nullptr;
    std::string sceneToLoad = "IndexScene";

    // Builds the splash (cover, three logo groups) on its own canvas.
    static Splash* build();
    static void registerScene();

    // A spare load that resumes every frame until done.
    engine::Routine LoadSceneAsync(std::string sceneName);

    // At its first frame, once the scene around it is built.
    void start() override;
    std::string typeName() const override { return "Splash"; }

private:
    engine::Routine Preload();
    engine::Routine Fade(float to);
};
