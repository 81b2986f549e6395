/*
 * Turns the JSON rig into a tree of UI nodes for one turtle and then switches what the tree shows.
 * The build looks up the kind, makes three views under one body and gives the body's animator a
 * state for each clip. All three views exist at once, so turning the turtle or changing its eyes
 * only toggles nodes. The parsed rig is shared by all turtles of the run. When the rig or the kind
 * is unusable, the figure keeps a root and an empty body, without animator or views.
 */
#include "app/pets/TurtleFigure.h"

#include <cctype>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/storage/AppPaths.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace {

using nlohmann::json;
using engine::Node;
using engine::Vec2;
namespace ui = engine::ui;

// The rig, read once per run from the packaged assets; null when it cannot be used.
const json* rig() {
    // The outcome of the first call is kept either way: a failed read is neither tried nor logged
    // again, and a pointer handed out stays valid because the parsed rig is not replaced.
    static std::unique_ptr<json> parsed;
    static bool tried = false;
    if (tried) return parsed.get();
    tried = true;
    const std::string path = engine::AppPaths::packagedAssets() + "/sprites/turtles/rig.json";
    std::ifstream in(path);
    // With exceptions off, a missing file or broken text gives a discarded value, so both end in
    // the check below.
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("kinds") || !j["kinds"].is_array() || !j.contains("clips")) {
        engine::Log::error("[Pets] The turtles' rig " + path + " cannot be read; turtles are drawn as bare boxes.");
        return nullptr;
    }
    parsed = std::make_unique<json>(std::move(j));
    return parsed.get();
}

// A list with fewer than two entries, or with entries that are not numbers, throws; build()
// catches that as a malformed rig.
Vec2 vec(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

Node* image(Node* parent, const std::string& name, const std::string& sprite, Vec2 size, Vec2 at, Vec2 pivot) {
    auto* img = ui::UiFactory::image(parent, name, engine::Color::white(), size);
    img->setSprite(sprite);
    img->raycastTarget = false;
    auto* rt = ui::RectTransform::of(img->node());
    rt->pivot = pivot;
    rt->anchoredPosition = at;
    return img->node();
}

struct Builder {
    std::vector<std::pair<Node*, std::string>>& eyes;

    // Makes the node for one rig entry, then calls itself for the children, so a parent exists
    // before its parts and siblings keep the rig's order. An entry without a sprite becomes a
    // plain node that only groups and places its children.
    void part(Node* parent, const json& p) {
        const std::string name = p.at("name");
        Node* n;
        if (p.contains("sprite")) {
            n = image(parent, name, p["sprite"], vec(p["size"]), vec(p["at"]), vec(p["pivot"]));
        } else {
            n = ui::UiFactory::node(parent, name);
            auto* rt = ui::RectTransform::of(n);
            rt->sizeDelta = vec(p["size"]);
            rt->anchoredPosition = vec(p["at"]);
        }
        if (p.value("hidden", false)) n->setActive(false);
        for (const json& c : p.value("children", json::array())) {
            part(n, c);
            // Direct children of "Eyes" are eye sets, of which just "smile" starts active. This
            // runs after the child is built and so overrides its own "hidden" flag. The nodes are
            // collected across all three views.
            if (name == "Eyes") {
                const std::string eye = c.at("name");
                Node* e = n->find(eye);
                e->setActive(eye == "smile");
                eyes.emplace_back(e, eye);
            }
        }
    }
};

engine::AnimProperty property(const std::string& name) {
    static const std::map<std::string, engine::AnimProperty> props = {
        {"PositionX", engine::AnimProperty::PositionX}, {"PositionY", engine::AnimProperty::PositionY},
        {"ScaleX", engine::AnimProperty::ScaleX},       {"ScaleY", engine::AnimProperty::ScaleY},
        {"RotationZ", engine::AnimProperty::RotationZ}, {"Active", engine::AnimProperty::Active}};
    // An unknown property name throws here, and build() then falls back to the bare box.
    return props.at(name);
}

}  // namespace

TurtleFigure TurtleFigure::build(Node* parent, int petId) {
    TurtleFigure f;
    f.root = ui::UiFactory::node(parent, "Turtle_" + std::to_string(petId));
    ui::RectTransform::of(f.root)->sizeDelta = {kBox, kBox};
    Node* body = ui::UiFactory::stretched(f.root, "Body");
    const json* r = rig();
    const json* kind = nullptr;
    if (r)
        for (const json& k : (*r)["kinds"])
            if (k.value("id", -1) == petId) kind = &k;
    // A missing rig was already reported by rig(); only a missing kind is logged here.
    if (!kind) {
        if (r) engine::Log::error("[Pets] The turtles' rig has no kind " + std::to_string(petId) + "; it is drawn as a bare box.");
        return f;
    }
    try {
        std::vector<std::pair<Node*, std::string>> eyes;
        Builder b{eyes};
        const char* names[] = {"Side", "Front", "Back"};
        const char* keys[] = {"side", "front", "back"};
        for (int v = 0; v < 3; ++v) {
            Node* view = ui::UiFactory::stretched(body, names[v]);
            for (const json& p : (*kind)["views"][keys[v]]) b.part(view, p);
            // Made after the parts, so the effect pieces are drawn over them; each one starts
            // hidden.
            Node* fx = ui::UiFactory::stretched(view, "Fx");
            for (auto& [name, def] : (*r)["fx"].items())
                image(fx, name, def["sprite"], vec(def["size"]), vec(def["at"]), {0.5f, 0.5f})->setActive(false);
            view->setActive(v == Side);
            f.views[static_cast<std::size_t>(v)] = view;
        }
        for (auto& [node, name] : eyes) f.eyeNodes_.push_back({node, name});
        f.eyes_ = "smile";
        f.animator = body->addComponent<engine::Animator>();
        // The default clip first: the animator enters its first state at start.
        const std::string first = (*r)["default_clip"];
        // With clips a, b and c and b as the default, the states are added as b, a, c.
        std::vector<std::string> order{first};
        for (auto& [trigger, c] : (*r)["clips"].items())
            if (trigger != first) order.push_back(trigger);
        for (const std::string& trigger : order) {
            const json& c = (*r)["clips"][trigger];
            engine::AnimClip clip;
            clip.loop = c.value("loop", false);
            for (const json& t : c["tracks"]) {
                std::vector<engine::AnimKey> keysOf;
                for (const json& k : t["keys"]) keysOf.push_back({k[0].get<float>(), k[1].get<float>(), {}});
                clip.add(t["path"], property(t["property"]), keysOf);
            }
            f.animator->addState({trigger, clip, c.value("next", "")});
        }
    } catch (const std::exception& e) {
        engine::Log::error(std::string("[Pets] The turtles' rig is malformed (") + e.what() + "); a turtle is drawn as a bare box.");
        // The half-built body goes first, and with it the nodes that the animator, view and eye
        // pointers refer to; these are cleared so that none dangles. A fresh empty "Body" then
        // takes its place under the root.
        Node::destroyImmediate(body);
        f.animator = nullptr;
        f.views = {};
        f.eyeNodes_.clear();
        ui::UiFactory::stretched(f.root, "Body");
    }
    return f;
}

void TurtleFigure::face(int direction) {
    // Views are filled all together or not at all, so testing one is enough to recognise a bare
    // box.
    if (!views[Side]) return;
    const View shown = direction == 2 ? Front : direction == 0 ? Back : Side;
    for (int v = 0; v < 3; ++v) {
        Node* n = views[static_cast<std::size_t>(v)];
        if (n->activeSelf() != (v == shown)) n->setActive(v == shown);
    }
    // The side drawings face +x; -x is their mirror image.
    views[Side]->localScale.x = direction == 3 ? -1.f : 1.f;
}

// Works on the eye nodes of all views, hidden ones included, so the expression survives a turn.
// The stored name is set only once a node matches: an unknown name hides every set and leaves "".
void TurtleFigure::showEyes(const std::string& name) {
    if (eyes_ == name) return;
    eyes_.clear();
    for (Eye& e : eyeNodes_) {
        const bool on = e.name == name;
        if (e.node->activeSelf() != on) e.node->setActive(on);
        if (on) eyes_ = name;
    }
}
