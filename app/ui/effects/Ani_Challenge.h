#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class RectTransform;
}

// The hand-and-card illustrations of the three challenge types. Each runs a
// cycle of two steps per target (world angles in degrees, ease InOutSine);
// the cycle starts again when its last step ends. Enabling starts a cycle,
// disabling stops every target's tweens.
class Ani_ChallengeBase : public engine::Component {
public:
    void onEnable() override;
    void onDisable() override;

protected:
    virtual void stopHands() = 0;
    virtual void stopAll() { stopHands(); }
    virtual void cycle() = 0;
    // A turn to `a1` in `t1`, then to `a2` in `t2`; the second may start the next cycle.
    void swing(engine::Node* target, float a1, float t1, float a2, float t2, bool restartsCycle);
};

// One hand taps: the left hand goes to -30 in 0.5 s, then -33 in 0.6 s.
class Ani_ChallengeA : public Ani_ChallengeBase {
public:
    engine::Node* Hand_R = nullptr;
    engine::Node* Hand_L = nullptr;
    std::string typeName() const override { return "Ani_ChallengeA"; }

protected:
    void stopHands() override;
    void cycle() override;
};

// Both hands hold a card that moves with them.
class Ani_ChallengeB : public Ani_ChallengeBase {
public:
    engine::Node* Hand_R = nullptr;
    engine::Node* Hand_L = nullptr;
    engine::ui::RectTransform* RectTrans_Card = nullptr;
    std::string typeName() const override { return "Ani_ChallengeB"; }

protected:
    void stopHands() override;
    void stopAll() override;
    void cycle() override;
};

// A hand flips a card.
class Ani_ChallengeC : public Ani_ChallengeBase {
public:
    engine::Node* Trans_Hand = nullptr;
    engine::Node* Trans_Card = nullptr;
    std::string typeName() const override { return "Ani_ChallengeC"; }

protected:
    void stopHands() override;
    void cycle() override;
};
