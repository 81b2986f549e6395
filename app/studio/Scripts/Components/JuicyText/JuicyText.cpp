/*
 * Animates a label's text with a pop of scale and opacity, an optional fade-out, and a number
 * count. SetTextAnimation starts popIn, and SetNumberAnimation starts countTo, which calls
 * SetTextAnimation whenever the shown number changes. The two routines have separate handles, so a
 * count can restart the pop without stopping itself. Both run on CoroutineManager; without it the
 * final text is set directly.
 */
#include "app/studio/Scripts/Components/JuicyText/JuicyText.h"

#include <charconv>
#include <cmath>

#include "app/studio/Scripts/Singletons/CoroutineManager.h"
#include "app/studio/Scripts/Utilitys/Ease/EaseUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace OrvantaGames {

namespace {
float frameTime() { return static_cast<float>(engine::Engine::current().time().deltaTime); }

// The label's whole text as a decimal integer (surrounding spaces and a sign allowed), else 0.
int shownNumber(const std::string& text) {
    size_t b = text.find_first_not_of(" \t\r\n"), e = text.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return 0;
    std::string_view v(text.data() + b, e - b + 1);
    // from_chars accepts a minus sign but not a plus.
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    int n = 0;
    auto r = std::from_chars(v.data(), v.data() + v.size(), n);
    // The number must fill the whole text and fit an int: "12 gold" and "1,200" both give 0. A
    // label written with a prefix or suffix therefore counts from 0 the next time.
    return (r.ec == std::errc() && r.ptr == v.data() + v.size()) ? n : 0;
}
}  // namespace

void JuicyText::awake() {
    shadow_ = getComponent<ShadowEffect>();
    // Kept as the reference for later fades, which scale this alpha and not the current one, so
    // repeated animations do not wear the shadow away.
    if (shadow_) initShadowColor_ = shadow_->effectColor();
}

engine::ui::Label* JuicyText::textComponent() {
    // Looked up on demand, so the setters also work before awake() has run.
    if (!label_) label_ = getComponent<engine::ui::Label>();
    return label_;
}

engine::Node* JuicyText::scaled() {
    return scaleTarget == ScaleTarget::Parent && node()->parent() ? node()->parent() : node();
}

void JuicyText::SetTextInstant(const std::string& text) {
    if (auto* l = textComponent()) l->setText(text);
}

void JuicyText::SetTextColor(engine::Color color) {
    if (auto* l = textComponent()) l->color = color;
}

engine::RoutineHandle JuicyText::SetTextAnimation(const std::string& text, engine::Vec3 from, float duration, EaseStyle,
                                                  bool) {
    CoroutineManager* host = CoroutineManager::Instance();
    if (!host) {
        SetTextInstant(text);  // quitting: show the text without the show
        return {};
    }
    // Two pops at once would both write the text, scale and alpha, so the old one is stopped
    // first.
    if (currentTextCoroutine_.valid()) host->stopRoutine(currentTextCoroutine_);
    if (_particleToPlay) _particleToPlay();
    currentTextCoroutine_ = host->startRoutine(popIn(text, from, duration));
    return currentTextCoroutine_;
}

engine::RoutineHandle JuicyText::SetTextAnimation(const std::string& text, bool isPlayParticle) {
    return SetTextAnimation(text, startScale, animationDuration, animationEaseType, isPlayParticle);
}

engine::RoutineHandle JuicyText::PlayAnimation(engine::Vec3 from, float duration, EaseStyle ease, bool isPlayParticle) {
    auto* l = textComponent();
    return SetTextAnimation(l ? l->text : std::string(), from, duration, ease, isPlayParticle);
}

void JuicyText::setAlpha(float a) {
    if (auto* l = textComponent()) l->color = l->color.withAlpha(a);
}

// Scale goes from the start value to 1: from 0.5 with e = 0.5 gives 0.75. The last frame can pass
// p above 1, so the shadow uses a clamped p; a shadow alpha of 0.5 is 0.25 at half time.
void JuicyText::popInView(float p, engine::Vec3 from) {
    const float e = EaseUtility::EasedLerp(0, 1, p, animationEaseType);
    scaled()->localScale = from + (engine::Vec3::one() - from) * e;
    if (isChangeOpacity) {
        setAlpha(e);
        if (shadow_) shadow_->setEffectColor(initShadowColor_.withAlpha(initShadowColor_.a * engine::clamp01(p)));
    } else {
        // popIn starts by setting alpha to 0, so without this the text would stay invisible when
        // opacity is not animated.
        setAlpha(1);
        if (shadow_) shadow_->setEffectColor(initShadowColor_);
    }
}

// Shrinks from full size to 0, whatever scale the pop began at. Without opacity changes the
// shrinking alone hides the text.
void JuicyText::fadeOutView(float p) {
    const float e = EaseUtility::EasedLerp(0, 1, p, animationEaseType);
    scaled()->localScale = engine::Vec3::one() * (1 - e);
    if (isChangeOpacity) {
        setAlpha(EaseUtility::EasedLerp(1, 0, p, animationEaseType));
        if (shadow_) shadow_->setEffectColor(initShadowColor_.withAlpha(initShadowColor_.a * (1 - engine::clamp01(p))));
    } else {
        setAlpha(1);
        if (shadow_) shadow_->setEffectColor(initShadowColor_);
    }
}

// The text is taken by value because the routine goes on after the caller's string may be gone.
engine::Routine JuicyText::popIn(std::string text, engine::Vec3 from, float duration) {
    engine::Handle<JuicyText> self(this);
    SetTextInstant(text);
    setAlpha(0);
    scaled()->localScale = from;
    float progress = 0;
    while (progress < duration) {
        progress += frameTime();
        popInView(progress / duration, from);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    // Frames rarely land exactly on the duration, so the end state is set explicitly. For a
    // duration of 0 this is the whole animation.
    popInView(1, from);
    if (!isFadeOut) co_return;
    co_await engine::WaitSeconds{delayFadeOutTime};
    if (!self) co_return;
    float fade = 0;
    while (fade < FadeOutDuration) {
        fade += frameTime();
        fadeOutView(fade / FadeOutDuration);
        co_await engine::NextFrame{};
        if (!self) co_return;
    }
    fadeOutView(1);
}

engine::RoutineHandle JuicyText::SetNumberAnimation(int number, float duration, const std::string& front,
                                                    const std::string& end, float delay) {
    CoroutineManager* host = CoroutineManager::Instance();
    if (!host) {
        SetTextInstant(front + std::to_string(number) + end);
        return {};
    }
    // A count cut short leaves its current number in the label. Without prefix or suffix the new
    // count goes on from there: stopped at 40 on the way to 100, it starts at 40.
    if (currentNumberCoroutine_.valid()) host->stopRoutine(currentNumberCoroutine_);
    currentNumberCoroutine_ = host->startRoutine(countTo(number, duration, front, end, delay));
    return currentNumberCoroutine_;
}

engine::Routine JuicyText::countTo(int number, float duration, std::string front, std::string end, float delay) {
    engine::Handle<JuicyText> self(this);
    if (delay != 0) {
        co_await engine::WaitSeconds{delay};
        if (!self) co_return;
    }
    auto* l = textComponent();
    // Read after the delay, so text set in the meantime is the starting point.
    const int start = l ? shownNumber(l->text) : 0;
    // No time to count in: straight to the target (no division by zero).
    if (duration > 0) {
        float progress = 0;
        int last = start;
        // Progress runs from 0 to 1: with a duration of 2 s, a frame of 0.02 s adds 0.01.
        const float speed = 1 / duration;
        do {
            progress += speed * frameTime();
            const int n = static_cast<int>(std::floor(EaseUtility::EasedLerp(static_cast<float>(start), static_cast<float>(number),
                                                                              progress, numberEaseType)));
            // Restarting the pop every frame would hold the text near its start scale, so it
            // restarts just when the whole number changes. Counting from 0 to 10, an eased 2.5
            // shows 2 until 3 is reached.
            if (n != last) {
                last = n;
                SetTextAnimation(front + std::to_string(n) + end, startScale, animationDuration, animationEaseType);
            }
            co_await engine::NextFrame{};
            if (!self) co_return;
        } while (progress <= 1);
    }
    // Written from the integer itself, because the float steps above cannot hold every int:
    // 16777217 would become 16777216.
    SetTextAnimation(front + std::to_string(number) + end);
}

}  // namespace OrvantaGames
