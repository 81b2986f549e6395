#pragma once
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/fx/ScreenBlur.h"
#include "engine/render/Fonts.h"
#include "engine/ui/Geometry.h"

#include <SDL_render.h>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Node;
namespace ui {
class BlurredBackdrop;
class Canvas;
class Image;
class Label;
class MeshGraphic;
class Polyline;
}  // namespace ui

// Draws the root canvases onto the display, lowest sort order first, each
// tree in order so later siblings cover earlier ones. Sprite and glyph
// textures are made once and kept.
class UiRenderer : public Service {
public:
    UiRenderer();
    ~UiRenderer() override;
    // Makes the renderer and hooks it to the display and to text layout.
    static UiRenderer& install();

    // Builds this frame's geometry; true when it differs from what was last
    // drawn (or the textures it uses were remade), so the frame must be drawn.
    bool prepare();
    // Draws the geometry prepared last onto the display's renderer; with an
    // area, only the runs that reach into it, clipped to it.
    void submit(const SDL_Rect* area = nullptr);
    // Where the frame prepared last differs from the one drawn before it
    // (old and new places of what changed), as up to `max` areas that do not
    // overlap: how many, or -1 when the whole frame must be drawn. Changes far
    // apart stay apart, so two small movers do not redraw what lies between.
    static constexpr int kMaxDamageAreas = 4;
    int damage(SDL_Rect* areas, int max) const;
    // Both, at once (screenshots and callers that always draw).
    void draw();
    struct Stats {
        int graphics = 0;
        int glyphs = 0;
        int textures = 0;
    };
    const Stats& lastFrame() const { return stats_; }

private:
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0, ascent = 0;
    };
    void drawNode(Node* n, std::optional<ui::Rect> clip, float alpha);
    void drawImage(const ui::Image& img, float alpha);
    void drawLabel(const ui::Label& label, float alpha);
    void drawMesh(const ui::MeshGraphic& mesh, float alpha);
    void drawPolyline(const ui::Polyline& line, float alpha);
    void drawBackdrop(const ui::BlurredBackdrop& backdrop, float alpha);
    void setClip(const std::optional<ui::Rect>& clip);
    // Adds triangles to the frame; indices count from the first of `v`.
    void geometry(SDL_Texture* tex, const SDL_Vertex* v, int vertices, const int* idx, int indices);
    void fillScreen(SDL_Color color);
    // A run of triangles drawn with one texture and one clip.
    struct Batch {
        SDL_Texture* texture = nullptr;
        bool clipped = false;
        int clip[4] = {0, 0, 0, 0};
        bool fill = false;  // a fill of the whole clip in `color`, no triangles
        bool copy = false;  // the blurred frame over the whole screen, within the clip, tinted `color`
        uint32_t color = 0;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        // What the run covers on screen, in pixels (y down), within its clip.
        float bounds[4] = {0, 0, 0, 0};  // x0, y0, x1, y1
        bool operator==(const Batch&) const = default;
        // The same drawing wherever its triangles sit in the frame's lists.
        bool samePlace(const Batch& o) const;
    };
    struct FrameList {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Batch> batches;
        void clear();
        bool operator==(const FrameList& o) const;
    };
    // The sprite's texture for drawing it `width` x `height` pixels on screen.
    SDL_Texture* spriteTexture(const std::string& name, float width, float height);
    void dropSprites();
    SDL_Texture* placeholder();
    const Glyph& glyph(char32_t cp, bool bold, const std::string& language, int px);
    // A character with the combining marks after it, shaped as one.
    const Glyph& cluster(const std::u32string& text, bool bold, const std::string& language, int px);
    void dropTextures();
    Glyph makeGlyph(SDL_Surface* surface, TTF_Font* font);
    template <class Map>
    static void dropAll(Map& glyphs);
    static void destroyTexture(SDL_Texture* t);

    // A point of the layout (y up, in units) on the picture (y down, in pixels).
    SDL_FPoint toPixels(Vec2 p) const { return {p.x * px_, (layoutHeight_ - p.y) * px_}; }
    SDL_Renderer* renderer_ = nullptr;
    // Pixels per layout unit, and the layout's height, for this frame.
    float px_ = 1;
    float layoutHeight_ = 0;
    std::unique_ptr<Fonts> fonts_;
    // A sprite's textures, one per size it is drawn at (a drawing is
    // rasterised at the size it is drawn, in quarter-octave steps).
    struct SpriteSize {
        int w = 0, h = 0;
        SDL_Texture* texture = nullptr;
        uint64_t usedInFrame = 0;
    };
    struct SpriteTextures {
        bool missing = false;
        std::vector<SpriteSize> sizes;
    };
    std::map<std::string, SpriteTextures> sprites_;
    uint64_t frame_ = 0;
    int spriteGeneration_ = -1;
    SDL_Texture* placeholder_ = nullptr;
    std::map<std::tuple<int, int, char32_t, bool>, Glyph> glyphs_;
    std::map<std::tuple<int, int, bool, std::u32string>, Glyph> clusters_;
    std::optional<ui::Rect> clip_;
    Stats stats_;
    // What is being built, and what was drawn last; swapped, so both keep their room.
    FrameList building_, drawn_;
    uint64_t textureEpoch_ = 0;  // moves whenever textures are remade, so a reused address never reads as unchanged
    uint64_t drawnEpoch_ = ~0ull;
    bool hasDrawn_ = false;
    // The damage of the frame prepared last: none, a few areas, or the whole frame.
    bool damageWhole_ = true;
    std::array<SDL_Rect, kMaxDamageAreas> damage_{};
    int damageCount_ = 0;
    void computeDamage();
    void addDamage(const SDL_Rect& r);
    std::vector<ui::Canvas*> roots_;
    // The blurred backdrop: where this frame is captured (the first batch
    // drawn after the capture node, -1 for none), the nodes asked for, and
    // the texture the blurred copy is uploaded to.
    void prepareBlur();
    void captureBlur();
    bool prefixUnchanged() const;
    std::vector<Node*> captureNodes_;
    int split_ = -1;
    int drawnSplit_ = -1;
    bool blurAgain_ = false;
    SDL_Texture* blurTexture_ = nullptr;
    int blurW_ = 0, blurH_ = 0;
    std::vector<uint32_t> readback_;
    bool blurFailLogged_ = false;
    const char* rendererName() const;
    void blurFailed(const std::string& why);
    fx::BlurSettings blurredWith_;
    // Scratch for one image's shape, kept between frames.
    std::vector<Vec2> outline_;
    std::vector<SDL_Vertex> shapeVertices_;
    std::vector<int> shapeIndices_;
    // Scratch for triangles too large to draw whole.
    std::vector<SDL_Vertex> splitVertices_;
    std::vector<int> splitIndices_;
};

template <class Map>
void UiRenderer::dropAll(Map& glyphs) {
    for (auto& entry : glyphs)
        if (entry.second.texture) destroyTexture(entry.second.texture);
    glyphs.clear();
}

}  // namespace engine
