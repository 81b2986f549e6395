#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine {

// An instance being made by Prefabs::instantiateAsync. It is done on the next
// frame; release() destroys the instance (or stops it from being made).
class PrefabHandle {
public:
    bool isDone() const { return done_; }
    bool succeeded() const { return done_ && static_cast<bool>(instance_); }
    Node* result() const { return instance_.get(); }
    void release();

private:
    friend class Prefabs;
    bool done_ = false;
    bool released_ = false;
    Handle<Node> instance_;
};

// Windows and rows are prefabs: a factory registered under the asset name
// builds the node tree in code.
class Prefabs {
public:
    using Factory = std::function<Node*(Node* parent)>;
    static void registerFactory(const std::string& name, Factory factory);
    static bool has(const std::string& name);
    // The new instance under `parent`, or nullptr (logged) for an unknown name.
    static Node* instantiate(const std::string& name, Node* parent = nullptr);
    static std::shared_ptr<PrefabHandle> instantiateAsync(const std::string& name, Node* parent = nullptr);

private:
    static std::map<std::string, Factory>& factories();
};

}  // namespace engine
