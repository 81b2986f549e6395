/*
 * Sends pooled objects home through the manager, which finds the pool by key, and decides when an
 * effect is done. Play arms the effect; after that a timer, the per-frame check or a disable leads
 * to RecoverSelf, and the pool answers with OnRecovery, which disarms it.
 */
#include "app/studio/Scripts/Components/nObjectPool/PoolableObject.h"

#include "app/studio/Scripts/Components/nObjectPool/ObjectPoolManager.h"
#include "app/studio/Scripts/Singletons/CoroutineManager.h"

void PoolableObject::RecoverSelf() {
    if (nObjectPool* pool = ObjectPoolManager::GetObjectPool(this)) pool->Recovery(this);
}

void PoolableObject::RecoverSelf(float delay) {
    if (nObjectPool* pool = ObjectPoolManager::GetObjectPool(this)) pool->Recovery(this, delay);
}

void PoolableObject::OnRecovery() { node()->setActive(false); }
void PoolableObject::OnReUse() { node()->setActive(true); }

void PoolableVfx::Play() {
    if (OnVfxStart) OnVfxStart();
    PlayVfx();
    isDetecting_ = true;
    isUsedInThisFrame_ = true;
    if (delayRecoverTime > 0) after(delayRecoverTime, [this] { InvokeRecoverSelf(); });
}

void PoolableVfx::InvokeRecoverSelf() {
    StopVfx();
    RecoverSelf();
}

void PoolableVfx::check() {
    if (delayRecoverTime > 0 || !isDetecting_) return;
    if ((isUsedInThisFrame_ && isReusableWhenPlaying) || !IsVfxPlaying()) RecoverSelf();
}

void PoolableVfx::onDisable() {
    if (!isDetecting_) return;
    // One frame later, on the shared host: this object may not run routines while disabled.
    CoroutineManager* host = CoroutineManager::Instance();
    if (!host) return;  // the app is quitting: nothing to return to
    engine::Handle<PoolableVfx> self(this);
    // The handle goes in as an argument because a coroutine keeps its parameters, while captures
    // would die with this temporary lambda. It also covers the object being destroyed during the
    // wait.
    host->startRoutine([](engine::Handle<PoolableVfx> me) -> engine::Routine {
        co_await engine::NextFrame{};
        if (PoolableVfx* v = me.get()) v->RecoverSelf();
    }(self));
}

void PoolableVfx::OnRecovery() {
    StopVfx();
    // Cleared so that a copy disabled while idle does not ask to be returned again.
    isDetecting_ = false;
    if (OnVfxLeave) OnVfxLeave();
}

void PoolableVfx::OnReUse() { isUsedInThisFrame_ = false; }
