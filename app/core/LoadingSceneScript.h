#pragma once
#include <string>

#include "engine/core/Component.h"
#include "app/core/RunState.h"

namespace engine::ui {
class CanvasGroup;
class Label;
}  // namespace engine::ui

// The overlay of a move to another orchard: covers the orchard for about
// three seconds announcing it by name, fades the music out, re-centres the
// camera and starts the new orchard's music, then removes itself.
//   0-0.3 s fade in; 1.65-2.15 s the text fades (camera at 1.65 s, music at
//   2.15 s); 1.75-2.85 s the overlay fades; gone at 2.85 s.
class LoadingSceneScript : public engine::Component {
public:
    // The overlay now shown; null once it is gone.
    static inline LoadingSceneScript* me = nullptr;
    // The orchard announced; the opener sets it before building the overlay.
    static int& orchard_id() { return runState<Announced>().orchard_id; }

    static constexpr double kFadeIn = 0.3;
    static constexpr double kTextFadeAt = 1.65;
    static constexpr double kTextFade = 0.5;
    static constexpr double kFadeOutAt = 1.75;
    static constexpr double kFadeOut = 1.1;

    engine::ui::CanvasGroup* CG = nullptr;
    engine::ui::CanvasGroup* loadingCG = nullptr;
    engine::ui::Label* loadingText = nullptr;

    // Builds the overlay under `parent` for `orchard_id`.
    static LoadingSceneScript* build(engine::Node* parent);
    // "前往" and the orchard's name with its English exam name.
    static std::string AnnouncementText(int orchardId);

    void awake() override;
    // At its first frame, once built.
    void start() override;
    void update() override;
    void onDestroy() override;
    std::string typeName() const override { return "LoadingSceneScript"; }

private:
    struct Announced : engine::Service {
        int orchard_id = 0;
    };
    double elapsed_ = 0;
    bool announced_ = false;
    bool recentred_ = false;
    bool musicStarted_ = false;
    bool gone_ = false;
};
