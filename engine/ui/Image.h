#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// A sprite tinted by the colour, or the colour alone when there is no sprite.
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    std::string sprite;  // asset name, empty for a plain colour
    float cornerRadius = 0;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1 of the image shown, from the left, bottom or top
    bool fillFromEnd = false;
    bool preserveAspect = false;

    void setSprite(std::string name) { sprite = std::move(name); }
    // Resizes the rectangle to the sprite's pixel size.
    void setNativeSize();
    Vec2 nativeSize() const;
    std::string typeName() const override { return "Image"; }
};

// Coloured triangles in the node's local space.
class MeshGraphic : public Graphic {
public:
    struct Vertex {
        Vec2 position;
        Color color = Color::white();
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;  // three per triangle
    void clear() {
        vertices.clear();
        indices.clear();
    }
    void addTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    bool hitTest(Vec2 world) const override;
    std::string typeName() const override { return "MeshGraphic"; }
};

// A line through points in the node's local space.
class Polyline : public Graphic {
public:
    std::vector<Vec2> points;
    float thickness = 4;
    bool closed = false;
    Polyline() { raycastTarget = false; }
    std::string typeName() const override { return "Polyline"; }
};

}  // namespace engine::ui
