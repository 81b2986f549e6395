#pragma once
#include <functional>
#include <string>

#include "app/studio/Scripts/Components/nObjectPool/PoolableObject.h"
#include "app/studio/Scripts/Utilitys/Ease/EaseStyle.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

// A pooled object that bursts away from where it is, then homes in on a
// point and goes back to its pool. Runs on the shared routine host.
class TraceBehaviour : public PoolableObject {
public:
    engine::Vec2 explodeForceRandomRange{-200, 200};
    float acc = 1;
    float destroyRange = 0.05f;
    float scatterDuration = 1;
    float shrinkDuration = 1;

    void StartTrace(engine::Vec3 targetPos, std::function<void(TraceBehaviour*, engine::Vec3)> onEnd = {});

private:
    engine::Routine trace(engine::Vec3 targetPos, std::function<void(TraceBehaviour*, engine::Vec3)> onEnd);
};

// A pooled currency icon that pops out to a random nearby point and glides
// to a target. The caller returns it to its pool.
class UI_CurrencyTrace : public PoolableObject {
public:
    enum class ExplodeShape { InsideCircle = 0, InsideSphere = 1, OnSpherePlane = 2 };

    engine::Handle<engine::ui::Image> currencyImage;
    float explodeDistance = 2.5f;
    float explodeTime = 0.5f;
    EaseStyle explodeEase = EaseStyle::CubicEaseOut;
    ExplodeShape explodeShape = ExplodeShape::InsideSphere;
    float suckTime = 0.5f;
    EaseStyle suckEase = EaseStyle::SineEaseInOut;

    void SetCurrencyImage(const std::string& sprite);
    void StartTrace(engine::Vec3 targetPos, std::function<void()> onEnd = {});
    // The pop-out offset of a shape, before scaling by the distance (z = 0).
    static engine::Vec3 popOffset(ExplodeShape shape);

private:
    engine::Routine trace(engine::Vec3 targetPos, std::function<void()> onEnd);
};

// Shakes an object's position with smooth noise that fades out, and puts
// it back where it would be without the shake.
class PerlinShaker : public engine::Component {
public:
    static PerlinShaker* Instance();

    static engine::RoutineHandle ShakePosition(engine::Node* target, engine::Vec3 magnetude, float duration, float motion,
                                               bool isSexy = false, bool isIgnoreTimeScale = false,
                                               EaseStyle easeStyle = EaseStyle::QuadEaseOut, float timeAttenuate = 1,
                                               float horPowerAttenuate = 1, float verPowerAttenuate = 1);
    engine::RoutineHandle ShakePositionInstance(engine::Node* target, engine::Vec3 magnetude, float duration, float motion,
                                                bool isSexy = false, bool isIgnoreTimeScale = false,
                                                EaseStyle easeStyle = EaseStyle::QuadEaseOut, float timeAttenuate = 1,
                                                float horPowerAttenuate = 1, float verPowerAttenuate = 1);
    // Perlin noise at a point, in [0, 1].
    static float noise(float x, float y);

private:
    static engine::Handle<PerlinShaker> instance_;
};
