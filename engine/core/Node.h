#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Component;
class Scene;

// A named object in the scene tree. It owns its children and its components.
// Position, rotation about z and scale are local to the parent.
class Node : public Object {
public:
    // A new root in the active scene, or a child of `parent`.
    static Node* create(std::string name, Node* parent = nullptr);
    ~Node() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    Node* parent() const { return parent_; }
    Scene* scene() const;
    size_t childCount() const { return children_.size(); }
    Node* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    Node* createChild(std::string name) { return create(std::move(name), this); }
    // A direct path of child names joined by "/", inactive children included.
    Node* find(std::string_view path) const;
    // Full path from the root, names joined by "/".
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);

    void setParent(Node* newParent);  // nullptr moves it to the root of its scene
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(1 << 30); }

    // Transform
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotationZ = 0;  // degrees
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 lossyScale() const;
    float worldRotationZ() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
        for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Deferred: the node and its subtree go at the end of the frame.
    static void destroy(Node* n);
    // At once, with onDisable and onDestroy; never from inside the node's own callbacks.
    static void destroyImmediate(Node* n);
    bool destroyPending() const { return destroyPending_; }

    // Keeps a root node alive across scene loads.
    static void dontDestroyOnLoad(Node* n);

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    explicit Node(std::string name) : name_(std::move(name)) {}
    void attach(std::unique_ptr<Component> c);
    void refreshActive(bool parentActive);
    void activateComponents();
    void deactivateComponents();
    void destroyTree();  // callbacks, then marks dead; memory freed by the owner
    std::unique_ptr<Node> detach();
    void attachTo(Node* parent, Scene* scene, std::unique_ptr<Node> self);

    std::string name_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroyed_ = false;
};

}  // namespace engine

template <class T>
T* engine::Component::getComponent() const {
    return node_ ? node_->getComponent<T>() : nullptr;
}
