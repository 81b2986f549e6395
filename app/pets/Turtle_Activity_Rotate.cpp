/*
 * Runs a game in which taps wind up a spinning turtle picture. Taps go to rules, and update
 * advances rules in fixed steps; each step prints the current speed and adds to angle, which is
 * drawn by squeezing the picture's width. The tap button gives way to the close button when
 * rules.step() returns true. onEnable resets rules, clock and angle together, so each opening
 * starts from rest.
 */
#include "app/pets/Turtle_Activity_Rotate.h"

#include <cmath>

#include "app/pets/TurtlePictures.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
namespace ui = engine::ui;

Turtle_Activity_Rotate* Turtle_Activity_Rotate::build(engine::Node* parent, int petId) {
    TapGamePanel p = TapGamePanel::build(parent, "Turtle_Activity_Rotate", "Pets/Game_Spin", "Pets/Game_Tap");
    auto* spin = p.root->addComponent<Turtle_Activity_Rotate>();
    spin->panel = p;
    ui::Image* t = ui::UiFactory::image(p.card, "Turtle", Color::white(), {360, 360});
    t->setSprite(TurtlePictures::portrait(petId));
    t->raycastTarget = false;
    t->rectTransform()->anchoredPosition = {0, 80};
    spin->turtle = t->node();
    spin->text_speed = TapGamePanel::text(p.card, "SpeedText", 56, {0, -170}, {600, 90});
    spin->text_speed->bold = true;
    engine::Handle<Turtle_Activity_Rotate> self(spin);
    p.tap->onClick.add([self] {
        if (self) self->Tap();
    });
    auto close = [self] {
        if (!self) return;
        // The node is switched off in the completion callback so that the shrink is seen first.
        self->tween(engine::tweenScale(self->turtle, 0, 0.1f)).onComplete([self] {
            if (self) self->node()->setActive(false);
        });
    };
    p.close->onClick.add(close);
    p.blackBG->onClick.add(close);
    return spin;
}

void Turtle_Activity_Rotate::onEnable() {
    turtle->setActive(false);
    turtle->localScale = {0, 0, 0};
    turtle->setActive(true);
    tween(engine::tweenScale(turtle, 1, 0.2f).setDelay(0.3f));
    rules.reset();
    clock_.reset();
    angle = 0;
    panel.close->node()->setActive(false);
    panel.tap->node()->setActive(true);
    // Step rewrites this text, so setting it here keeps the last round's speed off the screen
    // until the first step runs.
    text_speed->setText(engine::Localization::formatText("{0}", {"0.00"}));
}

void Turtle_Activity_Rotate::update() {
    const double dt = engine::Engine::current().time().deltaTime;
    for (int n = clock_.advance(dt); n > 0; --n) Step();
}

void Turtle_Activity_Rotate::Step() {
    if (rules.step()) {
        panel.close->node()->setActive(true);
        panel.tap->node()->setActive(false);
    }
    char shown[16];
    // Two decimals, so 3.456 shows as 3.46; snprintf cuts the text to what the buffer holds,
    // terminator included.
    std::snprintf(shown, sizeof shown, "%.2f", double(rules.speed_2));
    text_speed->setText(shown);
    // A turn about the vertical axis, drawn flat: the picture narrows and
    // widens (and mirrors) as it turns, its scale kept by the grow tween.
    angle = std::fmod(angle + rules.turn(float(FixedStep::kSeconds)), 360.0f);
    // The size is read from y because x is overwritten below with the squeezed width. The clamp
    // keeps a negative scale from flipping the turn.
    const float s = std::max(turtle->localScale.y, 0.0f);
    // At full size, 60 degrees gives a width of 0.5, 90 about 0 (edge on), and 180 gives -1, the
    // mirrored picture.
    turtle->localScale.x = s * std::cos(angle * 3.14159265f / 180);
}

void Turtle_Activity_Rotate::Tap() { rules.tap(); }
