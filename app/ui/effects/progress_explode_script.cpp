/*
 * Plays the burst from tweens and a mesh rebuilt every frame. `reset` puts the two circles and the
 * spots at their starting scales, `onEnable` starts their tweens, and `lateUpdate` turns the
 * circles' current scales into the ring's geometry. The circle nodes made by `build` carry no
 * graphic of their own: their scales serve only as animated numbers for the mesh.
 */
#include "app/ui/effects/progress_explode_script.h"

#include <algorithm>
#include <cmath>

#include "app/core/GameManager.h"
#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {
constexpr int kSegments = 40;

void setScale(Node* n, float s) {
    if (n) n->localScale = {s, s, s};
}
}  // namespace

void progress_explode_script::awake() {
    setScale(Circle_Mask, 0);
    reset();
}

void progress_explode_script::reset() {
    for (Node* c : {Circle_Mask, Circle_Inside})
        if (c) TweenManager::get().killAll(c);
    setScale(Circle_Mask, 0);
    setScale(Circle_Inside, 0.8f);
    for (Node* s : SpotTrans) {
        if (!s) continue;
        // The spots' moves stop too, so a replay never has two pulling one spot.
        TweenManager::get().killAll(s);
        // Back to the carrier's centre, since the flight out moves the spot along x and a replay
        // must start from the middle.
        ui::RectTransform::ensure(s)->anchoredPosition.x = 0;
        setScale(s, 0);
    }
}

void progress_explode_script::onEnable() {
    reset();
    if (!Circle_Mask || !Circle_Inside) return;
    tween(tweenScale(Circle_Mask, maskScaleFor(GameManager::TheDevice), 0.9f)).setDelay(0.15f);
    tween(tweenScale(Circle_Inside, 0, 1)).setDelay(0.16f);
    for (size_t i = 0; i < SpotTrans.size(); ++i) {
        Node* s = SpotTrans[i];
        if (!s) continue;
        // The zero-length tween pops the spot to 1.25 at its turn, and its completion starts the
        // flight. With six spots the last appears after 0.6 s and is gone at 1.35 s.
        tween(tweenScale(s, 1.25f, 0)).setDelay(0.1f + static_cast<float>(i) * 0.1f).onComplete([this, s] {
            tween(ui::tweenAnchoredX(ui::RectTransform::of(s), 100, 0.75f));
            tween(tweenScale(s, 0, 0.75f));
        });
    }
}

void progress_explode_script::lateUpdate() {
    if (!ring || !Circle_Mask || !Circle_Inside) return;
    ring->clear();
    const float outer = insideRadius * Circle_Inside->localScale.x;
    // At the start the disc reaches 40 * 0.8 = 32 and the hole 0. The hole's last radius, 10 * 4.6
    // = 46, would pass the disc's edge, so it is held there and the ring closes instead of turning
    // inside out.
    const float inner = std::min(outer, maskRadius * Circle_Mask->localScale.x);
    // The mesh was cleared above, so a ring this thin leaves it empty.
    if (outer - inner < 0.01f) return;
    // One more spoke than segments: the last repeats the first angle to close the circle.
    for (int k = 0; k <= kSegments; ++k) {
        const float a = 2 * kPi * static_cast<float>(k) / kSegments;
        const Vec2 dir{std::cos(a), std::sin(a)};
        ring->vertices.push_back({{dir.x * inner, dir.y * inner}, ring->color});
        ring->vertices.push_back({{dir.x * outer, dir.y * outer}, ring->color});
        if (k == 0) continue;
        // Spoke k owns vertices 2k (inner) and 2k + 1 (outer). At k = 1 the triangles are 0, 1, 3
        // and 0, 3, 2, filling the strip between spokes 0 and 1.
        const int b = 2 * k;
        ring->addTriangle(b - 2, b - 1, b + 1);
        ring->addTriangle(b - 2, b + 1, b);
    }
}

progress_explode_script* progress_explode_script::build(Node* parent, const std::string& name, int spots) {
    Node* n = parent->createChild(name);
    ui::RectTransform::ensure(n)->sizeDelta = {0, 0};
    Node* shape = n->createChild("Ring");
    ui::RectTransform::ensure(shape)->sizeDelta = {0, 0};
    auto* mesh = shape->addComponent<ui::MeshGraphic>();
    mesh->raycastTarget = false;
    mesh->color = Color(1, 0.8f, 0.3f, 0.9f);
    Node* mask = n->createChild("Circle_Mask");
    Node* inside = n->createChild("Circle_Inside");
    std::vector<Node*> list;
    for (int i = 0; i < spots; ++i) {
        // Each spot flies along its carrier's x, the carriers evenly round the circle.
        Node* carrier = n->createChild("Spot" + std::to_string(i));
        ui::RectTransform::ensure(carrier)->sizeDelta = {0, 0};
        carrier->localRotationZ = static_cast<float>(i) * 360.0f / static_cast<float>(spots);
        auto* dot = carrier->createChild("Dot")->addComponent<ui::Image>();
        dot->raycastTarget = false;
        dot->rectTransform()->sizeDelta = {14, 14};
        dot->cornerRadius = 7;
        dot->color = Color(1, 0.92f, 0.55f);
        list.push_back(dot->node());
    }
    // The fields are set before the first enable, so `awake` has nothing yet: reset here.
    auto* s = n->addComponent<progress_explode_script>();
    s->Circle_Mask = mask;
    s->Circle_Inside = inside;
    s->SpotTrans = list;
    s->ring = mesh;
    s->awake();
    n->setActive(false);
    return s;
}
