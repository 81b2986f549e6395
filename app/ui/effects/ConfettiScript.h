#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/ui/CanvasGroup.h"

// The confetti layer of a celebration: shown for a while, then faded out and
// put away. Its pieces are a particle effect under the layer, started afresh
// each time the layer is enabled.
class ConfettiScript : public engine::Component {
public:
    engine::ui::CanvasGroup* CG = nullptr;
    engine::fx::ParticleEmitter* pieces = nullptr;

    // Shows the layer and hides it again `time_close` seconds later; a second
    // call restarts the wait.
    void SetStatus(float time_close);
    // Hides it now.
    void Close();

    void onEnable() override;
    std::string typeName() const override { return "ConfettiScript"; }

    // The layer, stretched over `parent` and inactive; its pieces fall from
    // the top edge across the whole width.
    static ConfettiScript* build(engine::Node* parent);
    // How the pieces look and fall (other screens' confetti share it).
    static engine::fx::ParticleSettings pieceSettings();

    // Seeds of the plays so far: every run of the app plays the same confetti.
    static constexpr uint64_t kFirstSeed = 0xC0FFE7;

private:
    void fadeOut();
    uint64_t plays_ = 0;
};
