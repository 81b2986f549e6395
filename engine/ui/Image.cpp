/*
 * Sizes an image's rectangle to its sprite, and hit-tests a mesh triangle by triangle instead of
 * by its rectangle.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/Sprites.h"

namespace engine::ui {

Vec2 Image::nativeSize() const {
    // With no sprite the present size is returned, so setNativeSize leaves a plain colour as it
    // is.
    if (sprite.empty()) return rectTransform() ? rectTransform()->size() : Vec2{};
    return Sprites::get().size(sprite);
}

void Image::setNativeSize() {
    if (auto* rt = rectTransform()) rt->setSize(nativeSize());
}

bool MeshGraphic::hitTest(Vec2 world) const {
    auto* rt = rectTransform();
    if (!rt) return false;
    const Vec2 p = rt->worldToLocalPoint(world);
    auto cross = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        // Triangles whose indices fall outside vertices are skipped, not read.
        if (ia < 0 || ib < 0 || ic < 0 || size_t(std::max({ia, ib, ic})) >= vertices.size()) continue;
        const Vec2 a = vertices[ia].position, b = vertices[ib].position, c = vertices[ic].position;
        const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        // The point is inside when no two edge tests have opposite signs, so either winding works
        // and points on an edge count.
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace engine::ui
