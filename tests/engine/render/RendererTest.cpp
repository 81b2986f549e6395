#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/fx/ScreenBlur.h"
#include "engine/ui/BlurredBackdrop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Draws into a 200 x 200 surface; pixel() reads it back (x right, y up).
class RendererTest : public testing_support::EngineTest {
protected:
    Canvas* canvas = nullptr;
    void SetUp() override {
        ASSERT_TRUE(Display::get().open({true, 200, 200, "test"}));
        Display::get().background = Color::white();
        UiRenderer::install();
        canvas = UiFactory::canvas("Canvas");
        canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    }
    Image* box(Node* parent, Color c, Vec2 at, Vec2 size) {
        Image* img = UiFactory::image(parent, "Box", c, size);
        auto* rt = img->rectTransform();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        return img;
    }
    Uint32 pixel(int x, int y) {
        frame();
        Uint32 p = 0;
        SDL_Rect r{x, 199 - y, 1, 1};
        SDL_RenderReadPixels(Display::get().renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return p & 0xFFFFFF;
    }
};

}  // namespace

TEST_F(RendererTest, DrawsInTreeOrderClippedByMasksAndFadedByGroups) {
    box(canvas->node(), Color(1, 0, 0), {20, 20}, {100, 100});
    EXPECT_EQ(pixel(50, 50), 0xFF0000u);
    EXPECT_EQ(pixel(150, 150), 0xFFFFFFu);
    EXPECT_EQ(pixel(50, 150), 0xFFFFFFu);  // y is up: the box is at the bottom
    // A later sibling covers an earlier one.
    box(canvas->node(), Color(0, 0, 1), {40, 40}, {20, 20});
    EXPECT_EQ(pixel(50, 50), 0x0000FFu);

    // A mask clips its children to its rectangle.
    Image* clip = box(canvas->node(), Color(0, 1, 0), {130, 130}, {40, 40});
    clip->node()->addComponent<Mask>()->showMaskGraphic = false;
    box(clip->node(), Color(0, 0, 0), {-20, -20}, {80, 80});
    EXPECT_EQ(pixel(150, 150), 0x000000u);
    EXPECT_EQ(pixel(125, 125), 0xFFFFFFu);

    // A group at half alpha blends with the white below.
    auto* g = clip->node()->addComponent<CanvasGroup>();
    g->alpha = 0.5f;
    const Uint32 p = pixel(150, 150);
    EXPECT_NEAR(int(p & 0xFF), 128, 2);
    g->alpha = 0;
    EXPECT_EQ(pixel(150, 150), 0xFFFFFFu);
}

TEST_F(RendererTest, MissingSpriteShowsThePlaceholderAndMeshesDrawTheirTriangles) {
    Image* img = box(canvas->node(), Color::white(), {0, 0}, {64, 64});
    img->sprite = "no_such_sprite";
    EXPECT_NE(pixel(4, 60), 0xFFFFFFu);  // the check pattern, not the background
    img->node()->setActive(false);

    Node* n = UiFactory::node(canvas->node(), "Mesh");
    auto* rt = RectTransform::of(n);
    rt->anchorMin = rt->anchorMax = {0, 0};
    auto* mesh = n->addComponent<MeshGraphic>();
    mesh->vertices = {{{100, 100}, Color(0, 1, 0)}, {{180, 100}, Color(0, 1, 0)}, {{100, 180}, Color(0, 1, 0)}};
    mesh->addTriangle(0, 1, 2);
    mesh->addTriangle(0, 1, 7);  // a bad index is skipped, not read
    EXPECT_EQ(pixel(110, 110), 0x00FF00u);
    EXPECT_EQ(pixel(170, 170), 0xFFFFFFu);
    mesh->node()->setActive(false);

    // A polyline through its points, as thick as asked.
    Node* p = UiFactory::node(canvas->node(), "Line");
    RectTransform::of(p)->anchorMin = RectTransform::of(p)->anchorMax = {0, 0};
    auto* line = p->addComponent<Polyline>();
    line->color = Color(0, 0, 1);
    line->thickness = 6;
    line->points = {{20, 20}, {100, 20}, {100, 100}};
    EXPECT_EQ(pixel(60, 21), 0x0000FFu);
    EXPECT_EQ(pixel(101, 60), 0x0000FFu);
    EXPECT_EQ(pixel(100, 21), 0x0000FFu);  // the corner is closed
    EXPECT_EQ(pixel(60, 30), 0xFFFFFFu);
}

TEST_F(RendererTest, LabelsDrawCjkAndIpaGlyphs) {
    for (const char* text : {"蘋果", "ˈæp.əl", "n\u0329 ɪ\u032F"}) {
        Label* l = UiFactory::label(canvas->node(), "L", text, 40, Color::black());
        RectTransform::of(l->node())->stretch();
        frame();
        EXPECT_GE(UiRenderer::install().lastFrame().glyphs, 2) << text;
        int dark = 0;
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(Display::get().renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
        for (int i = 0; i < 200 * 200; ++i) dark += (static_cast<Uint32*>(s->pixels)[i] & 0xFF) < 80;
        SDL_FreeSurface(s);
        EXPECT_GT(dark, 100) << text;  // ink, not empty boxes or nothing
        Node::destroyImmediate(l->node());
    }
}

TEST_F(RendererTest, ReopeningTheDisplayDrawsAgainWithFreshTextures) {
    Label* l = UiFactory::label(canvas->node(), "L", "單字", 40, Color::black());
    RectTransform::of(l->node())->stretch();
    Image* img = box(canvas->node(), Color::white(), {150, 150}, {40, 40});
    img->sprite = "missing";
    frame();
    ASSERT_TRUE(Display::get().open({true, 200, 200, "again"}));  // the old renderer and its textures go
    frame();
    EXPECT_GE(UiRenderer::install().lastFrame().glyphs, 2);
    EXPECT_NE(pixel(170, 170), 0xFFFFFFu);
}

// A frame that draws only where it changed must leave the same picture as
// drawing it all: a damaged area that missed a moved node would leave it
// behind (or half of it) on screen.
TEST_F(RendererTest, AFrameDrawnWhereItChangedMatchesTheWholeFrame) {
    Image* ground = box(canvas->node(), Color::white(), {0, 0}, {200, 200});
    ground->sprite = "missing";  // a textured picture under everything
    box(canvas->node(), Color(0, 0.5f, 0), {60, 60}, {80, 30});
    Image* clip = box(canvas->node(), Color(1, 1, 0), {120, 100}, {60, 60});
    clip->node()->addComponent<Mask>();
    Image* inMask = box(clip->node(), Color(0, 0, 1), {-10, 10}, {30, 30});
    Label* l = UiFactory::label(canvas->node(), "L", "單字", 30, Color::black());
    RectTransform::of(l->node())->anchoredPosition = {-40, 40};
    Image* mover = box(canvas->node(), Color(1, 0, 0, 0.6f), {10, 10}, {24, 24});
    mover->cornerRadius = 6;
    Image* other = box(canvas->node(), Color(0, 0.6f, 0.8f), {170, 170}, {16, 16});
    other->sprite = "missing";  // a picture of its own, not one run with the mover

    auto picture = [] {
        std::vector<Uint32> px(200 * 200);
        SDL_RenderReadPixels(Display::get().renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 200 * 4);
        return px;
    };
    frame();
    struct Step {
        const char* what;
        std::function<void()> change;
        int largestArea = 200 * 200;  // pixels it may draw at most
    };
    const Step steps[] = {
        {"moved a little", [&] { mover->rectTransform()->anchoredPosition = {13.5f, 11}; }},
        {"moved across the boxes", [&] { mover->rectTransform()->anchoredPosition = {70, 65}; }},
        {"turned", [&] { mover->node()->localRotationZ = 30; }},
        {"faded", [&] { mover->color = Color(1, 0, 0, 0.2f); }},
        {"moved under the mask's edge", [&] { inMask->rectTransform()->anchoredPosition = {40, -20}; }},
        {"text moved", [&] { RectTransform::of(l->node())->anchoredPosition = {-30, 20}; }},
        {"hidden", [&] { mover->node()->setActive(false); }},
        {"shown elsewhere", [&] { mover->node()->setActive(true); mover->rectTransform()->anchoredPosition = {150, 20}; }},
        // Far apart: each drawn where it is, not all that lies between them.
        {"two moved in opposite corners",
         [&] {
             mover->rectTransform()->anchoredPosition = {12, 12};
             mover->node()->localRotationZ = 0;
             other->rectTransform()->anchoredPosition = {172, 168};
         },
         3000},
        {"both moved again", [&] {
             mover->rectTransform()->anchoredPosition = {14, 12};
             other->rectTransform()->anchoredPosition = {170, 170};
         },
         3000},
    };
    int partial = 0;
    for (const Step& s : steps) {
        s.change();
        frame();
        ASSERT_TRUE(Display::get().drewThisFrame()) << s.what;
        SDL_Rect areas[UiRenderer::kMaxDamageAreas];
        const int n = UiRenderer::install().damage(areas, UiRenderer::kMaxDamageAreas);
        int drawn = n < 0 ? 200 * 200 : 0;
        for (int i = 0; i < n; ++i) drawn += areas[i].w * areas[i].h;
        if (drawn < 200 * 200 / 2) ++partial;
        EXPECT_LE(drawn, s.largestArea) << s.what;
        const std::vector<Uint32> drawnWhereChanged = picture();
        Display::get().requestRedraw();
        frame();
        EXPECT_EQ(drawnWhereChanged, picture()) << s.what;
    }
    EXPECT_GE(partial, 5);  // most of these changes drew a small part of the frame
}

// A plain colour over the whole screen is drawn as a fill, and an opaque one
// hides what lies under it; a faded one still shows it through.
TEST_F(RendererTest, AWholeScreenCoverHidesWhatIsUnderItUntilItFades) {
    box(canvas->node(), Color(1, 0, 0), {20, 20}, {100, 100});
    Image* cover = box(canvas->node(), Color(0, 0, 1), {-5, -5}, {210, 210});
    box(canvas->node(), Color(0, 1, 0), {150, 150}, {20, 20});  // on top of the cover
    EXPECT_EQ(pixel(50, 50), 0x0000FFu);
    EXPECT_EQ(pixel(160, 160), 0x00FF00u);
    cover->color = Color(0, 0, 1, 0.5f);
    const Uint32 p = pixel(50, 50);
    EXPECT_NEAR(int(p >> 16 & 0xFF), 128, 2);  // the red box shows through
    EXPECT_NEAR(int(p & 0xFF), 128, 2);
    EXPECT_NEAR(int(pixel(180, 180) >> 8 & 0xFF), 128, 2);  // the white below, half covered
}

namespace {

struct Rgb {
    int r, g, b;
};

// A window's blurred backdrop: it shows the frame as drawn beneath the
// window, blurred, and never the window itself.
class BlurredBackdropTest : public RendererTest {
protected:
    Node* window = nullptr;
    BlurredBackdrop* backdrop = nullptr;

    // Red on the left half, blue on the right; over it a window whose
    // backdrop covers the screen and whose green card sits top right.
    void SetUp() override {
        RendererTest::SetUp();
        box(canvas->node(), Color(1, 0, 0), {0, 0}, {100, 200});
        box(canvas->node(), Color(0, 0, 1), {100, 0}, {100, 200});
        window = UiFactory::stretched(canvas->node(), "Window");
        Node* bg = UiFactory::stretched(window, "BlurBG");
        backdrop = bg->addComponent<BlurredBackdrop>();
        backdrop->captureLevelsUp = 1;  // the frame as it was before the window
        box(window, Color(0, 1, 0), {150, 150}, {40, 40});
    }
    Rgb rgb(int x, int y) {
        Uint32 p = 0;
        SDL_Rect r{x, 199 - y, 1, 1};
        SDL_RenderReadPixels(Display::get().renderer(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
        return {int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255)};
    }
};

}  // namespace

TEST_F(BlurredBackdropTest, TheBackdropShowsTheFrameBeneathTheWindowBlurred) {
    // No capture: the backdrop draws nothing, the edge stays sharp.
    frame();
    EXPECT_EQ(rgb(98, 50).b, 0);
    EXPECT_EQ(rgb(101, 50).r, 0);

    fx::ScreenBlur::get().start({2, 3, 1});
    frame();
    // Across the edge the colours mix; far from it they stay.
    const Rgb left = rgb(97, 50), right = rgb(102, 50);
    EXPECT_GT(left.r, left.b);
    EXPECT_GT(left.b, 30);
    EXPECT_GT(right.b, right.r);
    EXPECT_GT(right.r, 30);
    const Rgb far = rgb(20, 50);
    EXPECT_GT(far.r, 250);
    EXPECT_LT(far.b, 5);
    // The window's own card is drawn over the backdrop, and none of it is in the blur.
    EXPECT_GT(rgb(170, 170).g, 250);
    EXPECT_EQ(rgb(140, 170).g, 0);
    EXPECT_GT(rgb(140, 170).b, 250);

    // The backdrop's colour tints it: at alpha 0 the sharp frame shows.
    backdrop->color.a = 0;
    frame();
    EXPECT_EQ(rgb(98, 50).b, 0);
    backdrop->color = Color(0.5f, 0.5f, 0.5f, 1);
    frame();
    EXPECT_NEAR(rgb(20, 50).r, 128, 3);

    // Stopped: the screen behind shows as it is.
    fx::ScreenBlur::get().stop();
    frame();
    EXPECT_EQ(rgb(98, 50).b, 0);
    EXPECT_GT(rgb(98, 50).r, 250);
}

TEST_F(BlurredBackdropTest, TheBlurIsRedoneOnlyWhenWhatLiesBeneathChanges) {
    fx::ScreenBlur& blur = fx::ScreenBlur::get();
    blur.start({2, 3, 1});
    frame();
    const uint64_t first = blur.version();
    // The window's card moves: the blur is kept.
    RectTransform::of(window->child(1))->anchoredPosition = {140, 140};
    frame();
    EXPECT_EQ(blur.version(), first);
    EXPECT_GT(rgb(145, 145).g, 250);
    // Beneath it the red turns yellow: blurred again, and the backdrop shows it.
    canvas->node()->child(0)->getComponent<Image>()->color = Color(1, 1, 0);
    frame();
    EXPECT_NE(blur.version(), first);
    EXPECT_GT(rgb(20, 50).g, 250);
    // New settings show though nothing moved: no passes leave the frame as it is.
    blur.settings.iterations = 0;
    frame();
    EXPECT_EQ(rgb(141, 50).r, 0);
}
