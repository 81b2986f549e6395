#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

// Caches the object's transform (the node) on first read.
class TransformCacheBase : public engine::Component {
public:
    engine::Node* transformCache() {
        if (!_transformCache) _transformCache = node();
        return _transformCache;
    }

private:
    engine::Node* _transformCache = nullptr;
};

// The base of every pooled component: knows its pool by key and goes back to it.
class PoolableObject : public TransformCacheBase {
public:
    int poolKey() const { return poolKey_; }
    void SetPoolKey(int key) { poolKey_ = key; }

    virtual void RecoverSelf();
    virtual void RecoverSelf(float delay);
    // Idle copies are inactive; a reused one is active again.
    virtual void OnRecovery();
    virtual void OnReUse();

private:
    int poolKey_ = 0;
};

// A pooled effect: stays active while idle (it is stopped instead), and goes
// back to its pool by itself when it has played, after a set time, or one
// frame after it is disabled.
class PoolableVfx : public PoolableObject {
public:
    bool isReusableWhenPlaying = true;
    float delayRecoverTime = 0;
    std::function<void()> OnVfxStart;
    std::function<void()> OnVfxLeave;

    bool isForceRecoverByTime() const { return delayRecoverTime > 0; }
    bool isDetecting() const { return isDetecting_; }
    bool isUsedInThisFrame() const { return isUsedInThisFrame_; }
    float GetDelayRecoverTime() const { return delayRecoverTime; }

    virtual void Play();
    virtual bool IsVfxPlaying() = 0;
    void OnRecovery() override;
    void OnReUse() override;

protected:
    virtual void StopVfx() = 0;
    virtual void PlayVfx() = 0;
    // Every frame while active.
    virtual void check();
    void update() override { check(); }
    void onDisable() override;

private:
    void InvokeRecoverSelf();
    bool isDetecting_ = false;
    bool isUsedInThisFrame_ = false;
};
