// The idle-motion components on a manual clock: drifts, spins, sways, the
// flip-books, the burst, the rocking boats, the illustrations' cycles, and
// that disabling (or destroying) stops each one's tweens without their
// completions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/orchard/OrchardService.h"
#include "app/ui/effects/Ani_Challenge.h"
#include "app/ui/effects/Ani_Explode.h"
#include "app/ui/effects/Ani_Sprite.h"
#include "app/ui/effects/Ani_moveLoop.h"
#include "app/ui/effects/Ani_rotate.h"
#include "app/ui/effects/BackSceneCameraScript.h"
#include "app/ui/effects/PausableMotion.h"
#include "app/ui/effects/SmallMotions.h"
#include "app/ui/effects/SpriteLoopAnimation.h"
#include "app/ui/effects/lightHouseBoat.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

using engine::Node;

namespace {

// The clock's step in seconds. Motions are seen only at whole steps, so the tables below compare
// with a tolerance instead of exactly.
constexpr double kDt = 0.01;

class MotionTest : public testing_support::EngineTest {
protected:
    // Takes a moment on the engine's clock, not a duration. A test that plays several cases one
    // after another must add the time its case began.
    void until(double t) {
        runUntil(t, kDt);
    }
    double now() const { return engine->time().time; }
    // An inactive node, so the component is set up before it first runs.
    Node* idle(const char* name, Node* parent = nullptr) {
        Node* n = Node::create(name, parent);
        n->setActive(false);
        return n;
    }
    // Asks by address alone and never looks into the target, so it may also be asked about a node
    // that has already been destroyed.
    bool tweening(const void* target) const { return engine::TweenManager::get().isTweening(target); }
};

// ---- drifts ----

struct DriftCase {
    // One drift's settings and the places it must pass. The travel is given to both axes, so a
    // drift that picked the wrong axis would show up as movement on it.
    const char* name;
    bool x, y, backAndForth, repeat;
    float travel;
    // (time, expected position on the moving axis)
    std::vector<std::pair<double, float>> at;
    bool onCanvas = false;  // an interface object: its anchored position moves
};

// The times follow from the delay and the legs. Back and forth on x with a travel of 10 sits at 10
// while it waits, is put on 0 as the wait ends at 0.2 s and runs to -10 by 0.7 s, so it is at -5
// halfway, at 0.45 s. From then on it swings between -10 and 10 and crosses 0 at 0.95 s and every
// half second after. One way on y runs 0 to 30 and starts over from 0 without a second delay,
// hence 15 at both 0.45 s and 0.95 s.
TEST_F(MotionTest, DriftsSwingOrRunOneWayAfterTheirDelay) {
    // Legs of 0.5 s after a start delay of 0.2 s.
    const DriftCase cases[] = {
        {"back and forth on x", true, false, true, true, 10,
         {{0.0, 10}, {0.15, 10}, {0.45, -5}, {0.95, 0}, {1.45, 0}, {1.95, 0}}},
        {"one way on y", false, true, false, true, 30, {{0.1, 0}, {0.45, 15}, {0.95, 15}}},
        {"x wins over y", true, true, false, false, 20, {{0.45, 10}, {2.0, 20}}},
        {"back and forth on an interface object", true, false, true, true, 10, {{0.0, 10}, {0.45, -5}, {0.95, 0}}, true},
        // The wait zeroes x only: on y the first leg sets out from +8.
        {"once without repeat", false, true, true, false, 8, {{0.1, 8}, {0.45, 0}, {0.95, 0}, {3.0, 8}}},
    };
    Node* canvas = engine::ui::UiFactory::canvas("Canvas", 0)->node();
    for (const DriftCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = c.onCanvas ? engine::ui::UiFactory::node(canvas, "drift") : Node::create("drift");
        n->setActive(false);
        // A place no row expects, so a drift that leaves its object where it was fails. One way on
        // y wants 0 at 0.1 s within 3.6, which the 4 set here misses.
        n->localPosition = {3, 4, 0};
        auto* d = n->addComponent<Ani_moveLoop>();
        d->isMoveX = c.x;
        d->isMoveY = c.y;
        d->theX = d->theY = c.travel;
        d->time = 0.5f;
        d->startdelay_time = 0.2f;
        d->isBackAndForth = c.backAndForth;
        d->isRepeat = c.repeat;
        // The cases share one clock that keeps running, so each counts its samples from its own
        // activation.
        const double t0 = now();
        n->setActive(true);
        for (const auto& [t, want] : c.at) {
            until(t0 + t);
            const engine::Vec2 place = c.onCanvas ? engine::ui::RectTransform::of(n)->anchoredPosition
                                                  : engine::Vec2{n->localPosition.x, n->localPosition.y};
            const float got = c.x ? place.x : place.y;
            // The tolerance grows with the travel, 1.2 for a travel of 10, because a step late
            // means a larger error on a longer leg.
            EXPECT_NEAR(got, want, c.travel * 0.12f) << "at " << t;
        }
        // The wait put x on 0 whatever the axis.
        if (!c.x) EXPECT_EQ(n->localPosition.x, 0);
        // By the last sample a drift that runs once has finished, at 0.7 s one way or after its
        // return leg, and must hold no tween. A repeating one must still hold its own.
        EXPECT_EQ(tweening(n), c.repeat);
        Node::destroyImmediate(n);
    }
}

TEST_F(MotionTest, ADriftWithARandomDelayOrNoAxis) {
    // A fixed seed gives the same twenty delays on every run, so a failure can be repeated.
    engine::Random::seed(7);
    for (int i = 0; i < 20; ++i) {
        Node* n = idle("drift");
        auto* d = n->addComponent<Ani_moveLoop>();
        d->isMoveX = true;
        d->theX = 5;
        d->isRandomDelay = true;
        d->randomRange = {0.5f, 1.5f};
        n->setActive(true);
        // The drawn delay is written over startdelay_time during activation, so it can be read
        // back before a single frame has run.
        EXPECT_GE(d->startdelay_time, 0.5f);
        EXPECT_LE(d->startdelay_time, 1.5f);
        Node::destroyImmediate(n);
    }
    Node* still = idle("still");
    still->localPosition = {7, 8, 0};
    // A travel without an axis must do nothing at all: not even the wait that would put x on 0 may
    // start, so the object keeps its 7 and 8.
    still->addComponent<Ani_moveLoop>()->theX = 50;
    still->setActive(true);
    until(2);
    EXPECT_EQ(still->localPosition.x, 7);
    EXPECT_EQ(still->localPosition.y, 8);
    EXPECT_FALSE(tweening(still));
}

// ---- spins and sways ----

TEST_F(MotionTest, SpinsAndSwaysFollowTheirTimes) {
    Node* wheel = idle("wheel");
    auto* rotate = wheel->addComponent<Ani_rotate>();
    rotate->trans = wheel;
    rotate->time = 2;
    Node* spinner = idle("spinner");
    spinner->addComponent<loadingRotate>();
    Node* smoke = idle("smoke");
    auto* sway = smoke->addComponent<Ani_CountrySmoke>();
    sway->trans = smoke;
    sway->time = 1;
    Node* balloon = idle("balloon");
    // A width other than 1 shows that the turn scales the balloon's own size: its x follows 2
    // times the cosine of the angle while y stays 2.
    balloon->localScale = {2, 2, 1};
    auto* turn = balloon->addComponent<Balloon_Rotate>();
    turn->trans = balloon;
    turn->time = 4;
    for (Node* n : {wheel, spinner, smoke, balloon}) n->setActive(true);

    // The wheel turns -360 degrees in 2 s, so -180 a second, and its angle keeps counting past a
    // full turn instead of wrapping: -725 after two. The smoke swings from 0 to -12 in its first
    // second, then between -12 and -3, a second each way, and does not come back to 0. The balloon
    // takes 4 s a turn, 90 degrees a second, so at 1.51 s it stands at about 136 degrees and its
    // width is 2 * -0.72 = -1.43.
    const struct {
        double at;
        float wheel, smoke, balloonWidth;
    } table[] = {
        {0.05, -9, 0, 2},
        {0.61, -110, -9.1f, 1.15f},   // InOutCubic, three quarters of the way
        {1.01, -182, -12, 0},         // a quarter of the balloon's turn: edge on
        {1.51, -272, -7.5f, -1.43f},
        {2.02, -364, -3, -2},         // half a turn: seen from behind, mirrored
        {3.02, -544, -12, 0},
        {4.03, -725, -3, 2},          // round again
    };
    for (const auto& row : table) {
        until(row.at);
        SCOPED_TRACE(row.at);
        EXPECT_NEAR(wheel->localRotationZ, row.wheel, 4);
        EXPECT_NEAR(smoke->localRotationZ, row.smoke, 0.6f);
        EXPECT_NEAR(balloon->localScale.x, row.balloonWidth, 0.08f);
    }
    EXPECT_EQ(balloon->localScale.y, 2);

    // The busy spinner: a tenth of a second's pause before each one-second turn.
    spinner->setActive(false);
    // It has been turning since the table above began, so its angle is put back by hand before the
    // timed start.
    spinner->localRotationZ = 0;
    const double t0 = now();
    spinner->setActive(true);
    // One round takes 1.1 s, the pause and the turn. The first turn runs from 0.1 to 1.1 s and is
    // half done at 0.6 s; 1.15 s and 2.25 s fall in the pauses that follow, where the angle must
    // rest on a full turn.
    const struct {
        double at;
        float angle;
    } turns[] = {{0.05, 0}, {0.6, -180}, {1.15, -360}, {1.7, -540}, {2.25, -720}};
    for (const auto& row : turns) {
        until(t0 + row.at);
        EXPECT_NEAR(spinner->localRotationZ, row.angle, 8) << row.at;
    }
}

TEST_F(MotionTest, SmokeAndBalloonPauseAndResumeWhereTheyWere) {
    Node* smoke = idle("smoke");
    auto* sway = smoke->addComponent<Ani_CountrySmoke>();
    sway->trans = smoke;
    sway->time = 1;
    Node* balloon = idle("balloon");
    auto* turn = balloon->addComponent<Balloon_Rotate>();
    turn->trans = balloon;
    turn->time = 4;
    smoke->setActive(true);
    balloon->setActive(true);
    until(0.5);
    sway->Pause();
    turn->Pause();
    const float angle = smoke->localRotationZ, width = balloon->localScale.x;
    until(5);
    // Compared exactly, since a paused motion may not move by even one step in the 4.5 s it stands
    // still.
    EXPECT_EQ(smoke->localRotationZ, angle);
    EXPECT_EQ(balloon->localScale.x, width);
    sway->Resume();
    turn->Resume();
    until(5.51);
    // Half of the first swing was done at the pause, so the other half second, counted from the
    // resume at 5 s, brings it to -12.
    EXPECT_NEAR(smoke->localRotationZ, -12, 0.3f);  // the first swing ends a second after it began
    EXPECT_LT(balloon->localScale.x, width);
}

// ---- flip-books ----

struct FlipCase {
    // One flip-book run: which of the two displays it drives, whether it starts over, and what
    // must show at each time. Only the display in use is checked, so the other column stays empty.
    const char* name;
    bool useImage, useSprite, repeat;
    // (time, image shown, image's sprite, scene sprite's sprite, object active)
    struct Row {
        double at;
        bool imageOn;
        const char* image;
        const char* sprite;
        bool active;
    };
    std::vector<Row> rows;
};

TEST_F(MotionTest, FlipBooksStepOverEmptySlotsAndEndAsTold) {
    // Frames a, (empty), c, d: 0.3 s start delay, 0.2 s a frame.
    const FlipCase cases[] = {
        {"image, repeating", true, false, true,
         {{0.1, true, "a", "", true},
          {0.36, false, "", "", true},  // the empty slot hides the image
          {0.56, true, "c", "", true},
          {0.76, true, "d", "", true},
          {0.97, true, "a", "", true},  // round again
          {1.17, false, "", "", true}}},
        {"scene sprite, once: put away when the last shows", false, true, false,
         {{0.36, false, "", "a", true},  // the empty slot keeps the picture before
          {0.56, false, "", "c", true},
          {0.77, false, "", "d", false},
          {2.0, false, "", "d", false}}},
        {"image, once: stays on the last", true, false, false,
         {{0.77, true, "d", "", true}, {2.0, true, "d", "", true}}},
    };
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = idle("book");
        // A tilt for the waits to undo; starting from 0, the rotation check after the rows would
        // hold whatever they did.
        n->localRotationZ = 40;
        // The displays sit on children of their own, so hiding the image can be told apart from
        // putting the whole book away.
        Node* pic = Node::create("pic", n);
        Node* spr = Node::create("spr", n);
        auto* image = pic->addComponent<engine::ui::Image>();
        auto* sprite = spr->addComponent<engine::ui::Image>();
        auto* book = n->addComponent<Ani_Sprite>();
        if (c.useImage) book->image = image;
        if (c.useSprite) book->sr = sprite;
        book->sprites = {"a", "", "c", "d"};
        book->time_startdelay = 0.3f;
        book->time_update = 0.2f;
        book->isRepeat = c.repeat;
        const double t0 = now();
        n->setActive(true);
        for (const auto& r : c.rows) {
            until(t0 + r.at);
            SCOPED_TRACE(r.at);
            if (c.useImage) {
                EXPECT_EQ(image->enabled(), r.imageOn);
                EXPECT_EQ(image->sprite, r.image);
            }
            if (c.useSprite) EXPECT_EQ(sprite->sprite, r.sprite);
            EXPECT_EQ(n->activeSelf(), r.active);
        }
        // Each wait also turned the object back to no rotation.
        EXPECT_NEAR(n->localRotationZ, 0, 1e-3f);
        Node::destroyImmediate(n);
    }
}

TEST_F(MotionTest, ALoopingFlipBookMovesAtMostOnePictureAFrame) {
    Node* n = idle("loop");
    auto* image = n->addComponent<engine::ui::Image>();
    auto* loop = n->addComponent<SpriteLoopAnimation>();
    loop->frames = {"f0", "f1", "f2"};
    // Ten pictures a second is 0.1 s each, which is three frames of 1/30 s.
    loop->frameRate = 10;
    n->setActive(true);
    int changes = 0;
    std::string last = image->sprite;
    for (int i = 0; i < 30; ++i) {  // a second at 30 frames a second
        frame(1.0 / 30);
        if (image->sprite != last) {
            ++changes;
            last = image->sprite;
            // Counting from 0, the third frame is i = 2, the next change comes at i = 5, and so
            // on.
            EXPECT_EQ(i % 3, 2) << "a new picture every third frame";
        }
    }
    // The tenth change is due right at the end of the second, where rounding of the summed frame
    // times may decide whether it still counts.
    EXPECT_GE(changes, 9);
    EXPECT_LE(changes, 10);
    const int before = loop->currentFrame;
    frame(0.35);  // one long frame: one picture, not three
    EXPECT_EQ(loop->currentFrame, (before + 1) % 3);
    // Of the 0.35 s about 0.25 s is left after one picture's 0.1 s, so even a frame that takes no
    // time has another picture due.
    frame(0.0);  // what the long frame left over shows on the next frames, one at a time
    EXPECT_EQ(loop->currentFrame, (before + 2) % 3);
    // An empty list does nothing.
    loop->frames.clear();
    frames(10);
    EXPECT_EQ(loop->currentFrame, (before + 2) % 3);
}

// ---- the burst ----

TEST_F(MotionTest, ABurstFliesOutFadesAndFreesItsPieces) {
    Node* canvas = engine::ui::UiFactory::canvas("Canvas", 0)->node();
    Node* n = engine::ui::UiFactory::node(canvas, "Burst");
    n->setActive(false);
    Node* piecesNode = engine::ui::UiFactory::node(n, "Pieces");
    auto* pieces = piecesNode->addComponent<engine::fx::ParticleEmitter>();
    auto* burst = n->addComponent<Ani_Explode>();
    burst->Particles = pieces;
    burst->time_delay = 0.2f;
    burst->distance = 100;
    const engine::Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
    // The fourth entry is empty: the fifth is never shown.
    burst->Images_Particle = {red, green, blue, engine::Color(0, 0, 0, 0), red};
    // The count stops at the first empty colour and does not skip it, so the red behind it is left
    // out. That is also why just one red piece is expected below.
    EXPECT_EQ(burst->pieceCount(), 3);
    // Played twice on the same object: switching it off at the end of a round and on again must
    // start the delay afresh.
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        const double t0 = now();
        n->setActive(true);
        until(t0 + 0.15);
        EXPECT_EQ(pieces->aliveCount(), 0);
        until(t0 + 0.22);
        ASSERT_EQ(pieces->aliveCount(), 3);
        // One piece per colour, in order.
        int reds = 0, greens = 0, blues = 0;
        for (int i = 0; i < 3; ++i) {
            const engine::Color c = pieces->particles()[i].color;
            reds += c.r == 1;
            greens += c.g == 1;
            blues += c.b == 1;
        }
        EXPECT_EQ(reds + greens + blues, 3);
        EXPECT_EQ(reds, 1);
        // The pieces fly out from the centre to the set distance of 100. At 0.76 s after the burst
        // they are almost there, and by 0.85 s they must be gone.
        until(t0 + 0.2 + 0.76);
        for (int i = 0; i < pieces->aliveCount(); ++i) {
            const engine::Vec2 p = pieces->particles()[i].position;
            EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y), 100, 6);
        }
        until(t0 + 0.2 + 0.85);
        EXPECT_EQ(pieces->aliveCount(), 0);
        EXPECT_EQ(pieces->slotCount(), 3);  // the second play reuses the slots
        n->setActive(false);
    }
    // Disabled while it waits: no burst comes.
    n->setActive(true);
    until(now() + 0.1);
    n->setActive(false);
    until(now() + 1);
    EXPECT_EQ(pieces->aliveCount(), 0);
}

// ---- the boats ----

TEST_F(MotionTest, TheBoatsLeanInMirrorImageWithFreshSwings) {
    engine::Random::seed(3);
    Node* sea = Node::create("sea");
    sea->localRotationZ = 5;  // the angles are the world's
    Node* b1 = Node::create("b1", sea);
    Node* b2 = Node::create("b2", sea);
    b1->localRotationZ = b2->localRotationZ = -5;  // both level to begin with
    Node* host = Node::create("host");
    auto* boats = host->addComponent<lightHouseBoat>();
    boats->b1 = b1;
    boats->b2 = b2;
    float largest = 0;
    int turns = 0;
    float lastSign = 0;
    for (int i = 0; i < 2000; ++i) {  // 20 s
        frame(kDt);
        const float w1 = b1->worldRotationZ(), w2 = b2->worldRotationZ();
        // Both boats follow the same swing with opposite signs, at every frame and not just at the
        // ends of a swing. If each drew its own angle or time they would drift apart.
        EXPECT_NEAR(w1, -w2, 1e-3f) << "at frame " << i;
        largest = std::max(largest, std::abs(w1));
        // A turn counts when the boat leans past 0.5 degrees to the other side than the last one
        // counted, so small movements about level add nothing. Because lastSign starts at 0, which
        // reads as not positive, a first lean to the negative side is not counted, while a first
        // lean to +0.6 is.
        if (std::abs(w1) > 0.5f && (w1 > 0) != (lastSign > 0)) {
            ++turns;
            lastSign = w1;
        }
    }
    EXPECT_LE(largest, 3.0f + 1e-3f);
    EXPECT_GE(largest, 1.0f);
    // Even if every swing took the full 4 s, the 20 s would hold five of them.
    EXPECT_GE(turns, 5);  // swings of 2 to 4 s, back and forth
    // Kept while the object is inactive; stopped when it is destroyed.
    host->setActive(false);
    EXPECT_TRUE(tweening(b1));
    // The boats hang under the sea and outlive the host, so their tweens do not end with their
    // nodes; the component has to stop them itself as it goes.
    Node::destroyImmediate(host);
    EXPECT_FALSE(tweening(b1));
    EXPECT_FALSE(tweening(b2));
}

// ---- the challenge illustrations ----

TEST_F(MotionTest, TheIllustrationsRunTheirCyclesInWorldAngles) {
    Node* canvas = engine::ui::UiFactory::canvas("Canvas", 0)->node();
    Node* arm = idle("arm", canvas);
    // The arm is tilted so that world and local angles differ by 10 degrees. A hand turned by its
    // local angle would miss every row by that much.
    arm->localRotationZ = 10;
    auto hand = [&](const char* name) { return Node::create(name, arm); };
    auto* a = arm->addComponent<Ani_ChallengeA>();
    a->Hand_L = hand("AL");
    a->Hand_R = hand("AR");
    auto* b = arm->addComponent<Ani_ChallengeB>();
    b->Hand_R = hand("BR");
    b->Hand_L = hand("BL");
    b->RectTrans_Card = engine::ui::RectTransform::of(engine::ui::UiFactory::node(arm, "Card"));
    auto* c = arm->addComponent<Ani_ChallengeC>();
    c->Trans_Hand = hand("CH");
    c->Trans_Card = hand("CC");
    arm->setActive(true);
    // Each illustration runs on its own period. A and C are back at the same pose at 1.1 and 2.2
    // s, while B's pose at 2.2 s is the one it had at 0.72 s. In C the hand and the card lean by
    // the same amount, the hand always 160 degrees ahead: 161.5 and 1.5. In B both hands and the
    // card move together: from 0.72 to 1.1 s each hand gains 5 degrees and the card moves by -5 on
    // both axes.
    const struct {
        double at;
        float aL, bR, bL, cHand, cCard;
        engine::Vec2 card;
    } table[] = {
        {0.5, -30, 121.8f, -24.4f, 160, 0, {-113.6f, -77.1f}},
        {0.72, -30.9f, 150, -30, 161.5f, 1.5f, {-140, -95}},
        {1.1, -33, 155, -25, 165, 5, {-145, -100}},  // A and C start again here
        {1.5, -30.3f, 160, -20, 160.5f, 0.5f, {-150, -105}},
        {1.73, -30.3f, 157.6f, -22.4f, 160.6f, 0.6f, {-147.6f, -102.6f}},  // B's second cycle
        {2.2, -33, 150, -30, 165, 5, {-140, -95}},
    };
    for (const auto& r : table) {
        until(r.at);
        SCOPED_TRACE(r.at);
        // A moves within about 3 degrees in all, so it gets a closer tolerance than B, whose hands
        // sweep much further.
        EXPECT_NEAR(a->Hand_L->worldRotationZ(), r.aL, 1.2f);
        EXPECT_NEAR(b->Hand_R->worldRotationZ(), r.bR, 2.5f);
        EXPECT_NEAR(b->Hand_L->worldRotationZ(), r.bL, 2.5f);
        EXPECT_NEAR(c->Trans_Hand->worldRotationZ(), r.cHand, 1.2f);
        EXPECT_NEAR(c->Trans_Card->worldRotationZ(), r.cCard, 1.2f);
        EXPECT_NEAR(b->RectTrans_Card->anchoredPosition.x, r.card.x, 2.5f);
        EXPECT_NEAR(b->RectTrans_Card->anchoredPosition.y, r.card.y, 2.5f);
    }
    EXPECT_EQ(a->Hand_R->localRotationZ, 0);  // A's right hand is only ever stopped
}

// ---- stopping ----

enum class Stops {
    TargetTweens,  // disabling stops every tween of the target
    OwnTurn,       // disabling stops its own turn only
    OnDestroy,     // only its destruction stops them
};

// A component whose target is its own object.
template <class T>
Node* onItself(Node* n) {
    // The case table passes instances of this by name, so a component used with it needs a trans
    // field that takes a node.
    n->addComponent<T>()->trans = n;
    return n;
}

// One component and how it is expected to let go of its target. Stopping all the target's tweens
// on disable is the default, so only the spin and the flip-book name another way.
struct StopCase {
    const char* name;
    // Builds the component on `n` (inactive) and returns its moving target.
    std::function<Node*(Node* n)> make;
    Stops stops = Stops::TargetTweens;
};

// The extra timer on the target tells the three ways of stopping apart. If disabling clears the
// target, the timer dies with the motion and never completes. If only the component's own turn is
// stopped, the timer lives on and completes. If only destruction stops the tweens, it survives the
// disabling and is then cut off with the node, again without completing.
TEST_F(MotionTest, StoppingATargetKillsItsTweensWithoutTheirCompletions) {
    const StopCase cases[] = {
        {"drift", [](Node* n) {
             auto* d = n->addComponent<Ani_moveLoop>();
             d->isMoveX = true;
             d->theX = 40;
             d->isBackAndForth = true;
             return n;
         }},
        {"spin", onItself<Ani_rotate>, Stops::OwnTurn},
        {"busy spinner", [](Node* n) {
             n->addComponent<loadingRotate>();
             return n;
         }},
        {"smoke", onItself<Ani_CountrySmoke>},
        {"balloon", onItself<Balloon_Rotate>},
        {"illustration", [](Node* n) {
             auto* c = n->addComponent<Ani_ChallengeC>();
             c->Trans_Hand = Node::create("hand", n);
             c->Trans_Card = Node::create("card", n);
             // The moving target is a child here, so disabling the component's own node must also
             // stop tweens registered on another one.
             return c->Trans_Card;
         }},
        {"flip-book", [](Node* n) {
             auto* b = n->addComponent<Ani_Sprite>();
             b->sprites = {"a", "b"};
             b->isRepeat = true;
             n->localRotationZ = 30;  // its waits turn it back
             return n;
         },
         Stops::OnDestroy},
    };
    for (const StopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* n = idle("target");
        Node* target = c.make(n);
        n->setActive(true);
        // Long enough for the motion to be under way, past the busy spinner's pause of a tenth of
        // a second.
        until(now() + 0.35);
        ASSERT_TRUE(tweening(target));
        // Another tween of the target, to see whether its completion runs.
        bool completed = false;
        // Five seconds is less than the six waited below, so a timer that survives is sure to
        // finish within the test.
        engine::TweenManager::get().timer(5).setTarget(target).onComplete([&] { completed = true; });
        n->setActive(false);
        // For the spin this is true because of the timer alone; its own turn has already been
        // stopped.
        EXPECT_EQ(tweening(target), c.stops != Stops::TargetTweens);
        // Read before the flip-book's node is destroyed, since its target is that same node. After
        // the destruction the pointer may serve only as a key for the manager, and the comparisons
        // below are skipped.
        const engine::Vec3 at = target->localPosition, scale = target->localScale;
        const float angle = target->localRotationZ;
        if (c.stops == Stops::OnDestroy) Node::destroyImmediate(n);  // the target goes with it
        until(now() + 6);
        EXPECT_EQ(completed, c.stops == Stops::OwnTurn);
        EXPECT_FALSE(tweening(target));
        if (c.stops != Stops::OnDestroy) {
            // Left where it was stopped.
            EXPECT_EQ(target->localPosition, at);
            EXPECT_EQ(target->localScale, scale);
            EXPECT_EQ(target->localRotationZ, angle);
            Node::destroyImmediate(n);
        }
    }
}

// ---- pop-in, billboard, sign, parallax ----

TEST_F(MotionTest, PopInBillboardAndSign) {
    Node* icon = idle("icon");
    icon->addComponent<IconMoveScript>()->delayTime = 0.2f;
    icon->setActive(true);
    // Checked before any frame has run: the scale must drop to 0 during activation, or the icon
    // would flash at full size first.
    EXPECT_EQ(icon->localScale.x, 0);
    until(0.18);
    EXPECT_EQ(icon->localScale.y, 0);
    until(0.42);
    EXPECT_GT(icon->localScale.x, 1.0f);  // OutBack overshoots before it settles
    until(0.7);
    EXPECT_FLOAT_EQ(icon->localScale.x, 1);
    icon->setActive(false);
    icon->setActive(true);  // shown again: it pops in again
    EXPECT_EQ(icon->localScale.x, 0);

    Node* parent = Node::create("turning");
    parent->localRotationZ = 33;
    Node* board = Node::create("board", parent);
    board->addComponent<MagnetScript>();
    frame();
    // The board stays upright by cancelling its parent's angle, -33 degrees of its own here and
    // +70 after the parent turns, and one frame must be enough for it to follow.
    EXPECT_NEAR(board->worldRotationZ(), 0, 1e-4f);
    parent->localRotationZ = -70;
    frame();
    EXPECT_NEAR(board->worldRotationZ(), 0, 1e-4f);

    Node* canvas = engine::ui::UiFactory::canvas("Canvas", 0)->node();
    Node* sign = idle("sign", canvas);
    auto* rt = engine::ui::RectTransform::ensure(sign);
    rt->anchoredPosition = {300, 40};
    sign->addComponent<NewMoveSignMoveEffect>()->rectTrans = rt;
    sign->setActive(true);
    // Showing the sign puts its x on 0 at once, with no frame run, and leaves its height alone.
    EXPECT_EQ(rt->anchoredPosition.x, 0);
    EXPECT_EQ(rt->anchoredPosition.y, 40);
}

// An orchard whose camera pan the test sets directly; the scenery reads it through the service.
class PannedOrchard : public OrchardService {
public:
    float pan = 0;
    float cameraPanX() const override { return pan; }
};

TEST_F(MotionTest, TheBackScenerySlidesAQuarterOfThePanWithinItsReach) {
    auto fake = std::make_unique<PannedOrchard>();
    // The engine takes ownership of the service, so a plain pointer is kept to change the pan
    // afterwards.
    PannedOrchard* orchard = fake.get();
    engine->provide<OrchardService>(std::move(fake));
    Node* canvas = engine::ui::UiFactory::canvas("Canvas", 0)->node();
    Node* back = engine::ui::UiFactory::node(canvas, "Back");
    back->addComponent<BackSceneCameraScript>()->reach = 500;
    // The scenery moves against the pan by a quarter of it: 800 gives -200. A pan of 4000 would
    // give -1000 and is held at the reach of 500, and 1999 lands just inside. The last row goes
    // back to 100 to show that the place comes from the current pan alone and not from how far it
    // had moved before.
    const struct {
        float pan, x;
    } table[] = {{0, 0}, {800, -200}, {1999, -499.75f}, {4000, -500}, {100, -25}};
    for (const auto& r : table) {
        orchard->pan = r.pan;
        frame();
        EXPECT_FLOAT_EQ(engine::ui::RectTransform::of(back)->anchoredPosition.x, r.x) << r.pan;
    }
}

}  // namespace
