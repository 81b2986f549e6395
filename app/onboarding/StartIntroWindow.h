#pragma once
#include <string>

namespace engine {
class Node;
}

// Builds the first-run window "startintro" in code: the page strip with its
// snap pager and every page, the Next/Prev row, the intro login button, the
// input blocker, the loading effect and the start fade. The root is built
// inactive; the hub names it after the key and activates it.
struct StartIntroWindow {
    static constexpr const char* kAsset = "Window_StartIntro";
    static engine::Node* build(engine::Node* parent, const std::string& key);
};
