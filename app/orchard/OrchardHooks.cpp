/*
 * Keeps the installed hooks in one function-local static, made at first use, and swaps null for
 * fresh defaults, so get() has an object to return at any time.
 */
#include "app/orchard/OrchardHooks.h"

#include "app/orchard/OrchardCamera.h"
#include "app/sound/SoundManager.h"

namespace {
std::shared_ptr<OrchardHooks>& slot() {
    static std::shared_ptr<OrchardHooks> current = std::make_shared<OrchardHooks>();
    return current;
}
}  // namespace

OrchardHooks& OrchardHooks::get() { return *slot(); }

void OrchardHooks::install(std::shared_ptr<OrchardHooks> hooks) {
    // The previous hooks may be destroyed here, so don't keep a reference from get() across an
    // install.
    slot() = hooks ? std::move(hooks) : std::make_shared<OrchardHooks>();
}

void OrchardHooks::setTouchCamera(bool on) {
    if (!OrchardCamera::me) return;
    OrchardCamera::me->panEnabled = on;
    if (!on) OrchardCamera::me->release();
}

void OrchardHooks::playEffect(const std::string& key, float volume, float pitch) {
    if (SoundManager* sound = SoundManager::me.get()) sound->PlaySoundEffect(key, volume, pitch);
}
