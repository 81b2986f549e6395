/*
 * Rocks two boats with paired tweens, each finished swing starting the next with the side flipped.
 */
#include "app/ui/effects/lightHouseBoat.h"

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/tween/NodeTweens.h"

void lightHouseBoat::start() { rock(1); }

void lightHouseBoat::rock(int side) {
    const float lean = engine::Random::range(1.0f, 3.0f);
    const float seconds = engine::Random::range(2.0f, 4.0f);
    if (b2) engine::tweenRotationZ(b2, lean * float(side), seconds);
    // Both tweens share one length, so `b1` alone carries the chain; without it `b2` makes a
    // single swing.
    if (b1) tween(engine::tweenRotationZ(b1, -lean * float(side), seconds)).onComplete([this, side] { rock(-side); });
}

void lightHouseBoat::onDestroy() {
    engine::killTweens(b1);
    engine::killTweens(b2);
}
