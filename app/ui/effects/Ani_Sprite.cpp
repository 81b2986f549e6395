/*
 * Steps through the sprites with a chain of waits: each wait ends in advance(), which shows the
 * next entry and queues another wait until the list is done. The waits are rotation tweens on the
 * node, so killing its tweens stops the flip-book.
 */
#include "app/ui/effects/Ani_Sprite.h"

#include "engine/core/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"

void Ani_Sprite::show(int k) {
    if (k < 0 || k >= count()) return;
    const std::string& s = sprites[static_cast<size_t>(k)];
    if (image) {
        image->setEnabled(true);
        image->sprite = s;  // kept in place: no new string each frame
        image->setNativeSize();
    }
    if (sr) {
        sr->setEnabled(true);
        sr->sprite = s;
    }
}

void Ani_Sprite::wait(float seconds, Then then) {
    tween(engine::tweenLocalRotationZ(node(), 0, seconds)).onComplete([this, then] {
        // advance() increments first, so -1 leads to entry 0.
        if (then == Then::Restart) which = -1;
        advance();
        if (then == Then::AdvanceAndPutAway) node()->setActive(false);
    });
}

void Ani_Sprite::onEnable() {
    engine::killTweens(node());
    which = 0;
    if (count() == 0) return;
    show(0);
    wait(time_startdelay, Then::Advance);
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
        // Decided one entry early, because no wait follows the last: with four sprites, index 2
        // queues the step that shows index 3 and deactivates the node.
        const bool putAway = which == n - 2 && !isRepeat && sr;
        wait(time_update, putAway ? Then::AdvanceAndPutAway : Then::Advance);
    } else if (isRepeat) {
        wait(time_update, Then::Restart);
    }
}

void Ani_Sprite::onDestroy() {
    // The completions capture this, so a wait must not outlive the component.
    if (node()) engine::killTweens(node());
}
