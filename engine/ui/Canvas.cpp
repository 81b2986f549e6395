/*
 * Works out a canvas's scale and keeps the sorted list of root canvases. The list lives in one
 * cache shared by all callers and is rebuilt when the engine, its hierarchy version or a listed
 * sort order differs from what was recorded.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::awake() {
    RectTransform::ensure(node());
    Engine::current().service<UiSystem>();
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0 ? constantScale : 1;
    const Screen& s = Screen::get();
    // Avoids dividing by zero, or taking the logarithm of a negative ratio.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    const float lw = std::log2(s.width() / referenceResolution.x);
    const float lh = std::log2(s.height() / referenceResolution.y);
    // Blending logarithms makes opposite ratios cancel. A screen twice the reference width and
    // half its height gives 1 and -1, so a match of 0.5 yields 2^0 = 1, where a plain average
    // would give 1.25.
    return std::exp2(lerp(lw, lh, clamp01(matchWidthOrHeight)));
}

bool Canvas::isRoot() const {
    for (Node* p = node()->parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

namespace {
struct RootCache {
    uint64_t engine = 0;
    uint64_t version = ~0ull;
    std::vector<Canvas*> roots;
    std::vector<int> orders;  // each root's sort order when sorted
};
RootCache& rootCache() {
    static RootCache cache;
    return cache;
}
}  // namespace

void Canvas::roots(std::vector<Canvas*>& out) {
    Engine& e = Engine::current();
    RootCache& cache = rootCache();
    bool valid = cache.engine == e.serial() && cache.version == e.hierarchyVersion();
    // The cached pointers are read only once serial and version match; otherwise they might point
    // to destroyed canvases.
    for (size_t i = 0; valid && i < cache.roots.size(); ++i) valid = cache.roots[i]->sortOrder == cache.orders[i];
    if (!valid) {
        cache.roots.clear();
        e.forEachObjectOfType<Canvas>([&](Canvas* c) {
            if (c->enabled() && c->isRoot()) cache.roots.push_back(c);
        });
        // Stable by hand: std::stable_sort may take a buffer from the heap.
        auto& r = cache.roots;
        // Insertion sort; the strict comparison never swaps equal orders, so ties keep the order
        // in which they were found.
        for (size_t i = 1; i < r.size(); ++i)
            for (size_t j = i; j > 0 && r[j]->sortOrder < r[j - 1]->sortOrder; --j) std::swap(r[j], r[j - 1]);
        cache.orders.clear();
        for (Canvas* c : r) cache.orders.push_back(c->sortOrder);
        cache.engine = e.serial();
        cache.version = e.hierarchyVersion();
    }
    // Copies into the caller's vector, which reuses its capacity when that is large enough.
    out.assign(cache.roots.begin(), cache.roots.end());
}

std::vector<Canvas*> Canvas::roots() {
    std::vector<Canvas*> out;
    roots(out);
    return out;
}

}  // namespace engine::ui
