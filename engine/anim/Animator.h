#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

// Plays keyframed clips on its node and the node's children. States are
// entered by name through triggers: setTrigger("Happy") enters the state
// "Happy" at the next update. Entering a state first puts every animated
// property back to its rest value (read when its first track was added), so a
// clip only says what it changes. The first state added is the default one,
// entered at start and again after the node is disabled.
class Animator : public Component {
public:
    // On disable, put every animated property back to rest.
    bool writeDefaultValuesOnDisable = false;
    // Scales the clips' time; 0 freezes them.
    float speed = 1;

    void addState(AnimState state);
    bool hasState(const std::string& name) const { return states_.count(name) != 0; }
    // Set until the next update consumes it; a later trigger in the same frame wins.
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    const std::string& pendingTrigger() const { return trigger_; }

    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }
    // Every animated property back to its rest value.
    void writeDefaults();

    void start() override;
    void update() override;
    void onDisable() override;
    std::string typeName() const override { return "Animator"; }

private:
    struct Binding {
        Handle<Node> node;
        AnimProperty property = AnimProperty::PositionX;
        float rest = 0;
        std::string restSprite;
    };
    Binding* bind(const std::string& path, AnimProperty property);
    void enter(const std::string& name);
    void apply(float t);
    static void write(Binding& b, float value, const std::string* sprite);

    struct Entry {
        AnimState state;
        std::vector<Binding*> targets;  // per track, nullptr for a missing node; map nodes never move
    };
    std::map<std::string, Entry> states_;
    std::string default_;
    std::string current_;
    std::string trigger_;
    float time_ = 0;
    std::map<std::pair<std::string, AnimProperty>, Binding> bindings_;
};

}  // namespace engine
