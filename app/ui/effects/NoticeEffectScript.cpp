/*
 * Drives the ring pulses with tweens alone, without any per-frame code. Enabling the node starts
 * `pulse`, which clears what is running, staggers the rings' scale and alpha tweens and sets a
 * clock tween on `counter`. When the clock runs out it either begins the next pulse or, with
 * `once` set, disables the node. Disabling goes through `stopAll`, which also ends the clock.
 */
#include "app/ui/effects/NoticeEffectScript.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

void NoticeEffectScript::stopAll() {
    // A ring's image is keyed on the ring's node, like its scale.
    for (Node* r : RingTrans) {
        if (!r) continue;
        TweenManager::get().killAll(r);
        r->localScale = {0, 0, 0};
    }
    for (ui::Image* img : RingImgs)
        if (img) TweenManager::get().killAll(img->node());
    if (counter) TweenManager::get().killAll(counter);
}

// Rings start 0.25 * k apart, and each needs the longer of its growth (0.75 * k) and its wait plus
// fade (0.3 * k + 0.4 * k). Three rings at `time_offset` 1.5 take 0.75 + 1.125 = 1.875 s.
float NoticeEffectScript::pulseSeconds() const {
    const float k = time_offset;
    const float last = RingTrans.empty() ? 0 : static_cast<float>(RingTrans.size() - 1) * 0.25f * k;
    return last + std::max(0.75f * k, 0.7f * k);
}

void NoticeEffectScript::PlayOnce() {
    once = true;
    // Switching off first makes `onEnable` run even if the node was already active.
    node()->setActive(false);
    node()->setActive(true);
}

void NoticeEffectScript::pulse() {
    stopAll();
    const float k = time_offset;
    for (size_t j = 0; j < RingTrans.size(); ++j) {
        Node* ring = RingTrans[j];
        if (!ring) continue;
        const float delay = static_cast<float>(j) * 0.25f * k;
        tween(tweenScale(ring, 1, 0.75f * k)).setDelay(delay).setEase(Ease::Linear);
        ui::Image* img = j < RingImgs.size() ? RingImgs[j] : nullptr;
        if (!img) continue;
        // A zero-length tween serves as a delayed set: the ring takes `startAlpha` only when its
        // turn comes, and the fade follows from there.
        tween(ui::tweenAlpha(img, startAlpha, 0)).setDelay(delay).onComplete([this, img, k] {
            tween(ui::tweenAlpha(img, 0, 0.4f * k)).setDelay(0.3f * k);
        });
    }
    if (!counter) return;
    // The clock: a move of the counter to where it already is, lasting the wait.
    const float wait = once ? std::max(time_space, pulseSeconds()) : time_space;
    tween(tweenLocalPosition(counter, counter->localPosition, wait)).onComplete([this] {
        if (once) node()->setActive(false);
        else pulse();
    });
}

NoticeEffectScript* NoticeEffectScript::build(Node* parent, const std::string& name, int rings, const std::string& sprite,
                                              float size, Color color) {
    Node* n = parent->createChild(name);
    ui::RectTransform::ensure(n)->sizeDelta = {size, size};
    auto* s = n->addComponent<NoticeEffectScript>();
    for (int j = 0; j < rings; ++j) {
        auto* img = n->createChild("Ring" + std::to_string(j))->addComponent<ui::Image>();
        img->setSprite(sprite);
        img->raycastTarget = false;
        img->rectTransform()->sizeDelta = {size, size};
        img->color = color;
        img->color.a = 0;
        s->RingTrans.push_back(img->node());
        s->RingImgs.push_back(img);
    }
    s->startAlpha = color.a;
    s->counter = n->createChild("Counter");
    s->stopAll();
    n->setActive(false);
    return s;
}
