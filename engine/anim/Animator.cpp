/*
 * Plays one clip at a time on a node and its children. Adding a state ties its tracks to nodes and
 * records their values at that moment as the resting ones. Entering a state restores the resting
 * values of all states' tracks before writing the clip's start, so nothing the previous clip moved
 * stays behind. Each update then takes a waiting trigger, or advances the time and samples the
 * clip.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float read(Node* n, AnimProperty p) {
    auto* rt = ui::RectTransform::of(n);
    switch (p) {
        case AnimProperty::PositionX: return rt ? rt->anchoredPosition.x : n->localPosition.x;
        case AnimProperty::PositionY: return rt ? rt->anchoredPosition.y : n->localPosition.y;
        case AnimProperty::ScaleX: return n->localScale.x;
        case AnimProperty::ScaleY: return n->localScale.y;
        case AnimProperty::RotationZ: return n->localRotationZ;
        case AnimProperty::Active: return n->activeSelf() ? 1.f : 0.f;
        case AnimProperty::Sprite: return 0;
    }
    return 0;
}

}  // namespace

// Targets are kept in track order, null for a missing node, so apply can pair them by index. They
// point into bindings_, whose elements must therefore keep their addresses as more are added. The
// first state added becomes the default.
void Animator::addState(AnimState state) {
    Entry e;
    for (const auto& tr : state.clip.tracks) e.targets.push_back(bind(tr.path, tr.property));
    if (default_.empty()) default_ = state.name;
    const std::string name = state.name;
    e.state = std::move(state);
    states_[name] = std::move(e);
}

// Tracks with the same path and property share one binding, so the resting value is read only
// once, when first bound. A missing node is remembered too: it warns once and later lookups return
// null.
Animator::Binding* Animator::bind(const std::string& path, AnimProperty property) {
    auto key = std::make_pair(path, property);
    if (auto it = bindings_.find(key); it != bindings_.end()) return it->second.node ? &it->second : nullptr;
    Node* n = path.empty() ? node() : (node() ? node()->find(path) : nullptr);
    if (!n) Log::tagged(LogLevel::Warning, "Animator", "no node \"" + path + "\" under " + (node() ? node()->path() : std::string("?")) + "; its track is skipped");
    Binding b;
    b.node = Handle<Node>(n);
    b.property = property;
    if (n) {
        b.rest = read(n, property);
        if (property == AnimProperty::Sprite)
            if (auto* img = n->getComponent<ui::Image>()) b.restSprite = img->sprite;
    }
    auto& slot = bindings_[key] = std::move(b);
    return slot.node ? &slot : nullptr;
}

// Holds a single trigger: a second one set before the next update replaces the first.
void Animator::setTrigger(const std::string& name) { trigger_ = name; }

void Animator::resetTrigger(const std::string& name) {
    if (trigger_ == name) trigger_.clear();
}

// A null sprite means the resting one.
void Animator::write(Binding& b, float value, const std::string* sprite) {
    Node* n = b.node.get();
    if (!n) return;
    auto* rt = ui::RectTransform::of(n);
    switch (b.property) {
        case AnimProperty::PositionX: rt ? void(rt->anchoredPosition.x = value) : void(n->localPosition.x = value); break;
        case AnimProperty::PositionY: rt ? void(rt->anchoredPosition.y = value) : void(n->localPosition.y = value); break;
        case AnimProperty::ScaleX: n->localScale.x = value; break;
        case AnimProperty::ScaleY: n->localScale.y = value; break;
        case AnimProperty::RotationZ: n->localRotationZ = value; break;
        case AnimProperty::Active: n->setActive(value >= 0.5f); break;
        case AnimProperty::Sprite:
            if (auto* img = n->getComponent<ui::Image>()) img->sprite = sprite ? *sprite : b.restSprite;
            break;
    }
}

void Animator::writeDefaults() {
    for (auto& [key, b] : bindings_) write(b, b.rest, nullptr);
}

void Animator::enter(const std::string& name) {
    current_ = name;
    time_ = 0;
    writeDefaults();
    apply(0);
}

void Animator::apply(float t) {
    auto it = states_.find(current_);
    if (it == states_.end()) return;
    const auto& tracks = it->second.state.clip.tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        Binding* b = it->second.targets[i];
        if (!b) continue;
        if (tracks[i].property == AnimProperty::Sprite)
            write(*b, 0, &tracks[i].spriteAt(t));
        else
            write(*b, tracks[i].sample(t), nullptr);
    }
}

void Animator::start() {
    if (current_.empty() && !default_.empty()) enter(default_);
}

void Animator::update() {
    if (!trigger_.empty()) {
        std::string name;
        // Emptied before use, so a trigger fires once, even when no state matches it.
        name.swap(trigger_);
        if (states_.count(name))
            enter(name);
        else
            Log::tagged(LogLevel::Warning, "Animator", "no state for trigger \"" + name + "\"; ignored");
        return;  // a state's first frame shows its start
    }
    auto it = states_.find(current_);
    if (it == states_.end()) {
        if (!default_.empty()) enter(default_);
        return;
    }
    time_ += static_cast<float>(Engine::current().time().deltaTime) * speed;
    const AnimState& s = it->second.state;
    const float len = s.clip.length();
    // A clip of zero length must not get in here, as subtracting 0 would loop forever. With length
    // 0.5, a time of 1.25 becomes 0.25.
    if (s.clip.loop && len > 0) {
        while (time_ >= len) time_ -= len;
    } else if (time_ >= len && !s.next.empty() && states_.count(s.next)) {
        apply(len);
        // The next state starts at 0; time past the end of this clip is not carried over.
        enter(s.next);
        return;
    }
    // Past the end of a clip with no next state, sampling keeps giving the last keys.
    apply(time_);
}

void Animator::onDisable() {
    // Otherwise a trigger still waiting would fire once the node is enabled again.
    trigger_.clear();
    if (writeDefaultValuesOnDisable) writeDefaults();
    current_.clear();  // entered again from the default state on the next start or update
}

}  // namespace engine
