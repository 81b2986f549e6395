#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeName.h"

// Base of the controllers made on first use: one instance of T per run, on an
// object of its own that survives scene loads. A second T placed in a scene
// removes itself.
template <class T>
class SceneSingleton : public engine::Component {
public:
    static T* instance() {
        if (T* t = _instance.get()) return t;
        const std::string name = engine::shortTypeName<T>();
        engine::Node* node = engine::Node::create(name);
        engine::Log::info("Get Instance: " + name);
        node->addComponent<T>();  // registers itself while it is created
        return _instance.get();
    }

    virtual void OnInit() {}
    // Nobody awaits it; kept as the asynchronous counterpart of OnInit.
    virtual engine::Routine OnInitAsync() { co_await engine::NextFrame{}; }

    void awake() override {
        if (T* other = _instance.get(); other && other != this) {
            // Taken out of play now; the object itself goes at the end of the frame,
            // since it cannot be freed while it is still being built.
            node()->setActive(false);
            engine::Node::destroy(node());
            return;
        }
        engine::Node::dontDestroyOnLoad(node());
        _instance = static_cast<T*>(this);
        OnInit();
    }

private:
    static inline engine::Handle<T> _instance;
};
