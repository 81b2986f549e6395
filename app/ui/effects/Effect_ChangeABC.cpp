/*
 * Steps a label through a list of letters on an endless one-second timer. The index starts at -1
 * so that the first step lands on 0; destruction kills the timer, whose callback uses this object.
 */
#include "app/ui/effects/Effect_ChangeABC.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/Label.h"

Effect_ChangeABC::Effect_ChangeABC() {
    for (char c = 'A'; c <= 'Z'; ++c) allchars.emplace_back(1, c);
}

void Effect_ChangeABC::start() {
    index_ = -1;
    tweener_ = tween(engine::TweenManager::get().timer(1).setLoops(-1).onStepComplete([this] {
        if (allchars.empty()) return;
        index_ = (index_ + 1) % int(allchars.size());
        if (Text3D) Text3D->text = allchars[size_t(index_)];
    }));
}

void Effect_ChangeABC::onDestroy() { tweener_.kill(); }
