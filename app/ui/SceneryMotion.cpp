#include "app/ui/SceneryMotion.h"

#include <functional>
#include <string>
#include <vector>

#include "app/ui/effects/Ani_Sprite.h"
#include "app/ui/effects/Ani_color.h"
#include "app/ui/effects/Ani_moveLoop.h"
#include "app/ui/effects/Ani_rotate.h"
#include "app/ui/effects/BackSceneCameraScript.h"
#include "app/ui/effects/PausableMotion.h"
#include "app/ui/effects/SpriteLoopAnimation.h"
#include "app/ui/effects/lightHouseBoat.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

using engine::Color;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

std::string groupName(int n) { return "Motion_" + std::to_string(n); }

// A piece at a point of a picture (x right, y down, in the picture's units).
Node* at(Node* parent, const char* name, float artWidth, Vec2 point, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    Node* n = ui::UiFactory::node(parent, name);
    auto* rt = ui::RectTransform::of(n);
    const Vec2 anchor{point.x / artWidth, 1 - point.y / SceneryMotion::kArtHeight};
    rt->anchorMin = rt->anchorMax = anchor;
    rt->pivot = pivot;
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = size;
    return n;
}

ui::Image* picture(Node* n, const char* sprite) {
    auto* img = n->addComponent<ui::Image>();
    img->setSprite(sprite);
    img->raycastTarget = false;
    return img;
}

Node* group(Node* layer, int n) {
    Node* g = ui::UiFactory::stretched(layer, groupName(n));
    g->setActive(false);
    return g;
}

// The boats and the glints keep their tweens while their objects are put
// away; the group holds them while its scenery is not shown, so a hidden
// scenery costs no frames.
class MotionHold : public engine::Component {
public:
    std::vector<Node*> targets;
    void onEnable() override { each(&engine::TweenManager::playAll); }
    void onDisable() override { each(&engine::TweenManager::pauseAll); }
    std::string typeName() const override { return "MotionHold"; }

private:
    void each(int (engine::TweenManager::*act)(const void*)) {
        auto& tweens = engine::TweenManager::get();
        for (Node* t : targets) (tweens.*act)(t);
    }
};

// Holds the shown scenery still once no input came for a while, and lets it
// go at the next input. It pauses the tweens of every piece where they are,
// so the motion carries on from there.
class SceneryHold : public engine::Component {
public:
    std::vector<Node*> layers;  // the back and front layers and the houses

    // A new scenery shows: it moves, and the wait starts again.
    void wake() {
        quiet_ = 0;
        if (held_) act(&engine::TweenManager::playAll);
        held_ = false;
    }
    void update() override {
        engine::Engine* e = engine::Engine::currentOrNull();
        if (!e) return;
        const engine::Input& in = e->service<engine::Input>();
        const bool touched = !in.pointerSamples().empty() || !in.keys().empty() || !in.text().empty() ||
                             in.scroll().x != 0 || in.scroll().y != 0 || !in.touches().empty();
        if (touched) {
            wake();
            return;
        }
        quiet_ += e->time().unscaledDeltaTime;
        if (!held_ && quiet_ >= SceneryMotion::kHoldAfterSeconds) {
            held_ = true;
            act(&engine::TweenManager::pauseAll);
        }
    }
    std::string typeName() const override { return "SceneryHold"; }

private:
    void act(int (engine::TweenManager::*what)(const void*)) {
        auto& tweens = engine::TweenManager::get();
        std::function<void(Node*)> walk = [&](Node* n) {
            (tweens.*what)(n);
            for (size_t i = 0; i < n->childCount(); ++i) walk(n->child(i));
        };
        for (Node* layer : layers)
            for (size_t i = 0; i < layer->childCount(); ++i) {
                Node* c = layer->child(i);
                // The pieces: the scenery groups, and the smoke on the first house.
                if (c->name().rfind("Motion_", 0) == 0 || c->name() == "House") walk(c);
            }
    }
    double quiet_ = 0;
    bool held_ = false;
};

// A balloon that turns slowly and bobs.
void balloon(Node* parent, const char* name, Vec2 point, Vec2 size, float turn, float bob, float bobTime, float delay) {
    Node* holder = at(parent, name, SceneryMotion::kBackArtWidth, point, size);
    auto* drift = holder->addComponent<Ani_moveLoop>();
    drift->isMoveY = true;
    drift->isBackAndForth = true;
    drift->theY = bob;
    drift->time = bobTime;
    drift->startdelay_time = delay;
    picture(ui::UiFactory::stretched(holder, "Balloon"), "scenery/Balloon");
    // The envelope keeps its outline; its stripes come round as it turns.
    Node* gores = ui::UiFactory::stretched(holder, "Gores");
    picture(gores, "scenery/Balloon_Gores");
    picture(ui::UiFactory::stretched(holder, "Rim"), "scenery/Balloon_Rim");
    auto* spin = holder->addComponent<Balloon_Rotate>();
    spin->trans = gores;
    spin->time = turn;
}

// A gull flapping across the sky, from beyond the left edge to beyond the right.
void gull(Node* parent, const char* name, float y, float width, float seconds, float delay) {
    Node* path = at(parent, name, SceneryMotion::kBackArtWidth, {-width, y}, {width, width / 2});
    auto* drift = path->addComponent<Ani_moveLoop>();
    drift->isMoveX = true;
    drift->theX = SceneryMotion::kBackArtWidth + 2 * width;
    drift->time = seconds;
    drift->startdelay_time = delay;
    Node* bird = ui::UiFactory::stretched(path, "Gull");
    picture(bird, "scenery/Gull_1");
    auto* wings = bird->addComponent<SpriteLoopAnimation>();
    wings->frames = {"scenery/Gull_0", "scenery/Gull_1", "scenery/Gull_2", "scenery/Gull_1"};
    wings->frameRate = 6;
}

// A glint on the snow: a flash of two pictures, then a rest of empty frames.
Node* glint(Node* parent, const char* name, Vec2 point, float delay) {
    Node* n = at(parent, name, SceneryMotion::kFrontArtWidth, point, {60, 60});
    ui::Image* img = picture(n, "scenery/Glint_0");
    auto* flash = n->addComponent<Ani_Sprite>();
    flash->image = img;
    flash->sprites = {"scenery/Glint_0", "scenery/Glint_1", "scenery/Glint_0", "", "", "", "", "", "", "", "", ""};
    flash->time_startdelay = delay;
    flash->time_update = 0.14f;
    flash->isRepeat = true;
    return n;
}

void buildSunset(Node* back) {
    Node* g = group(back, 0);
    balloon(g, "Balloon_Near", {1010, 380}, {118, 171}, 14, 16, 3.2f, 0);
    balloon(g, "Balloon_Far", {1460, 250}, {62, 90}, 18, 10, 4.1f, 1.3f);
}

void buildLighthouse(Node* back) {
    Node* g = group(back, 1);
    // The lamp breathes.
    Node* lamp = at(g, "LampGlow", SceneryMotion::kBackArtWidth, {150, 362}, {230, 230});
    ui::Image* glow = picture(lamp, "scenery/LampGlow");
    auto* breathe = lamp->addComponent<Ani_color>();
    breathe->img = glow;
    breathe->color = {Color(1, 1, 1, 0.35f), Color(1, 1, 1, 1)};
    breathe->time = {1.2f, 1.2f};
    breathe->isRepeat = true;
    // Two boats on the sea, rocking about their waterlines.
    Node* near = at(g, "Boat_0", SceneryMotion::kBackArtWidth, {560, 752}, {96, 108}, {0.5f, 0.1f});
    picture(near, "scenery/Boat_0");
    Node* far = at(g, "Boat_1", SceneryMotion::kBackArtWidth, {880, 736}, {88, 64}, {0.5f, 0.12f});
    picture(far, "scenery/Boat_1");
    auto* boats = g->addComponent<lightHouseBoat>();
    boats->b1 = near;
    boats->b2 = far;
    g->addComponent<MotionHold>()->targets = {near, far};
    gull(g, "Gull_0", 330, 64, 34, 0);
    gull(g, "Gull_1", 410, 48, 46, 7);
}

void buildSnow(Node* front) {
    Node* g = group(front, 2);
    g->addComponent<MotionHold>()->targets = {glint(g, "Glint_0", {170, 1790}, 0.2f), glint(g, "Glint_1", {640, 1950}, 0.9f),
                                              glint(g, "Glint_2", {960, 1770}, 1.5f), glint(g, "Glint_3", {400, 1700}, 0.55f)};
}

void buildCountryside(Node* back, Node* houses) {
    Node* g = group(back, 3);
    Node* blades = at(g, "WindmillBlades", SceneryMotion::kBackArtWidth, {571, 586}, {104, 104});
    picture(blades, "scenery/Windmill_Blades");
    auto* turn = blades->addComponent<Ani_rotate>();
    turn->trans = blades;
    turn->time = 7;
    // Smoke from the first house's chimney (the chimney's top in the house's picture).
    Node* house = houses ? houses->child(0) : nullptr;
    if (!house) return;
    Node* smoke = ui::UiFactory::node(house, "ChimneySmoke");
    auto* rt = ui::RectTransform::of(smoke);
    rt->anchorMin = rt->anchorMax = {142.0f / 200, 1 - 24.0f / 180};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {66, 148};
    picture(smoke, "scenery/Smoke");
    auto* sway = smoke->addComponent<Ani_CountrySmoke>();
    sway->trans = smoke;
    sway->time = 2.4f;
    smoke->setActive(false);
}

}  // namespace

void SceneryMotion::build(Node* back, Node* front, Node* houses) {
    if (!back || !front) return;
    // The back layer reaches past the screen's right edge, for the parallax.
    auto* rt = ui::RectTransform::of(back);
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->pivot = {0, 0.5f};
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {kBackReach, 0};
    back->addComponent<BackSceneCameraScript>()->reach = kBackReach;
    auto* hold = back->addComponent<SceneryHold>();
    hold->layers = {back, front};
    if (houses) hold->layers.push_back(houses);
    buildSunset(back);
    buildLighthouse(back);
    buildSnow(front);
    buildCountryside(back, houses);
}

void SceneryMotion::show(Node* back, Node* front, Node* houses, int n, bool pictures) {
    if (auto* hold = back ? back->getComponent<SceneryHold>() : nullptr) hold->wake();
    for (int k = 0; k < 4; ++k)
        for (Node* layer : {back, front})
            if (Node* g = layer ? layer->find(groupName(k)) : nullptr) g->setActive(pictures && k == n);
    if (Node* house = houses ? houses->child(0) : nullptr)
        if (Node* smoke = house->find("ChimneySmoke")) smoke->setActive(pictures && n == 3);
}
