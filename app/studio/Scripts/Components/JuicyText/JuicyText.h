#pragma once
#include <functional>
#include <string>

#include "app/studio/Scripts/Components/Palette/SelectablePalette.h"
#include "app/studio/Scripts/Utilitys/Ease/EaseStyle.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Label.h"

namespace OrvantaGames {

// Beside a label: shows a new text with a pop-in (from a start scale to its
// normal size while fading in, optionally fading out after), and counts a
// shown number to a target, popping the label in at every change. Its
// routines run on the shared routine host, so they go on while the label's
// own object is inactive.
class JuicyText : public engine::Component {
public:
    enum class ScaleTarget { Self = 0, Parent = 1 };

    ScaleTarget scaleTarget = ScaleTarget::Self;
    engine::Vec3 startScale{2, 2, 2};
    float animationDuration = 0.5f;
    EaseStyle animationEaseType = EaseStyle::CubicEaseOut;
    bool isFadeOut = false;
    float FadeOutDuration = 0;
    float delayFadeOutTime = 0;
    bool isChangeOpacity = true;
    EaseStyle numberEaseType = EaseStyle::CubicEaseInOut;
    // Played at the start of every pop-in, when set (a burst of one's own).
    std::function<void()> _particleToPlay;

    engine::ui::Label* textComponent();
    bool isHasShadow() const { return shadow_ != nullptr; }

    void SetTextInstant(const std::string& text);
    void ClearTextInstant() { SetTextInstant(""); }
    void SetTextColor(engine::Color color);
    engine::RoutineHandle SetTextAnimation(const std::string& text, engine::Vec3 startScale, float animationDuration,
                                           EaseStyle animationEaseType, bool isPlayParticle = true);
    engine::RoutineHandle SetTextAnimation(const std::string& text, bool isPlayParticle = true);
    engine::RoutineHandle PlayAnimation(engine::Vec3 startScale, float animationDuration, EaseStyle animationEaseType,
                                        bool isPlayParticle = true);
    // Counts from the number the label shows (0 when it shows none) to
    // `number`; a duration of 0 or less jumps there.
    engine::RoutineHandle SetNumberAnimation(int number, float numberDuration, const std::string& extraTextInFront = "",
                                             const std::string& extraTextInEnd = "", float delay = 0);

    void awake() override;

private:
    engine::Routine popIn(std::string text, engine::Vec3 from, float duration);
    engine::Routine countTo(int number, float duration, std::string front, std::string end, float delay);
    engine::Node* scaled();
    void popInView(float p, engine::Vec3 from);
    void fadeOutView(float p);
    void setAlpha(float a);

    engine::ui::Label* label_ = nullptr;
    ShadowEffect* shadow_ = nullptr;
    engine::Color initShadowColor_;
    engine::RoutineHandle currentTextCoroutine_;
    engine::RoutineHandle currentNumberCoroutine_;
};

}  // namespace OrvantaGames
