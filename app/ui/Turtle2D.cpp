/*
 * Plays the mascot's right and wrong reactions: a sound, an animator trigger picked by a random
 * draw, and a short stretch of the whole figure. CorrectEffect and WrongEffect go through
 * setTrigger, which first clears the eye overlays on the face component so that they do not stay
 * over the new clip. Overlay changes run in two steps, hide now and show 0.1 s later, and the
 * delayed step holds a handle because the node can go in between.
 */
#include "app/ui/Turtle2D.h"

#include "app/sound/SoundService.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"

void Turtle2D::awake() {
    if (!T2D_Animator) T2D_Animator = node()->getComponent<engine::Animator>();
    // A figure that is switched off comes back in its rest pose.
    if (auto* a = T2D_Animator.get()) a->writeDefaultValuesOnDisable = true;
}

Turtle2D* Turtle2D::face() { return T2D_Face ? T2D_Face.get() : this; }

void Turtle2D::showLater(StringObjectDictionary& dict, const std::string& name, engine::Component& owner) {
    for (auto& [key, obj] : dict)
        if (auto* n = obj.get()) n->setActive(false);
    auto it = dict.find(name);
    if (it == dict.end()) return;
    engine::Handle<engine::Node> target = it->second;
    engine::TweenManager::get()
        .delayedCall(0.1f, [target] {
            if (auto* n = target.get()) n->setActive(true);
        })
        .setLink(owner);
}

void Turtle2D::ShowEyes(const std::string& name_L, const std::string& name_R) {
    // Both tables are cleared before either show is scheduled.
    for (auto* dict : {&eyesDict_L, &eyesDict_R})
        for (auto& [key, obj] : *dict)
            if (auto* n = obj.get()) n->setActive(false);
    showLater(eyesDict_L, name_L, *this);
    showLater(eyesDict_R, name_R, *this);
}

void Turtle2D::ShowMouth(const std::string& name) { showLater(mouthDict, name, *this); }

// Each whole step of r picks one trigger: 2.5 fails r < 2 and passes r < 3, giving "Happy03". An r
// of exactly 5 falls through to "", and setTrigger then leaves the eyes and the animator alone.
std::string Turtle2D::CorrectTrigger(float r) {
    if (r < 1) return "Happy04";
    if (r < 2) return "Happy02";
    if (r < 3) return "Happy03";
    if (r < 4) return "Horray01";
    if (r < 5) return "Prop";
    return {};
}

std::string Turtle2D::WrongTrigger(float r) {
    if (r < 1) return "Sad01";
    if (r < 2) return "Sad02";
    if (r < 3) return "Surprise01";
    if (r < 4) return "Confused01";
    return {};
}

void Turtle2D::setTrigger(const std::string& trigger) {
    if (trigger.empty()) return;
    face()->ShowEyes("none", "none");
    if (auto* a = T2D_Animator.get()) a->setTrigger(trigger);
}

// In createFigure's tree the animator sits on "Body", so this climbs past "Rig" to the root
// "Turtle2D". The clips move "Body" and its parts, so the stretch and a hop never write the same
// node.
engine::Node* Turtle2D::squashTarget() const {
    auto* a = T2D_Animator.get();
    engine::Node* n = a ? a->node() : nullptr;
    n = n ? n->parent() : nullptr;
    return n ? n->parent() : nullptr;
}

void Turtle2D::squash() {
    engine::Node* root = squashTarget();
    if (!root) return;
    engine::Handle<engine::Node> h(root);
    // The stretch runs from 0.1 to 0.3 s, and the way back to 1 ends at 0.5 s.
    engine::tweenScaleX(root, 1.05f, 0.2f).setDelay(0.1f).onComplete([h] {
        if (auto* n = h.get()) engine::tweenScaleX(n, 1.f, 0.2f);
    });
    engine::tweenScaleY(root, 1.1f, 0.2f).setDelay(0.1f).onComplete([h] {
        if (auto* n = h.get()) engine::tweenScaleY(n, 1.f, 0.2f);
    });
}

static float drawFrom(const std::function<float(float)>& draw, float max) {
    return draw ? draw(max) : engine::Random::range(0.f, max);
}

void Turtle2D::CorrectEffect() {
    SoundService::get().playEffect("pop_correct", 0.7f, 1);
    setTrigger(CorrectTrigger(drawFrom(draw, 5)));
    tween(engine::TweenManager::get().delayedCall(1.2f, [this] {
        face()->ShowEyes("none", "none");
        if (auto* a = T2D_Animator.get()) a->setTrigger("Idle01");
    }));
    squash();
}

void Turtle2D::WrongEffect(bool isFinish) {
    if (isFinish)
        engine::TweenManager::get()
            .delayedCall(0.2f, [] { SoundService::get().playEffect("pop_dumdum", 1, 1); })
            .setLink(*this);
    SoundService::get().playEffect("wrong2", 1, 1);
    setTrigger(WrongTrigger(drawFrom(draw, 4)));
    squash();
}
