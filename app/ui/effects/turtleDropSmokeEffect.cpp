/*
 * Plays a puff of smoke as a flip-book of five pictures while their carrier stretches. `onEnable`
 * starts the stretch and sets off six timers together, each lasting until the moment `at` gives
 * for its step; on completion each calls `show` to switch the picture, the last one hiding them
 * all. The timers are keyed on the effect's node, so disabling cancels those still waiting.
 */
#include "app/ui/effects/turtleDropSmokeEffect.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
// The gaps between the frame changes, in units of `time`.
constexpr float kGaps[] = {1, 1, 1.25f, 1, 1.5f, 1};
constexpr int kFrames = 5;
}  // namespace

// Sums the gaps up to and including `step`: at(0) is 1, at(2) is 3.25 and at(5) is 6.75 times
// `time`.
float turtleDropSmokeEffect::at(int step) const {
    float t = 0;
    for (int i = 0; i <= step && i < 6; ++i) t += kGaps[i] * time;
    return t;
}

// An index that matches no picture, such as -1, hides them all.
void turtleDropSmokeEffect::show(int frame) {
    for (size_t i = 0; i < SP.size(); ++i)
        if (SP[i]) SP[i]->setEnabled(static_cast<int>(i) == frame);
}

void turtleDropSmokeEffect::onEnable() {
    TweenManager::get().killAll(node());
    for (Node* n : scaleTrans) {
        if (!n) continue;
        TweenManager::get().killAll(n);
        n->localScale = {0.5f, 0.5f, 1};
        tween(tweenScale(n, Vec3{0.8f, 1.25f, 1}, 5 * time));
    }
    show(-1);
    // With too few pictures only the stretch plays, and nothing is shown.
    if (SP.size() < kFrames) return;
    // A chain of timers on the effect's own node: frame i from at(i), none after the last.
    for (int step = 0; step <= kFrames; ++step)
        tween(tweenLocalZ(node(), 0, at(step))).onComplete([this, step] { show(step < kFrames ? step : -1); });
}

void turtleDropSmokeEffect::onDisable() {
    TweenManager::get().killAll(node());
    show(-1);
}

turtleDropSmokeEffect* turtleDropSmokeEffect::build(Node* parent, float size) {
    Node* n = parent->createChild("TurtleDropSmoke");
    ui::RectTransform::ensure(n)->sizeDelta = {size, size * 0.5f};
    Node* puff = n->createChild("Puff");
    ui::RectTransform::ensure(puff)->sizeDelta = {size, size * 0.5f};
    auto* s = n->addComponent<turtleDropSmokeEffect>();
    s->scaleTrans.push_back(puff);
    for (int i = 0; i < kFrames; ++i) {
        // Frames from a dense small puff to a wide thin one.
        auto* img = puff->createChild("Smoke" + std::to_string(i))->addComponent<ui::Image>();
        img->setSprite("turtle/drop_smoke_" + std::to_string(i));
        img->raycastTarget = false;
        // Widths run from 0.55 to 1.03 of `size`, so the last picture slightly overhangs the node.
        const float grow = 0.55f + 0.12f * static_cast<float>(i);
        img->rectTransform()->sizeDelta = {size * grow, size * grow * 0.5f};
        img->setEnabled(false);
        s->SP.push_back(img);
    }
    n->setActive(false);
    return s;
}
