#include "app/ui/effects/Ani_Sprite.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"

void Ani_Sprite::show(int k) {
    if (k < 0 || k >= count()) return;
    const std::string& s = sprites[static_cast<size_t>(k)];
    if (image) {
        image->setEnabled(true);
        image->setSprite(s);
        image->setNativeSize();
    }
    if (sr) {
        sr->setEnabled(true);
        sr->setSprite(s);
    }
}

void Ani_Sprite::wait(float seconds, void (Ani_Sprite::*then)()) {
    tween(engine::tweenLocalRotationZ(node(), 0, seconds)).onComplete([this, then] { (this->*then)(); });
}

void Ani_Sprite::onEnable() {
    engine::killTweens(node());
    which = 0;
    if (count() == 0) return;
    show(0);
    wait(time_startdelay, &Ani_Sprite::advance);
}

void Ani_Sprite::advance() {
    const int n = count();
    ++which;
    if (which >= n) {  // only when told to step past the end
        which = n - 1;
        return;
    }
    if (!sprites[static_cast<size_t>(which)].empty()) {
        show(which);
    } else if (image) {
        image->setEnabled(false);
        image->sprite.clear();
    }
    if (which < n - 1) {
        const bool putAway = which == n - 2 && !isRepeat && sr;
        wait(time_update, putAway ? &Ani_Sprite::advanceAndPutAway : &Ani_Sprite::advance);
    } else if (isRepeat) {
        wait(time_update, &Ani_Sprite::restart);
    }
}

void Ani_Sprite::restart() {
    which = -1;
    advance();
}

void Ani_Sprite::advanceAndPutAway() {
    advance();
    node()->setActive(false);
}

void Ani_Sprite::onDestroy() {
    if (node()) engine::killTweens(node());
}
