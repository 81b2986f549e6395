#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// A set of root nodes that load and unload together.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    size_t rootCount() const { return roots_.size(); }
    Node* root(size_t i) const { return i < roots_.size() ? roots_[i].get() : nullptr; }
    Node* findRoot(const std::string& name) const;
    // Destroys every root now, with callbacks.
    void clear();

private:
    friend class Node;
    friend class SceneManager;
    std::string name_;
    std::vector<std::unique_ptr<Node>> roots_;
};

// A load in progress. With allowSceneActivation false it stops at 0.9 and waits.
struct SceneLoad {
    std::string sceneName;
    float progress = 0;
    bool allowSceneActivation = true;
    bool done = false;
    std::function<void()> completed;
    bool isDone() const { return done; }
};

// Scenes are built in code: a builder registered under the scene's name
// creates its nodes and components when the scene is activated.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    SceneManager();
    ~SceneManager();

    static void registerScene(const std::string& name, Builder builder);
    static bool isSceneInBuild(const std::string& name);

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    // Replaces the active scene; the persistent nodes stay.
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    void loadScene(const std::string& name);  // at once
    // Called by the engine once a frame.
    void advance();
    void clearAll();
    // A load is under way (or waits to be let in).
    bool busy() const { return !loads_.empty(); }

private:
    void activate(const std::string& name);
    static std::map<std::string, Builder>& builders();
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
};

}  // namespace engine
