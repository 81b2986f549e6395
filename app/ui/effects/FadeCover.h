#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

// A full-screen cover that hides a content swap: it fades in, the host swaps
// the content while the screen is covered, and it fades out again.
class FadeCover : public engine::Component {
public:
    engine::ui::Image* FadeCoverImg = nullptr;

    // Fades in over 0.2 s, calls `OnFading`, fades out over 0.2 s, calls
    // `OnFadeComplete` and puts the cover away. A second call restarts the
    // cover; the first call's callbacks then never run.
    void FadeDo(std::function<void()> OnFading = {}, std::function<void()> OnFadeComplete = {});
    std::string typeName() const override { return "FadeCover"; }
};
