/*
 * Builds the race panel and runs the game in fixed steps. A tap is only passed to rules; update
 * turns frame time into whole steps, and each step asks rules for the turtle's position and slides
 * the picture there. The close button stays hidden until rules.step() returns true, while blackBG
 * can close the game before that. Closing switches the node off, and onEnable prepares the next
 * round.
 */
#include "app/pets/Turtle_Activity_Race.h"

#include "app/pets/TurtlePictures.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"

using engine::Color;
namespace ui = engine::ui;

Turtle_Activity_Race* Turtle_Activity_Race::build(engine::Node* parent, int petId) {
    TapGamePanel p = TapGamePanel::build(parent, "Turtle_Activity_Race", "Pets/Game_Race", "Pets/Game_Tap");
    auto* race = p.root->addComponent<Turtle_Activity_Race>();
    race->panel = p;
    ui::Image* track = ui::UiFactory::image(p.card, "Track", Color::white(), {640, 120});
    track->setSprite("turtles/minigames/race_track");
    track->raycastTarget = false;
    track->rectTransform()->anchoredPosition = {0, 60};
    race->turtleRectTrans = ui::UiFactory::node(track->node(), "TurtlePlace");
    ui::Image* t = ui::UiFactory::image(race->turtleRectTrans, "Turtle", Color::white(), {110, 110});
    t->setSprite(TurtlePictures::portrait(petId));
    t->raycastTarget = false;
    t->rectTransform()->anchoredPosition = {0, 70};
    race->turtle = t->node();
    // The button callbacks keep this handle and test it before use, rather than holding the raw
    // pointer.
    engine::Handle<Turtle_Activity_Race> self(race);
    p.tap->onClick.add([self] {
        if (self) self->Tap();
    });
    auto close = [self] {
        if (!self) return;
        self->turtle->setActive(false);
        self->turtle->localScale = {0, 0, 0};
        self->node()->setActive(false);
    };
    p.close->onClick.add(close);
    p.blackBG->onClick.add(close);
    return race;
}

void Turtle_Activity_Race::onEnable() {
    turtle->localScale = {0, 0, 0};
    turtle->setActive(true);
    tween(engine::tweenScale(turtle, 1, 0.2f).setDelay(0.3f));
    rules.reset();
    clock_.reset();
    panel.close->node()->setActive(false);
    panel.tap->node()->setActive(true);
}

void Turtle_Activity_Race::start() { ui::RectTransform::of(turtleRectTrans)->anchoredPosition.x = 0; }

void Turtle_Activity_Race::update() {
    // advance gives the number of fixed steps due for this frame, which may be none or several, so
    // the race does not depend on the frame rate.
    for (int n = clock_.advance(engine::Engine::current().time().deltaTime); n > 0; --n) Step();
}

void Turtle_Activity_Race::Step() {
    // A true result ends the round by swapping the tap button for the close button; onEnable swaps
    // them back.
    if (rules.step()) {
        panel.close->node()->setActive(true);
        panel.tap->node()->setActive(false);
    }
    // The slide from the previous step may still be running, so it is killed first; otherwise two
    // tweens would write the same x.
    move_.kill();
    move_ = tween(ui::tweenAnchoredX(ui::RectTransform::of(turtle), rules.turtleX(), 0.3f));
}

void Turtle_Activity_Race::Tap() { rules.tap(); }
