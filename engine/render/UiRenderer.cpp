/*
 * Turns the canvas trees into a list of draw batches and replays that list through SDL. prepare()
 * walks the nodes; the draw methods turn each graphic into triangles, fills or copies, which land
 * in building_. That list is compared with drawn_, the frame last accepted, and swapped in only
 * when something differs. damage() then tells which areas changed, and submit() draws drawn_,
 * whole or within one area. The batches hold bare texture pointers, so textureEpoch_ is raised
 * when textures are dropped, which forces a full redraw. For blurred backdrops, split_ marks the
 * batch before which the screen is read back and blurred.
 */
#include "engine/render/UiRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets/Sprites.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/fx/ScreenBlur.h"
#include "engine/locale/Utf8.h"
#include "engine/render/Display.h"
#include "engine/ui/BlurredBackdrop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

// The glyph and cluster caches are held to this many entries each.
constexpr size_t kMaxGlyphs = 8192;
constexpr int kMaxTextureSide = 4096;
// A sprite may exceed this count when more of its sizes are drawn within a single frame.
constexpr size_t kSpriteSizesKept = 3;

SDL_Color toSdl(Color c, float alpha) {
    // Adding a half rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. An alpha below
    // about 0.002 becomes 0, which several draw methods take as nothing to draw.
    auto b = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a * alpha)};
}

// The root of the area factor gives one scale for both axes: a matrix that stretches x by 2 and y
// by 8 counts as 4. The sign is dropped, so a mirrored node keeps a positive scale.
float matrixScale(const ui::Affine2& m) { return std::sqrt(std::fabs(m.determinant())); }

}  // namespace

void UiRenderer::destroyTexture(SDL_Texture* t) { SDL_DestroyTexture(t); }

UiRenderer::UiRenderer() : fonts_(std::make_unique<Fonts>()) {}

UiRenderer::~UiRenderer() {
    // The installed metrics may refer to fonts_, which is destroyed after this body, so they are
    // replaced while it still lives.
    ui::FontMetrics::install(nullptr);
    if (auto* e = Engine::currentOrNull())
        if (auto* d = e->findService<Display>()) {
            d->drawFrame = nullptr;
            d->frameDamage = nullptr;
            d->rendererClosing = nullptr;
        }
    dropTextures();
}

UiRenderer& UiRenderer::install() {
    Engine& e = Engine::current();
    // The display first, so it outlives the renderer's textures.
    Display& d = e.service<Display>();
    UiRenderer& r = e.service<UiRenderer>();
    // prepare() has to come first in a frame: it builds the list and the damage that the other
    // callbacks read.
    d.prepareFrame = [&r] { return r.prepare(); };
    d.drawFrame = [&r](const SDL_Rect* area) { r.submit(area); };
    d.frameDamage = [&r](SDL_Rect* areas, int max) { return r.damage(areas, max); };
    // Destroying an SDL renderer frees its textures too, so the caches must let go of theirs
    // beforehand or they would be left with dangling pointers.
    d.rendererClosing = [&r] { r.dropTextures(); };
    if (r.fonts_->ok()) ui::FontMetrics::install(std::make_shared<TtfFontMetrics>(*r.fonts_));
    return r;
}

// Clearing the map also forgets which names were missing, so they are looked up again. The epoch
// is raised because a new texture may get the address of a freed one, and a batch compared by
// pointer would then look unchanged.
void UiRenderer::dropSprites() {
    for (auto& [name, textures] : sprites_)
        for (const SpriteSize& z : textures.sizes)
            if (z.texture) SDL_DestroyTexture(z.texture);
    sprites_.clear();
    ++textureEpoch_;
}

// The fonts stay open, since they do not depend on the SDL renderer; textures are made again when
// next drawn. drawn_ still holds the old pointers after this, and the raised epoch makes the next
// prepare() replace that list.
void UiRenderer::dropTextures() {
    dropSprites();
    dropAll(glyphs_);
    dropAll(clusters_);
    if (placeholder_) SDL_DestroyTexture(placeholder_);
    placeholder_ = nullptr;
    if (blurTexture_) SDL_DestroyTexture(blurTexture_);
    blurTexture_ = nullptr;
    blurW_ = blurH_ = 0;
    ++textureEpoch_;
}

// The vectors keep their capacity, so later frames of a like size reuse the storage.
void UiRenderer::FrameList::clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

// The test for empty comes before memcmp because an empty vector may give a null pointer, which
// memcmp does not accept even for zero bytes.
bool UiRenderer::FrameList::operator==(const FrameList& o) const {
    // Byte-wise: a vertex is plain floats and bytes, and a moved one must read as moved.
    return batches == o.batches && indices == o.indices && vertices.size() == o.vertices.size() &&
           (vertices.empty() || std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
}

// Returns whether the new frame differs from the one drawn last. On false, drawn_ is left as it
// was and still describes the screen, and the list just built is thrown away by the next call.
bool UiRenderer::prepare() {
    Display& d = Display::get();
    if (d.renderer() != renderer_) {
        dropTextures();  // textures belong to the renderer that made them (none left after a close)
        renderer_ = d.renderer();
        // Blur that failed on the old renderer gets another chance on the new one.
        blurFailLogged_ = false;
    }
    if (!renderer_) return false;
    px_ = d.scale();
    // Layout has y pointing up and pixels have it pointing down; this height is what the clip
    // conversions subtract from.
    layoutHeight_ = float(d.height());
    stats_ = {};
    const int gen = Sprites::get().generation();
    if (gen != spriteGeneration_) {
        dropSprites();
        spriteGeneration_ = gen;
    }
    // Counted up before anything is drawn: spriteTexture() stamps sizes with this number to know
    // which ones the current frame already uses.
    ++frame_;
    building_.clear();
    clip_ = std::nullopt;
    // Must precede the walk: drawNode() looks for the capture nodes collected here, and
    // drawBackdrop() needs the blur texture.
    prepareBlur();
    ui::Canvas::roots(roots_);
    // Drawing moves nothing.
    const ui::RectTransform::FrozenPass frozen;
    // Later roots are drawn over earlier ones. A canvas with a transparent clear colour adds no
    // fill, so what came before it shows through.
    for (ui::Canvas* c : roots_) {
        if (c->clearColor.a > 0) {
            setClip(std::nullopt);
            fillScreen(toSdl(c->clearColor, 1));
        }
        drawNode(c->node(), std::nullopt, 1);
    }
    size_t spriteTextures = 0;
    for (const auto& [name, textures] : sprites_) spriteTextures += textures.sizes.size();
    // Counts cache entries, including those whose texture could not be made; the placeholder and
    // the blur texture are left out.
    stats_.textures = int(spriteTextures + glyphs_.size() + clusters_.size());
    auto* blur = Engine::current().findService<fx::ScreenBlur>();
    // New blur settings show at once, though nothing else moved.
    const bool blurMoved = split_ >= 0 && blur && !(blur->settings == blurredWith_);
    const bool changed = !hasDrawn_ || drawnEpoch_ != textureEpoch_ || blurMoved || !(building_ == drawn_);
    if (changed) {
        // What lies beneath the backdrop is blurred again only when it changed.
        blurAgain_ = split_ >= 0 && !prefixUnchanged();
        // prefixUnchanged() compares split_ with the previous value of this field, so it is
        // renewed only after that call.
        drawnSplit_ = split_;
        computeDamage();
        // Swapped after the comparisons, which need the new frame in building_ and the old one in
        // drawn_. Swapping rather than copying also hands the old storage back for the next frame.
        building_.vertices.swap(drawn_.vertices);
        building_.indices.swap(drawn_.indices);
        building_.batches.swap(drawn_.batches);
        drawnEpoch_ = textureEpoch_;
        hasDrawn_ = true;
    }
    return changed;
}

// Compares two batches while ignoring where their data starts. If an early label gains a glyph,
// the offsets of the later batches shift by 4 vertices and 6 indices, yet those batches look the
// same on screen. Vertex and index contents are compared by the callers.
bool UiRenderer::Batch::samePlace(const Batch& o) const {
    Batch a = *this, b = o;
    a.firstVertex = b.firstVertex = 0;
    a.firstIndex = b.firstIndex = 0;
    return a == b;
}

namespace {

// The pixels a run touches: its bounds widened to whole pixels, one more
// each side for the rasteriser's rounding and smoothing.
SDL_Rect pixelsOf(const float b[4]) {
    const int x0 = int(std::floor(b[0])) - 1, y0 = int(std::floor(b[1])) - 1;
    const int x1 = int(std::ceil(b[2])) + 1, y1 = int(std::ceil(b[3])) + 1;
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Widened before multiplying, so that large areas do not overflow an int.
long long areaOf(const SDL_Rect& r) { return (long long)r.w * r.h; }

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

}  // namespace

// Adds one changed area and keeps the stored areas free of overlap. With 0..10 and 20..30 stored
// across the same rows, adding 5..25 takes in the first to become 0..25, then meets the second and
// ends as the single area 0..30. Empty areas are ignored.
void UiRenderer::addDamage(const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    SDL_Rect add = r;
    // Whatever it touches takes it in; the grown area may then touch others.
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < damageCount_; ++i)
            if (SDL_HasIntersection(&damage_[size_t(i)], &add)) {
                add = unionOf(add, damage_[size_t(i)]);
                // The last entry fills the gap, as the order of areas carries no meaning. Each
                // merge removes one entry, so the outer loop must end.
                damage_[size_t(i)] = damage_[size_t(--damageCount_)];
                merged = true;
                break;
            }
    }
    if (damageCount_ < kMaxDamageAreas) {
        damage_[size_t(damageCount_++)] = add;
        return;
    }
    // No room: it joins the area it grows least, and that one takes in what it then touches.
    int best = 0;
    // Negative means no candidate yet, so the first area is taken whatever it grows by.
    long long growth = -1;
    for (int i = 0; i < damageCount_; ++i) {
        const long long g = areaOf(unionOf(damage_[size_t(i)], add)) - areaOf(damage_[size_t(i)]);
        if (growth < 0 || g < growth) {
            growth = g;
            best = i;
        }
    }
    const SDL_Rect joined = unionOf(damage_[size_t(best)], add);
    damage_[size_t(best)] = damage_[size_t(--damageCount_)];
    // One slot was freed just above and merging can only free more, so this call finds room and
    // does not come back here.
    addDamage(joined);
}

void UiRenderer::computeDamage() {
    // Called with the new frame in building_ and the one on screen in drawn_.
    damageCount_ = 0;
    // Batches are compared pairwise by position. A different count would pair unrelated ones, and
    // a new epoch means the pointers cannot be compared, so both redraw everything.
    damageWhole_ = !hasDrawn_ || drawnEpoch_ != textureEpoch_ || building_.batches.size() != drawn_.batches.size();
    if (damageWhole_) return;
    for (size_t i = 0; i < building_.batches.size(); ++i) {
        const Batch& a = building_.batches[i];
        const Batch& b = drawn_.batches[i];
        bool same = a.samePlace(b);
        // Fills and copies carry no vertices, so samePlace() alone decides for them.
        if (same && a.vertexCount > 0)
            same = std::memcmp(building_.vertices.data() + a.firstVertex, drawn_.vertices.data() + b.firstVertex,
                               size_t(a.vertexCount) * sizeof(SDL_Vertex)) == 0 &&
                   std::equal(building_.indices.begin() + a.firstIndex, building_.indices.begin() + a.firstIndex + a.indexCount,
                              drawn_.indices.begin() + b.firstIndex);
        if (same) continue;
        // What was there goes, and what is there now comes.
        addDamage(pixelsOf(a.bounds));
        addDamage(pixelsOf(b.bounds));
    }
    // Cut to the screen after merging. Areas wholly outside drop out, and the rest move down in
    // place, which works because kept is never ahead of i.
    const SDL_Rect screen{0, 0, Display::get().pixelWidth(), Display::get().pixelHeight()};
    int kept = 0;
    for (int i = 0; i < damageCount_; ++i) {
        SDL_Rect c;
        if (SDL_IntersectRect(&damage_[size_t(i)], &screen, &c)) damage_[size_t(kept++)] = c;
    }
    damageCount_ = kept;
}

// Returns -1 to ask for the whole frame, otherwise the number of areas written. Zero is possible
// when the changes lay outside the screen.
int UiRenderer::damage(SDL_Rect* areas, int max) const {
    // A frame with a blurred backdrop reads back what it drew beneath it: all of it is drawn.
    if (damageWhole_ || split_ >= 0) return -1;
    const int n = std::min(damageCount_, max);
    for (int i = 0; i < n; ++i) areas[i] = damage_[size_t(i)];
    return n;
}

// Draws the accepted frame, in full when area is null and otherwise only inside it. It changes
// nothing in drawn_, so it can run once for each damaged area. If the display has switched
// renderers since prepare(), nothing is drawn, because the textures belong to the old one.
void UiRenderer::submit(const SDL_Rect* area) {
    if (!renderer_ || renderer_ != Display::get().renderer()) return;
    // What an opaque fill of the whole screen covers is never seen: drawing starts at the last one.
    size_t first = 0;
    // With a capture, what lies beneath it must be drawn before it is read.
    const size_t searchEnd = split_ >= 0 ? std::min(size_t(split_), drawn_.batches.size()) : drawn_.batches.size();
    // Walks backwards, testing i before lowering it, so the unsigned counter stops at 0 without
    // wrapping.
    for (size_t i = searchEnd; i-- > 0;) {
        const Batch& b = drawn_.batches[i];
        // The low byte of the packed colour is alpha. A translucent fill lets the batches beneath
        // it show and cannot serve as the start.
        if (b.fill && !b.clipped && (b.color & 0xFF) == 0xFF) {
            first = i;
            break;
        }
    }
    // Mirrors whether SDL has a clip set, so that the clip is lifted before an unclipped batch and
    // none is left behind at the end.
    bool clipped = false;
    for (size_t i = first; i < drawn_.batches.size(); ++i) {
        const Batch& b = drawn_.batches[i];
        if (int(i) == split_) {
            if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
            clipped = false;
            captureBlur();
        }
        if (area) {
            // Only what reaches into the area, and only inside it.
            SDL_Rect r = pixelsOf(b.bounds);
            if (!SDL_IntersectRect(&r, area, &r)) continue;
            // The clip is the area itself, narrowed by the batch's own clip where it has one; if
            // the two do not meet, the batch shows nothing here.
            SDL_Rect c = *area;
            if (b.clipped) {
                const SDL_Rect own{b.clip[0], b.clip[1], b.clip[2], b.clip[3]};
                if (!SDL_IntersectRect(&own, area, &c)) continue;
            }
            SDL_RenderSetClipRect(renderer_, &c);
            clipped = true;
        } else if (b.clipped) {
            const SDL_Rect r{b.clip[0], b.clip[1], b.clip[2], b.clip[3]};
            SDL_RenderSetClipRect(renderer_, &r);
            clipped = true;
        } else if (clipped) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipped = false;
        }
        if (b.fill) {
            SDL_SetRenderDrawColor(renderer_, Uint8(b.color >> 24), Uint8(b.color >> 16), Uint8(b.color >> 8), Uint8(b.color));
            SDL_RenderFillRect(renderer_, nullptr);
            continue;
        }
        if (b.copy) {
            SDL_SetTextureColorMod(b.texture, Uint8(b.color >> 24), Uint8(b.color >> 16), Uint8(b.color >> 8));
            SDL_SetTextureAlphaMod(b.texture, Uint8(b.color));
            // The copy covers the whole target and the clip set above cuts out the backdrop's
            // rectangle, so the blurred picture lines up with the screen it was taken from.
            SDL_RenderCopy(renderer_, b.texture, nullptr, nullptr);
            continue;
        }
        // Indices count from the batch's own first vertex, so offsetting the vertex pointer is
        // enough.
        SDL_RenderGeometry(renderer_, b.texture, drawn_.vertices.data() + b.firstVertex, b.vertexCount,
                           drawn_.indices.data() + b.firstIndex, b.indexCount);
    }
    if (clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    // The capture point may lie behind the last batch: with 5 batches and split_ at 5, the loop
    // ends at 4 and never meets it.
    if (split_ >= 0 && size_t(split_) >= drawn_.batches.size()) captureBlur();
}

// Settles whether this frame may blur: it collects the capture nodes and makes sure the texture
// fits the screen. split_ stays at -1 until drawNode() reaches one of those nodes.
void UiRenderer::prepareBlur() {
    split_ = -1;
    captureNodes_.clear();
    auto* blur = Engine::current().findService<fx::ScreenBlur>();
    // Off, or disabled for this renderer by a failure (logged once).
    if (!blur || !blur->capturing() || blur->settings.iterations < 1 || blurFailLogged_) {
        if (blurTexture_) {
            SDL_DestroyTexture(blurTexture_);
            blurTexture_ = nullptr;
            blurW_ = blurH_ = 0;
            ++textureEpoch_;
        }
        return;
    }
    if (auto* list = Engine::current().findService<ui::BlurredBackdrops>())
        for (ui::BlurredBackdrop* b : list->enabled())
            if (b->alive() && b->isActiveAndEnabled())
                if (Node* n = b->captureNode()) captureNodes_.push_back(n);
    // The texture is kept here, ready for when a backdrop shows again at the same screen size.
    if (captureNodes_.empty()) return;
    // At the screen's size: the blur is stretched to it on the CPU, since the
    // software renderer scales a modulated copy slowly (a fresh surface each draw).
    const Display& d = Display::get();
    const int w = d.pixelWidth(), h = d.pixelHeight();
    if (blurTexture_ && w == blurW_ && h == blurH_) return;
    if (blurTexture_) SDL_DestroyTexture(blurTexture_);
    // Opaque pixels without an alpha channel: a software renderer blends a
    // copy of them at the backdrop's alpha with its fast surface-alpha blit
    // (a tint other than white takes its slower modulating one).
    blurTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    blurW_ = blurTexture_ ? w : 0;
    blurH_ = blurTexture_ ? h : 0;
    // Raised even when creation failed, as drawn_ may still point at the texture just destroyed.
    ++textureEpoch_;
    if (!blurTexture_) {
        blurFailed(std::string("no texture for the blurred copy: ") + SDL_GetError());
        return;
    }
    // SDL starts a texture without an alpha channel with blending off; the alpha mod would then
    // have no effect and a fading backdrop would cover fully.
    SDL_SetTextureBlendMode(blurTexture_, SDL_BLENDMODE_BLEND);
}

const char* UiRenderer::rendererName() const {
    SDL_RendererInfo info{};
    // The name is SDL's own string, not part of the local struct, so it may be returned.
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "unknown";
}

// The flag set here does more than quiet the log: prepareBlur() reads it as an off switch, drops
// the texture and raises the epoch, so the next frame is redrawn without blur.
void UiRenderer::blurFailed(const std::string& why) {
    // Once per renderer: the screen still shows, unblurred, frame after frame.
    if (blurFailLogged_) return;
    blurFailLogged_ = true;
    Log::tagged(LogLevel::Error, "UIBlur", std::string("UI blur disabled on ") + rendererName() + ": " + why);
}

// Tells whether the blur already held can be used again, by comparing the batches before the split
// in both lists. The stored result must also match the texture's size and the current settings,
// otherwise an unchanged screen would still show a stale blur.
bool UiRenderer::prefixUnchanged() const {
    // building_ holds the new frame, drawn_ the one drawn last.
    auto* blur = Engine::current().findService<fx::ScreenBlur>();
    if (!blur || !blur->hasResult() || blur->stretchedWidth() != blurW_ || blur->stretchedHeight() != blurH_ ||
        !(blur->settings == blurredWith_))
        return false;
    if (!hasDrawn_ || drawnEpoch_ != textureEpoch_ || drawnSplit_ != split_ || size_t(split_) > drawn_.batches.size() ||
        size_t(split_) > building_.batches.size())
        return false;
    for (int i = 0; i < split_; ++i) {
        const Batch& a = building_.batches[size_t(i)];
        const Batch& b = drawn_.batches[size_t(i)];
        if (!a.samePlace(b)) return false;
        if (a.vertexCount > 0 && std::memcmp(building_.vertices.data() + a.firstVertex, drawn_.vertices.data() + b.firstVertex,
                                             size_t(a.vertexCount) * sizeof(SDL_Vertex)) != 0)
            return false;
        if (!std::equal(building_.indices.begin() + a.firstIndex, building_.indices.begin() + a.firstIndex + a.indexCount,
                        drawn_.indices.begin() + b.firstIndex))
            return false;
    }
    return true;
}

// Called by submit() once the batches beneath the backdrops are drawn and before the first one
// above them. It reads the screen, blurs it and loads the result into the texture that the copy
// batches use.
void UiRenderer::captureBlur() {
    auto* blur = Engine::current().findService<fx::ScreenBlur>();
    if (!blur || !blurTexture_ || !blurAgain_) return;
    // Cleared before the work starts, so submitting the same frame again does not repeat the slow
    // read-back.
    blurAgain_ = false;
    const Display& d = Display::get();
    const int w = d.pixelWidth(), h = d.pixelHeight();
    readback_.resize(size_t(w) * size_t(h));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readback_.data(), w * 4) != 0) {
        blurFailed(std::string("the frame cannot be read: ") + SDL_GetError());
        return;
    }
    // Noted before the blur can fail. Otherwise prepare() would go on seeing new settings and
    // report a change on every frame.
    blurredWith_ = blur->settings;
    if (!blur->blur(readback_.data(), w, h, w * 4, rendererName())) return;
    if (const uint32_t* full = blur->stretched(blurW_, blurH_)) SDL_UpdateTexture(blurTexture_, nullptr, full, blurW_ * 4);
}

// Draws the whole frame even when prepare() finds no change.
void UiRenderer::draw() {
    prepare();
    submit();
}

void UiRenderer::setClip(const std::optional<ui::Rect>& clip) { clip_ = clip; }

void UiRenderer::fillScreen(SDL_Color k) {
    Batch b;
    b.fill = true;
    // Packed from red in the top byte down to alpha in the lowest: opaque red is 0xFF0000FF.
    // submit() unpacks it in the same order.
    b.color = uint32_t(k.r) << 24 | uint32_t(k.g) << 16 | uint32_t(k.b) << 8 | k.a;
    b.firstVertex = int(building_.vertices.size());
    b.firstIndex = int(building_.indices.size());
    const Display& d = Display::get();
    b.bounds[2] = float(d.pixelWidth());
    b.bounds[3] = float(d.pixelHeight());
    building_.batches.push_back(b);
}

// Draws a node's own graphics and then its children, so children lie on top. clip and alpha are
// passed by value, so what a mask or group changes here reaches the subtree but not the siblings.
void UiRenderer::drawNode(Node* n, std::optional<ui::Rect> clip, float alpha) {
    if (!n->activeInHierarchy()) return;
    // The first capture node reached: what was drawn until now is what the backdrops blur.
    if (split_ < 0 && !captureNodes_.empty() && std::find(captureNodes_.begin(), captureNodes_.end(), n) != captureNodes_.end())
        split_ = int(building_.batches.size());
    for (auto& c : n->components()) {
        auto* g = dynamic_cast<ui::CanvasGroup*>(c.get());
        if (!g || !g->alive() || !g->enabled()) continue;
        // Groups multiply down the tree, 0.5 inside 0.5 giving 0.25, unless a group starts afresh
        // with its own value.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    }
    if (alpha <= 0.001f) return;
    bool drawOwn = true;
    if (auto* m = n->getComponent<ui::Mask>(); m && m->isActiveAndEnabled()) {
        if (auto* rt = ui::RectTransform::of(n)) {
            // The clip is an upright rectangle, so a rotated mask clips to the box around it.
            // Nested masks can only narrow the clip.
            const ui::Rect b = rt->worldBounds();
            clip = clip ? clip->intersect(b) : b;
        }
        // Hides only the graphics on the mask's own node; its children are still drawn.
        drawOwn = m->showMaskGraphic;
    }
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;
    if (drawOwn) {
        for (auto& c : n->components()) {
            auto* g = dynamic_cast<ui::Graphic*>(c.get());
            if (!g || !g->alive() || !g->enabled()) continue;
            // Set anew for each graphic, since geometry() and the draw methods read the clip from
            // clip_ rather than taking it as an argument.
            setClip(clip);
            ++stats_.graphics;
            if (auto* img = dynamic_cast<ui::Image*>(g)) drawImage(*img, alpha);
            else if (auto* label = dynamic_cast<ui::Label*>(g)) drawLabel(*label, alpha);
            else if (auto* mesh = dynamic_cast<ui::MeshGraphic*>(g)) drawMesh(*mesh, alpha);
            else if (auto* line = dynamic_cast<ui::Polyline*>(g)) drawPolyline(*line, alpha);
            else if (auto* backdrop = dynamic_cast<ui::BlurredBackdrop*>(g)) drawBackdrop(*backdrop, alpha);
        }
    }
    for (size_t i = 0; i < n->childCount(); ++i) drawNode(n->child(i), clip, alpha);
}

namespace {

// The software rasteriser's fixed-point sums overflow on triangles much over
// a thousand pixels across (they draw as torn wedges): a larger one is halved
// along its longest side until each piece is at most this long.
constexpr float kMaxTriangleSide = 512;

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    SDL_Vertex m = a;
    m.position = {(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2};
    m.tex_coord = {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2};
    // The extra 1 rounds halves up, and the sum is done in int, so it cannot overflow a byte: 255
    // and 255 stay 255, while 0 and 255 give 128.
    m.color = {Uint8((a.color.r + b.color.r + 1) / 2), Uint8((a.color.g + b.color.g + 1) / 2), Uint8((a.color.b + b.color.b + 1) / 2),
               Uint8((a.color.a + b.color.a + 1) / 2)};
    return m;
}

// Squared length, compared with the squared limit to spare the square root.
float side2(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = a.position.x - b.position.x, dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

// Each cut puts a vertex in the middle of the longest side and keeps the corner order. Sides of
// 1000, 1000 and about 1414 shrink to a longest side of 1000, then 707, then 500, giving 8 pieces
// after three rounds. The depth bounds the recursion: from 12, at most 4096 pieces come of one
// triangle.
void split(std::vector<SDL_Vertex>& out, const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
    const float ab = side2(a, b), bc = side2(b, c), ca = side2(c, a);
    const float longest = std::max({ab, bc, ca});
    if (depth <= 0 || longest <= kMaxTriangleSide * kMaxTriangleSide) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    if (longest == ab) {
        const SDL_Vertex m = midpoint(a, b);
        split(out, a, m, c, depth - 1);
        split(out, m, b, c, depth - 1);
    } else if (longest == bc) {
        const SDL_Vertex m = midpoint(b, c);
        split(out, a, b, m, depth - 1);
        split(out, a, m, c, depth - 1);
    } else {
        const SDL_Vertex m = midpoint(c, a);
        split(out, a, b, m, depth - 1);
        split(out, m, b, c, depth - 1);
    }
}

}  // namespace

// Appends triangles, already in pixels, to the frame being built. They extend the last batch when
// texture and clip agree, and otherwise start a new one. The input is copied, so callers may reuse
// their buffers straight away.
void UiRenderer::geometry(SDL_Texture* tex, const SDL_Vertex* v, int vertices, const int* idx, int indices) {
    if (vertices <= 0 || indices <= 0) return;
    bool large = false;
    for (int i = 0; i + 2 < indices && !large; i += 3) {
        const SDL_Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        large = std::max({side2(a, b), side2(b, c), side2(c, a)}) > kMaxTriangleSide * kMaxTriangleSide;
    }
    if (large) {
        // These buffers are separate from shapeVertices_ and shapeIndices_, because v and idx may
        // point into those while the pieces are being written.
        std::vector<SDL_Vertex>& pieces = splitVertices_;
        std::vector<int>& order = splitIndices_;
        pieces.clear();
        order.clear();
        for (int i = 0; i + 2 < indices; i += 3) split(pieces, v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], 12);
        // Pieces share no vertices, so the indices simply count up.
        for (int i = 0; i < int(pieces.size()); ++i) order.push_back(i);
        v = pieces.data();
        vertices = int(pieces.size());
        idx = order.data();
        indices = int(order.size());
    }
    Batch key;
    key.texture = tex;
    if (clip_) {
        // Rounded outwards so that partly covered pixels stay in. With a layout height of 600 and
        // a scale of 1.5, a clip at x 10.5, y 100, 20 wide and 50 high becomes columns 15 to 46
        // and rows 675 to 750, so a rectangle of 31 by 75.
        const int x0 = int(std::floor(clip_->x * px_)), y0 = int(std::floor((layoutHeight_ - clip_->yMax()) * px_));
        const int x1 = int(std::ceil(clip_->xMax() * px_)), y1 = int(std::ceil((layoutHeight_ - clip_->y) * px_));
        int r[4] = {x0, y0, x1 - x0, y1 - y0};
        // Outward rounding could give an empty clip a pixel: zero width at pixel 10.5 would run
        // from 10 to 11. It is forced back to nothing here.
        if (clip_->width <= 0 || clip_->height <= 0) r[2] = r[3] = 0;
        if (r[2] <= 0 || r[3] <= 0) r[0] = r[1] = -10, r[2] = r[3] = 1;  // nothing visible
        key.clipped = true;
        std::copy(r, r + 4, key.clip);
    }
    auto& f = building_;
    // Triangles with the texture and clip of the run before them join it: fewer, larger draws.
    Batch* last = f.batches.empty() ? nullptr : &f.batches.back();
    // Nothing drawn after the capture joins a run from before it.
    if (!last || last->fill || last->copy || int(f.batches.size()) == split_ || last->texture != key.texture || last->clipped != key.clipped ||
        !std::equal(key.clip, key.clip + 4, last->clip)) {
        key.firstVertex = int(f.vertices.size());
        key.firstIndex = int(f.indices.size());
        f.batches.push_back(key);
        last = &f.batches.back();
    }
    // Vertices already in the run. A second quad joining the first has its indices 0, 1, 2 stored
    // as 4, 5, 6. This relies on the last batch owning the tail of both arrays, so its data stays
    // contiguous.
    const int base = last->vertexCount;
    float* bb = last->bounds;
    for (int i = 0; i < vertices; ++i) {
        const SDL_FPoint& p = v[i].position;
        // The first vertex of a run sets the bounds outright; taking a minimum with their initial
        // values could stretch them to a point that was never drawn.
        if (base == 0 && i == 0) {
            bb[0] = bb[2] = p.x;
            bb[1] = bb[3] = p.y;
            continue;
        }
        bb[0] = std::min(bb[0], p.x);
        bb[1] = std::min(bb[1], p.y);
        bb[2] = std::max(bb[2], p.x);
        bb[3] = std::max(bb[3], p.y);
    }
    if (last->clipped) {
        // Nothing shows outside the clip.
        const int* c = last->clip;
        bb[0] = std::max(bb[0], float(c[0]));
        bb[1] = std::max(bb[1], float(c[1]));
        bb[2] = std::min(bb[2], float(c[0] + c[2]));
        bb[3] = std::min(bb[3], float(c[1] + c[3]));
        // Triangles wholly outside the clip would turn the bounds inside out, so they collapse to
        // zero size instead.
        if (bb[2] < bb[0]) bb[2] = bb[0];
        if (bb[3] < bb[1]) bb[3] = bb[1];
    }
    f.vertices.insert(f.vertices.end(), v, v + vertices);
    for (int i = 0; i < indices; ++i) f.indices.push_back(base + idx[i]);
    last->vertexCount += vertices;
    last->indexCount += indices;
}

// Made on first need and kept until dropTextures(). It can return null when SDL cannot make the
// surface or texture, and drawImage() then paints the plain colour.
SDL_Texture* UiRenderer::placeholder() {
    if (placeholder_) return placeholder_;
    // A grey and magenta check: plainly missing art, never mistaken for real art.
    const int n = Sprites::kPlaceholderSize;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const bool check = ((x / 8) + (y / 8)) % 2 == 0;
            // Both diagonals, each widened by one pixel to either side.
            const bool cross = std::abs(x - y) <= 1 || std::abs(x + y - (n - 1)) <= 1;
            Uint32 px = cross ? 0xFF202020 : check ? 0xFFFF00FF : 0xFFB0B0B0;
            // The pitch is in bytes and may include padding, so rows are stepped by it rather than
            // by n.
            static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = px;
        }
    placeholder_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    return placeholder_;
}

// Returns a texture for the sprite at about the drawn pixel size, or the placeholder when there is
// none. The cache keeps ownership. A missing name is remembered, so the lookup is not repeated
// until dropSprites().
SDL_Texture* UiRenderer::spriteTexture(const std::string& name, float width, float height) {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) it = sprites_.emplace(name, SpriteTextures{}).first;
    SpriteTextures& st = it->second;
    if (st.missing) return placeholder();
    Sprites& sprites = Sprites::get();
    if (!sprites.exists(name)) {
        st.missing = true;
        return placeholder();
    }
    const Vec2 own = sprites.size(name);
    // Art that does not scale is kept at its own size, whatever size is asked for.
    int w = int(own.x), h = int(own.y);
    if (sprites.scalable(name) && own.x > 0 && own.y > 0) {
        // At the drawn size, rounded up to a quarter octave: a small zoom
        // reuses what was drawn, and a later drawing scale only changes the size asked.
        const float s = std::clamp(std::max(width / own.x, height / own.y), 1.0f / 256, 8.0f);
        // A sprite of 100 drawn at 130 has log2(1.3) * 4 = 1.51, rounded up to 2 quarters, so the
        // step is 1.414 and the picture 141 pixels; drawn at 120 it gives 1.05 and the same 141.
        // The small subtraction keeps rounding noise just above a step from jumping to the next
        // one.
        const float step = std::exp2(std::ceil(std::log2(s) * 4 - 1e-3f) / 4);
        w = std::clamp(int(std::lround(own.x * step)), 1, kMaxTextureSide);
        h = std::clamp(int(std::lround(own.y * step)), 1, kMaxTextureSide);
    }
    for (SpriteSize& z : st.sizes)
        if (z.w == w && z.h == h) {
            z.usedInFrame = frame_;
            // A size that could not be made is cached as null too, so it is not rasterised again
            // each frame.
            return z.texture ? z.texture : placeholder();
        }
    SDL_Surface* pixels = sprites.rasterise(name, w, h);
    SDL_Texture* t = pixels ? SDL_CreateTextureFromSurface(renderer_, pixels) : nullptr;
    if (pixels) SDL_FreeSurface(pixels);
    // The texture holds the pixels now; the sprite's own copy is not kept twice.
    sprites.release(name);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Sizes not drawn this frame go once there are a few: a zoom leaves no trail of pictures.
    if (st.sizes.size() >= kSpriteSizesKept) {
        auto oldest = std::min_element(st.sizes.begin(), st.sizes.end(),
                                       [](const SpriteSize& a, const SpriteSize& b) { return a.usedInFrame < b.usedInFrame; });
        // Batches already in building_ may point at sizes used in this frame, so those must stay
        // alive; the list grows past the limit instead.
        if (oldest->usedInFrame != frame_) {
            if (oldest->texture) SDL_DestroyTexture(oldest->texture);
            st.sizes.erase(oldest);
            // drawn_ may still refer to the texture just destroyed, and its address may be given
            // out again.
            ++textureEpoch_;
        }
    }
    st.sizes.push_back({w, h, t, frame_});
    return t ? t : placeholder();
}

// Works out the image's rectangle in local space, cuts it by the fill, traces its outline and
// sends it to geometry() as triangles around a common point.
void UiRenderer::drawImage(const ui::Image& img, float alpha) {
    auto* rt = img.rectTransform();
    if (!rt) return;
    ui::Rect r = rt->rect();
    const ui::Affine2 m = rt->localToWorld();
    const float scale = matrixScale(m) * px_;
    SDL_Texture* tex = img.sprite.empty() ? nullptr : spriteTexture(img.sprite, r.width * scale, r.height * scale);
    const SDL_Color col = toSdl(img.color, alpha);
    if (col.a == 0) return;
    if (tex && img.preserveAspect) {
        const Vec2 ns = img.nativeSize();
        if (ns.x > 0 && ns.y > 0) {
            // The largest size that fits: a 50 by 50 sprite in a 200 by 100 rectangle gets k =
            // min(4, 2) = 2 and is drawn 100 by 100 in the middle.
            const float k = std::min(r.width / ns.x, r.height / ns.y);
            const Vec2 c = r.center();
            r = {c.x - ns.x * k / 2, c.y - ns.y * k / 2, ns.x * k, ns.y * k};
        }
    }
    // Kept from before the fill cut, because texture coordinates are measured against it: a
    // partial fill then crops the picture instead of squeezing it.
    const ui::Rect full = r;
    float fill = clamp01(img.fillAmount);
    if (img.fillMethod == ui::Image::FillMethod::Horizontal) {
        // With x at 0, a width of 200 and a fill of 0.25 from the end, x moves to 150 and the
        // width becomes 50.
        if (img.fillFromEnd) r.x = r.xMax() - r.width * fill;
        r.width *= fill;
    } else if (img.fillMethod == ui::Image::FillMethod::Vertical) {
        if (img.fillFromEnd) r.y = r.yMax() - r.height * fill;
        r.height *= fill;
    }
    if (r.width <= 0 || r.height <= 0 || fill <= 0) return;

    // Outline of the shape in local space, as a fan around its centre.
    std::vector<Vec2>& outline = outline_;
    outline.clear();
    // No more than half the shorter side, or opposite corners would overlap.
    const float radius = std::min({img.cornerRadius, r.width / 2, r.height / 2});
    if (img.fillMethod == ui::Image::FillMethod::Radial360 && fill < 1) {
        const Vec2 c = r.center();
        const int steps = std::max(2, int(64 * fill));
        outline.push_back(c);
        for (int i = 0; i <= steps; ++i) {
            // Clockwise from the top, as a timer empties.
            const float a = kPi / 2 - 2 * kPi * fill * float(i) / steps;
            Vec2 d{std::cos(a), std::sin(a)};
            // The distance along the ray to the nearer pair of edges. In a 100 by 60 rectangle a
            // ray pointing right gets min(50, 30 / 0.0001) = 50; the small floor avoids a division
            // by zero.
            const float k = std::min(r.width / 2 / std::max(std::fabs(d.x), 1e-4f), r.height / 2 / std::max(std::fabs(d.y), 1e-4f));
            outline.push_back(c + d * k);
        }
    } else if (radius > 0.5f) {
        // Finer for corners that look bigger: a radius of 10 at scale 2 gets 10 pieces.
        const int seg = std::clamp(int(radius * scale / 2), 3, 12);
        // In the order of the quarter turns below, starting at the top right and going
        // anticlockwise; another order would cross the outline over itself.
        const Vec2 centres[4] = {{r.xMax() - radius, r.yMax() - radius}, {r.xMin() + radius, r.yMax() - radius},
                                 {r.xMin() + radius, r.yMin() + radius}, {r.xMax() - radius, r.yMin() + radius}};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= seg; ++i) {
                const float a = kPi / 2 * (k + float(i) / seg);
                outline.push_back(centres[k] + Vec2{std::cos(a), std::sin(a)} * radius);
            }
    } else {
        outline.insert(outline.end(), {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}});
    }
    if (!tex && !clip_ && outline.size() == 4 && std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        // A plain colour over the whole screen (a cover, a fade) is a fill: a
        // software renderer fills far faster than it rasterises triangles.
        const Vec2 p0 = m.apply({r.xMin(), r.yMin()}), p1 = m.apply({r.xMax(), r.yMax()});
        const Display& d = Display::get();
        if (std::min(p0.x, p1.x) <= 0 && std::min(p0.y, p1.y) <= 0 && std::max(p0.x, p1.x) >= float(d.width()) &&
            std::max(p0.y, p1.y) >= float(d.height())) {
            fillScreen(col);
            return;
        }
    }
    // Scratch buffers shared with drawMesh() and drawPolyline(), free again once geometry() has
    // copied them.
    std::vector<SDL_Vertex>& v = shapeVertices_;
    std::vector<int>& idx = shapeIndices_;
    v.clear();
    idx.clear();
    const bool fan = img.fillMethod == ui::Image::FillMethod::Radial360 && fill < 1;
    const Vec2 centre = r.center();
    auto vertex = [&](Vec2 p) {
        SDL_Vertex x;
        x.position = toPixels(m.apply(p));
        x.color = col;
        // Texture rows run downwards while local y runs up, hence the 1 minus: the top edge of the
        // full rectangle maps to 0.
        x.tex_coord = {(p.x - full.x) / full.width, 1 - (p.y - full.y) / full.height};
        return x;
    };
    if (fan) {
        for (const Vec2& p : outline) v.push_back(vertex(p));
        // The outline already begins with the centre and stays open, so no triangle joins its last
        // point to its first.
        for (size_t i = 1; i + 1 < outline.size(); ++i) idx.insert(idx.end(), {0, int(i), int(i + 1)});
    } else {
        v.push_back(vertex(centre));
        for (const Vec2& p : outline) v.push_back(vertex(p));
        const int n = int(outline.size());
        // The modulo closes the ring: with 4 points the last triangle is 0, 4, 1.
        for (int i = 0; i < n; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    }
    geometry(tex, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// Takes the surface; a null surface gives an empty glyph.
UiRenderer::Glyph UiRenderer::makeGlyph(SDL_Surface* s, TTF_Font* f) {
    Glyph g;
    if (!s) return g;
    // If this fails the glyph keeps a null texture, and drawLabel() skips it.
    g.texture = SDL_CreateTextureFromSurface(renderer_, s);
    g.w = s->w;
    g.h = s->h;
    g.ascent = TTF_FontAscent(f);
    if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
    return g;
}

// The reference points into the cache, so it is to be used before the next glyph is asked for.
const UiRenderer::Glyph& UiRenderer::glyph(char32_t cp, bool bold, const std::string& language, int px) {
    const auto key = std::make_tuple(Fonts::collectionIndex(language), px, cp, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    if (glyphs_.size() >= kMaxGlyphs) dropAll(glyphs_);
    TTF_Font* f = fonts_->fontFor(cp, bold, language, px);
    // Rendered in white and tinted by the vertex colour, so one texture serves text of any colour.
    // Without a font an empty glyph is cached.
    Glyph g = f ? makeGlyph(TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255}), f) : Glyph{};
    return glyphs_[key] = g;
}

// Renders a base character and its combining marks as one string, cached by the whole text. The
// CJK face is tried first, then the Latin one, and failing both the font chosen for the base
// character.
const UiRenderer::Glyph& UiRenderer::cluster(const std::u32string& text, bool bold, const std::string& language, int px) {
    const auto key = std::make_tuple(Fonts::collectionIndex(language), px, bold, text);
    if (auto it = clusters_.find(key); it != clusters_.end()) return it->second;
    if (clusters_.size() >= kMaxGlyphs) dropAll(clusters_);
    // One font that has every character of the cluster, so the marks sit on their base.
    auto hasAll = [&](TTF_Font* f) {
        if (!f) return false;
        for (char32_t c : text)
            if (!TTF_GlyphIsProvided32(f, c)) return false;
        return true;
    };
    TTF_Font* f = fonts_->open(bold ? Fonts::Face::CjkBold : Fonts::Face::Cjk, language, px);
    if (!hasAll(f)) {
        TTF_Font* latin = fonts_->open(Fonts::Face::Latin, language, px);
        if (hasAll(latin)) {
            TTF_SetFontStyle(latin, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            f = latin;
        } else {
            // text holds at least the base character that drawLabel() puts first.
            f = fonts_->fontFor(text[0], bold, language, px);
        }
    }
    std::string utf8;
    for (char32_t c : text) utf8::append(utf8, c);
    Glyph g = f ? makeGlyph(TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}), f) : Glyph{};
    return clusters_[key] = g;
}

void UiRenderer::drawLabel(const ui::Label& label, float alpha) {
    auto* rt = label.rectTransform();
    if (!rt || label.text.empty()) return;
    const ui::TextLayoutResult& l = label.layout();
    const ui::Affine2 m = rt->localToWorld();
    // Glyphs are rasterised at the size they take on the picture.
    const float scale = std::max(matrixScale(m) * px_, 0.01f);
    const std::string lang = label.effectiveLanguage();
    auto& colors = const_cast<ui::Label&>(label).meshColors(0);
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    auto quad = [&](SDL_Texture* tex, float x0, float y0, float x1, float y1, SDL_Color c) {
        // Top left, top right, bottom right, bottom left, with y pointing up, matching the order
        // of uv.
        const Vec2 p[4] = {m.apply({x0, y1}), m.apply({x1, y1}), m.apply({x1, y0}), m.apply({x0, y0})};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {toPixels(p[i]), c, uv[i]};
        // The whole quad moves by the rounding of its first corner, so a corner at 10.3 shifts all
        // four by -0.3 and the size is unchanged. Rotated glyphs and the untextured underlines are
        // left where they are.
        if (tex && upright) {
            // A glyph's pixels fall on the picture's: whole-pixel corners keep small text sharp.
            const float dx = std::round(v[0].position.x) - v[0].position.x, dy = std::round(v[0].position.y) - v[0].position.y;
            for (SDL_Vertex& x : v) x.position.x += dx, x.position.y += dy;
        }
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        geometry(tex, v, 4, idx, 6);
    };
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        const ui::PlacedGlyph& g = l.glyphs[i];
        if (!g.visible) continue;
        const int px = std::clamp(int(std::lround(g.size * scale)), 1, 512);
        std::u32string marks;
        // Gathers the marks that directly follow this glyph, since a cluster must be rendered in
        // one piece.
        for (size_t k = i + 1; k < l.glyphs.size() && ui::isCombiningMark(l.glyphs[k].cp); ++k) marks += l.glyphs[k].cp;
        const Glyph& gl = marks.empty() ? glyph(g.cp, g.bold, lang, px) : cluster(std::u32string(1, g.cp) + marks, g.bold, lang, px);
        if (!gl.texture) continue;
        // Colours come four to a glyph, and the first of them paints the whole quad.
        const Color c = i * 4 < colors.size() ? colors[i * 4] : label.color;
        const SDL_Color sc = toSdl(c, alpha);
        if (sc.a == 0) continue;
        // Glyph sizes are in pixels and are divided back into local units. At scale 1.5, a
        // baseline of 100 with an ascent of 27 puts the top at 118, and a height of 36 puts the
        // bottom at 94.
        const float top = g.baseline + gl.ascent / scale;
        quad(gl.texture, g.x, top - gl.h / scale, g.x + gl.w / scale, top, sc);
        ++stats_.glyphs;
    }
    for (const ui::Label::Underline& u : label.underlines()) {
        const Color c = size_t(u.vertexIndex) < colors.size() ? colors[u.vertexIndex] : label.color;
        quad(nullptr, u.x0, u.y - u.thickness / 2, u.x1, u.y + u.thickness / 2, toSdl(c, alpha));
    }
}

void UiRenderer::drawMesh(const ui::MeshGraphic& mesh, float alpha) {
    auto* rt = mesh.rectTransform();
    if (!rt || mesh.vertices.empty()) return;
    const ui::Affine2 m = rt->localToWorld();
    std::vector<SDL_Vertex>& v = shapeVertices_;
    v.clear();
    for (const auto& x : mesh.vertices) {
        const Color c{x.color.r * mesh.color.r, x.color.g * mesh.color.g, x.color.b * mesh.color.b, x.color.a * mesh.color.a};
        // There is no texture, so the coordinates are unused and the vertex colour alone shows.
        v.push_back({toPixels(m.apply(x.position)), toSdl(c, alpha), {0, 0}});
    }
    std::vector<int>& idx = shapeIndices_;
    idx.clear();
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const int a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // A bad index would read past the vertices; the triangle is skipped.
        if (std::min({a, b, c}) < 0 || size_t(std::max({a, b, c})) >= v.size()) continue;
        idx.insert(idx.end(), {a, b, c});
    }
    geometry(nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

// Adds a copy of the blur texture limited to the backdrop's rectangle. As bounds in world space
// are used, a rotated backdrop fills the upright box around it.
void UiRenderer::drawBackdrop(const ui::BlurredBackdrop& backdrop, float alpha) {
    auto* rt = backdrop.rectTransform();
    if (!rt || split_ < 0 || !blurTexture_) return;  // no blur this frame: the screen behind shows as it is
    const SDL_Color col = toSdl(backdrop.color, alpha);
    if (col.a == 0) return;
    ui::Rect r = rt->worldBounds();
    // The mask's clip is folded into the rectangle, because the batch's one clip already serves to
    // cut out the backdrop.
    if (clip_) r = clip_->intersect(r);
    if (r.width <= 0 || r.height <= 0) return;
    // Flipped and rounded outwards in the same way as the clip in geometry().
    const int x0 = int(std::floor(r.x * px_)), y0 = int(std::floor((layoutHeight_ - r.yMax()) * px_));
    const int x1 = int(std::ceil(r.xMax() * px_)), y1 = int(std::ceil((layoutHeight_ - r.y) * px_));
    Batch b;
    b.copy = true;
    b.texture = blurTexture_;
    b.clipped = true;
    b.clip[0] = x0;
    b.clip[1] = y0;
    b.clip[2] = x1 - x0;
    b.clip[3] = y1 - y0;
    b.color = uint32_t(col.r) << 24 | uint32_t(col.g) << 16 | uint32_t(col.b) << 8 | col.a;
    b.firstVertex = int(building_.vertices.size());
    b.firstIndex = int(building_.indices.size());
    b.bounds[0] = float(x0);
    b.bounds[1] = float(y0);
    b.bounds[2] = float(x1);
    b.bounds[3] = float(y1);
    building_.batches.push_back(b);
}

void UiRenderer::drawPolyline(const ui::Polyline& line, float alpha) {
    auto* rt = line.rectTransform();
    if (!rt || line.points.size() < 2) return;
    const ui::Affine2 m = rt->localToWorld();
    const SDL_Color col = toSdl(line.color, alpha);
    std::vector<SDL_Vertex>& v = shapeVertices_;
    std::vector<int>& idx = shapeIndices_;
    v.clear();
    idx.clear();
    const size_t n = line.points.size();
    // A closed line has one more segment, from the last point back to the first: 3 points give 3
    // segments, or 2 when open.
    const size_t segs = line.closed ? n : n - 1;
    const float half = line.thickness / 2;
    auto add = [&](Vec2 p) { v.push_back({toPixels(m.apply(p)), col, {0, 0}}); };
    for (size_t i = 0; i < segs; ++i) {
        const Vec2 a = line.points[i], b = line.points[(i + 1) % n];
        Vec2 d = b - a;
        const float len = d.length();
        // Repeated points have no direction, and dividing by their zero length would spoil the
        // vertices.
        if (len <= 0) continue;
        d = d / len;
        // The direction turned a quarter and scaled to half the thickness: going right with a
        // thickness of 4 gives (0, 2).
        const Vec2 nrm{-d.y * half, d.x * half};
        // Each segment runs half a width past its ends, so joints show no gap.
        const Vec2 a2 = a - d * half * (i > 0 || line.closed ? 1.f : 0.f), b2 = b + d * half * (i + 1 < segs || line.closed ? 1.f : 0.f);
        // Skipped segments add no vertices, so the index base comes from the vertex count and not
        // from i.
        const int base = int(v.size());
        add(a2 + nrm);
        add(b2 + nrm);
        add(b2 - nrm);
        add(a2 - nrm);
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    geometry(nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

}  // namespace engine
