/*
 * Builds and replays a celebration of two layers, timed firework bursts and confetti. A replay
 * switches each layer off and on, so the components below it restart through their own enable and
 * disable handlers. Each layer puts itself away on its own timer, and the builder wires every
 * field before the layers are first shown.
 */
#include "app/ui/effects/Celebration.h"

#include <string>

#include "app/ui/effects/ConfettiScript.h"
#include "app/ui/effects/Effect_Firework01.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using namespace engine;

namespace {

// Where each burst goes off on the 1242 x 2688 reference canvas (from the
// centre, y up), when, and in what colour.
struct BurstPlace {
    Vec2 at;
    float delay;
    int sparks;
    float distance;
    Color color;
};
constexpr BurstPlace kBursts[] = {
    {{-330, 820}, 0.10f, 28, 330, Color(1.0f, 0.80f, 0.30f)},
    {{300, 1020}, 0.55f, 32, 380, Color(0.95f, 0.40f, 0.50f)},
    {{0, 560}, 1.00f, 36, 420, Color(0.45f, 0.80f, 1.0f)},
    {{-250, 1160}, 1.60f, 28, 330, Color(0.65f, 0.95f, 0.55f)},
    {{360, 640}, 2.10f, 32, 360, Color(0.85f, 0.60f, 1.0f)},
    {{-60, 920}, 2.70f, 40, 460, Color(1.0f, 0.65f, 0.35f)},
};

}  // namespace

void Celebration::Play() {
    if (confetti) {
        Node* layer = confetti->node();
        // Off and on again forces the confetti's enable handler, which zeroes the opacity and
        // starts the pieces; only then may SetStatus fade the layer in and start its wait.
        layer->setActive(false);
        layer->setActive(true);
        confetti->SetStatus(3.5f);
    }
    if (!fireworks) return;
    // The fireworks live on the screen canvas, so they always go off over the
    // part of the orchard the camera shows: at the camera's x, wherever it panned.
    TweenManager::get().killAll(fireworks);
    fireworks->setActive(false);
    fireworks->setActive(true);
    // This tween serves as a clock on the fireworks node, so the killAll above cancels an earlier
    // wait that would cut a replay short. Four seconds cover the last burst, which starts at 2.7 s
    // and lasts 0.9 s.
    tween(tweenLocalY(fireworks, 0, 4)).onComplete([this] { fireworks->setActive(false); });
}

// True while either layer is active. The confetti is the later one to go, after 3.5 s of waiting
// and 0.55 s of delay and fade, about 4.05 s in all.
bool Celebration::playing() const {
    return (confetti && confetti->node()->activeSelf()) || (fireworks && fireworks->activeSelf());
}

Celebration* Celebration::build(Node* parent) {
    Node* root = ui::UiFactory::stretched(parent, "Celebration");
    auto* c = root->addComponent<Celebration>();

    Node* fw = ui::UiFactory::stretched(root, "Fireworks");
    ui::Image* sky = ui::UiFactory::image(fw, "SkyCover", Color(0.05f, 0.06f, 0.16f, 0));
    sky->rectTransform()->stretch();
    sky->raycastTarget = false;
    fw->addComponent<Effect_Firework_SkyCover>()->SR = sky;
    uint64_t seed = 0xF12E;
    int index = 0;
    for (const BurstPlace& b : kBursts) {
        Node* host = Node::create("Burst" + std::to_string(index++), fw);
        auto* rt = ui::RectTransform::ensure(host);
        rt->anchoredPosition = b.at;
        rt->sizeDelta = {0, 0};
        auto* burst = host->addComponent<Effect_Firework01>();
        // The emitter needs a node of its own: the burst hides that node while it waits, and
        // hiding the host instead would disable the burst and kill its wait.
        Node* container = Node::create("Sparks", host);
        ui::RectTransform::ensure(container)->sizeDelta = {0, 0};
        auto* sparks = container->addComponent<fx::ParticleEmitter>();
        sparks->settings.shape = fx::ParticleSettings::Shape::Spark;
        sparks->settings.sizeStart = 46;
        sparks->settings.setColors({b.color, b.color, Color(1, 1, 1)});
        burst->Prefab_AllShapeParent = sparks;
        burst->time_delay = b.delay;
        burst->Int_ParticleNum = b.sparks;
        burst->distance = b.distance;
        burst->time_particle = 0.9f;
        burst->isFade = true;
        burst->isScale = true;
        // Consecutive seeds give each burst its own sequence, the same on every run of the app.
        burst->seed = seed++;
        c->bursts.push_back(burst);
    }
    // Hidden only after all bursts are wired, so the first Play activates them with their emitters
    // and delays set.
    fw->setActive(false);
    c->fireworks = fw;
    c->confetti = ConfettiScript::build(root);
    return c;
}
