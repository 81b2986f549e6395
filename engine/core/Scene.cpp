/*
 * Keeps one active scene that is swapped by name and a persistent one that swaps leave alone.
 * Immediate and queued loads both end in activate, which tears down the old scene and runs the
 * builder registered under the name. A name must be registered before its load is asked for, and
 * queued loads move only through advance.
 */
#include "engine/core/Scene.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

Scene::~Scene() { clear(); }

Node* Scene::findRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->destroyPending()) return r.get();
    return nullptr;
}

void Scene::clear() {
    // Roots destroy back to front, so a later root may still use an earlier one.
    while (!roots_.empty()) {
        Node* last = roots_.back().get();
        Node::destroyImmediate(last);
        // Pops only if this root is still at the back, so an earlier root is not dropped when the
        // call above has already taken this one out.
        if (!roots_.empty() && roots_.back().get() == last) roots_.pop_back();
    }
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

SceneManager::~SceneManager() { clearAll(); }

void SceneManager::clearAll() {
    if (active_) active_->clear();
    if (persistent_) persistent_->clear();
}

std::map<std::string, SceneManager::Builder>& SceneManager::builders() {
    static std::map<std::string, Builder> b;
    return b;
}

void SceneManager::registerScene(const std::string& name, Builder builder) { builders()[name] = std::move(builder); }

bool SceneManager::isSceneInBuild(const std::string& name) { return builders().count(name) > 0; }

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    if (!isSceneInBuild(name)) {
        Log::tagged(LogLevel::Error, "Scene", "no scene named " + name);
        load->done = true;
        load->progress = 1;
        return load;
    }
    loads_.push_back(load);
    return load;
}

void SceneManager::loadScene(const std::string& name) {
    if (!isSceneInBuild(name)) {
        Log::tagged(LogLevel::Error, "Scene", "no scene named " + name);
        return;
    }
    activate(name);
}

void SceneManager::advance() {
    if (loads_.empty()) return;
    // One load at a time, in the order asked; loading itself takes one frame.
    auto load = loads_.front();
    // The first call only sets 0.9 and a later one activates: two unheld loads queued together
    // activate on calls 2 and 4.
    if (load->progress < 0.9f) {
        load->progress = 0.9f;
        return;
    }
    if (!load->allowSceneActivation) return;
    // Off the queue before the builder and the callback run, so busy() no longer counts this load
    // while they do.
    loads_.erase(loads_.begin());
    activate(load->sceneName);
    load->progress = 1;
    load->done = true;
    if (load->completed) load->completed();
}

void SceneManager::activate(const std::string& name) {
    active_->clear();
    active_ = std::make_unique<Scene>(name);
    auto it = builders().find(name);
    // Calling an empty std::function would throw, so a null builder just leaves the scene empty.
    if (it != builders().end() && it->second) it->second(*active_);
}

}  // namespace engine
