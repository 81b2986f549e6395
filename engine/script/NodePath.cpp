/*
 * Splits a slash-separated pattern into parts and tests it against the chain of names from a
 * tree's root down to each live node. The walk pushes a node's name on entry and pops it on exit,
 * so the shared name list describes the node being visited. The parts are views into the caller's
 * pattern, which must outlive the search.
 */
#include "engine/script/NodePath.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace engine {
namespace {

std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    while (!s.empty()) {
        const size_t slash = s.find('/');
        std::string_view part = s.substr(0, slash);
        // Empty parts are dropped, so "/a//b/" splits the same as "a/b".
        if (!part.empty()) out.push_back(part);
        if (slash == std::string_view::npos) break;
        s.remove_prefix(slash + 1);
    }
    return out;
}

bool match(const std::vector<std::string_view>& pat, size_t p, const std::vector<std::string_view>& names, size_t n) {
    if (p == pat.size()) return n == names.size();
    if (pat[p] == "**") {
        for (size_t k = n; k <= names.size(); ++k)
            if (match(pat, p + 1, names, k)) return true;
        return false;
    }
    if (n == names.size()) return false;
    if (pat[p] != "*" && pat[p] != names[n]) return false;
    return match(pat, p + 1, names, n + 1);
}

void walk(Node* node, std::vector<std::string_view>& names, const std::vector<std::string_view>& pat,
          std::vector<Node*>& out) {
    // Returning before the children are visited hides the whole subtree of a node that is going
    // away.
    if (!node || !node->alive() || node->destroyPending()) return;
    names.push_back(node->name());
    // A literal last part rules out most nodes before the full match (scripts poll paths every frame).
    const std::string_view last = pat.back();
    const bool named = last != "*" && last != "**";
    if ((!named || names.back() == last) && match(pat, 0, names, 0)) out.push_back(node);
    for (size_t i = 0; i < node->childCount(); ++i) walk(node->child(i), names, pat, out);
    names.pop_back();
}

}  // namespace

bool NodePath::matches(std::string_view pattern, const std::vector<std::string_view>& names) {
    return match(split(pattern), 0, names, 0);
}

std::vector<Node*> NodePath::findAll(std::string_view pattern) {
    const auto pat = split(pattern);
    std::vector<Node*> out;
    // walk reads pat.back(), so a pattern without parts must stop here.
    if (pat.empty()) return out;
    std::vector<std::string_view> names;
    auto& scenes = Engine::current().scenes();
    for (Scene* s : {&scenes.active(), &scenes.persistent()})
        for (size_t i = 0; i < s->rootCount(); ++i) walk(s->root(i), names, pat, out);
    return out;
}

Node* NodePath::findActive(std::string_view pattern) {
    for (Node* n : findAll(pattern))
        if (n->activeInHierarchy()) return n;
    return nullptr;
}

}  // namespace engine
