/*
 * Shows a portrait and moves it with tweens. The component sits on a holder node and animates only
 * the child figure, so the moves never disturb where the holder is placed. PlayAnim starts each
 * move from the rest pose, and ShowEyes changes just the tint, so move and mood can be set in
 * either order.
 */
#include "app/pets/ActivityTurtle.h"

#include "app/pets/TurtleSprites.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

namespace ui = engine::ui;

ActivityTurtle* ActivityTurtle::create(engine::Node* parent, int petId, float size) {
    engine::Node* holder = ui::UiFactory::node(parent, "Turtle");
    ui::RectTransform::of(holder)->sizeDelta = {size, size};
    ui::Image* img = ui::UiFactory::image(holder, "Figure", engine::Color::white(), {size, size});
    img->preserveAspect = true;
    img->raycastTarget = false;
    auto* t = holder->addComponent<ActivityTurtle>();
    t->image_ = img;
    t->figure_ = img->node();
    // Must follow the assignment of image_, without which setPet does nothing.
    t->setPet(petId);
    return t;
}

void ActivityTurtle::awake() {}

void ActivityTurtle::setPet(int petId) {
    if (image_) image_->setSprite(TurtleSprites::portrait(petId));
}

void ActivityTurtle::PlayAnim(const std::string& trigger) {
    // Kept even when there is no figure or the trigger has no move, so lastTrigger tells what was
    // last asked for.
    trigger_ = trigger;
    if (!figure_) return;
    // Old tweens stop before the pose is reset, as the endless Idle1 loop would otherwise go on
    // writing the height during the next move. An unknown trigger thus leaves the figure at rest.
    engine::killTweens(figure_);
    figure_->localPosition = {0, 0, 0};
    figure_->localScale = {1, 1, 1};
    figure_->localRotationZ = 0;
    if (trigger == "Jump") {
        // The fall starts when the rise completes, so the jump takes 0.18 + 0.16 = 0.34 s.
        tween(engine::tweenLocalY(figure_, 60, 0.18f)).setEase(engine::Ease::OutSine).onComplete([this] {
            tween(engine::tweenLocalY(figure_, 0, 0.16f)).setEase(engine::Ease::InSine);
        });
    } else if (trigger == "Rest1") {
        // Slumped: a little lower and flatter.
        tween(engine::tweenScale(figure_, engine::Vec3{1.06f, 0.9f, 1}, 0.3f)).setEase(engine::Ease::OutSine);
        // Nothing leads back from the slump; it holds until the next PlayAnim resets the pose.
        tween(engine::tweenLocalY(figure_, -14, 0.3f));
    } else if (trigger == "Stand") {
        tween(engine::tweenScale(figure_, engine::Vec3{0.96f, 1.06f, 1}, 0.12f)).setEase(engine::Ease::OutSine).onComplete([this] {
            tween(engine::tweenScale(figure_, 1.0f, 0.12f));
        });
    } else if (trigger == "Idle1") {
        tween(engine::tweenLocalY(figure_, 8, 0.8f)).setEase(engine::Ease::InOutSine).setLoops(-1, engine::LoopType::Yoyo);
    }
}

void ActivityTurtle::ShowEyes(const std::string& name) {
    eyes_ = name;
    // A sad turtle looks a shade greyer; a smiling one in its own colours.
    if (image_) image_->color = name == "sad" ? engine::Color(0.78f, 0.82f, 0.9f) : engine::Color::white();
}
