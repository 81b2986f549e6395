#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// Finds nodes by a path of names joined by "/", where "*" stands for any one
// level and "**" for any number of levels (none included). Roots of the
// active scene come first, then those kept across loads; each tree is walked
// in order, parents before children.
class NodePath {
public:
    static std::vector<Node*> findAll(std::string_view pattern);
    // The first match that is active in its hierarchy, or nullptr.
    static Node* findActive(std::string_view pattern);
    static bool matches(std::string_view pattern, const std::vector<std::string_view>& names);
};

}  // namespace engine
