#pragma once
#include "app/ui/effects/AniStepList.h"
#include "engine/core/Node.h"

// A scale pulse: the target's scale steps to (s, s, 1) for each entry s.
class Ani_scale : public AniStepList {
public:
    engine::Node* trans = nullptr;
    std::vector<float> scale;

    std::string typeName() const override { return "Ani_scale"; }

protected:
    const void* target() const override { return trans; }
    size_t valueCount() const override { return scale.size(); }
    engine::Tween makeStep(size_t i, float seconds) override;
    engine::Tween makeWait() override;
    virtual engine::Vec3 stepScale(float s) const { return {s, s, 1}; }
};

// Stretches along x only, (s, 1, 1); always loops.
class Ani_scaleX : public Ani_scale {
public:
    std::string typeName() const override { return "Ani_scaleX"; }

protected:
    bool loops() const override { return true; }
    engine::Vec3 stepScale(float s) const override { return {s, 1, 1}; }
};

// Stretches along y only, (1, s, 1); always loops.
class Ani_scaleY : public Ani_scale {
public:
    std::string typeName() const override { return "Ani_scaleY"; }

protected:
    bool loops() const override { return true; }
    engine::Vec3 stepScale(float s) const override { return {1, s, 1}; }
};
