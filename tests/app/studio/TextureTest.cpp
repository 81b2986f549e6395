/*
 * Checks picture work from plain arithmetic up to a real capture: where the capture box lies, how
 * a watermark is blended, how a texture is resized and what a screenshot contains and writes. The
 * first tests need only memory, while the screen tests open a 40 x 80 display with a red upper
 * half over a blue background, so every expected pixel is known. Row 0 of a texture is its bottom
 * row throughout.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/studio/Scripts/Singletons/CoroutineManager.h"
#include "app/studio/Scripts/Utilitys/TextureAndScreenUtility.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/AppPaths.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "support/EngineFixture.h"

using namespace engine;
using Pixel = Texture2D::Pixel;
using TSU = TextureAndScreenUtility;

namespace {

// The box is centred: at 1080 x 2340 it is 1080 wide and starts at (2340 - 1080) / 2 = 630. An
// offset of 5000 is limited to half the height, 1170. The box may be wider than the screen: at
// 1080 x 1920 it measures 1084 and starts at (1080 - 1084) / 2 = -2.
TEST(CaptureBox, FollowsTheScreensShape) {
    const struct {
        int W, H, yOffect;
        float ratio;
        TSU::Box box;
    } rows[] = {
        {1080, 2340, 0, 1, {0, 630, 1080, 1080}},
        {1080, 2340, 5000, 1, {0, 630 + 1170, 1080, 1080}},
        {1080, 1920, 0, 1, {-2, 418, 1084, 1084}},
        {1920, 1080, 0, 1, {655, 235, 610, 610}},
    };
    for (const auto& r : rows) {
        const auto b = TSU::captureBox(r.W, r.H, r.yOffect, r.ratio);
        EXPECT_EQ(b.x, r.box.x) << r.W << "x" << r.H;
        EXPECT_EQ(b.y, r.box.y);
        EXPECT_EQ(b.w, r.box.w);
        EXPECT_EQ(b.h, r.box.h);
    }
}

// A 2 x 2 picture: red, green (bottom row), blue, white (top row).
Texture2D quad() {
    Texture2D t(2, 2);
    t.at(0, 0) = {255, 0, 0, 255};
    t.at(1, 0) = {0, 255, 0, 255};
    t.at(0, 1) = {0, 0, 255, 255};
    t.at(1, 1) = {255, 255, 255, 255};
    return t;
}

// A single opaque pixel is stamped on a 4 x 4 picture, so the corner can be read off exactly; y =
// 3 is the top row.
TEST(Watermark, DrawsInTheCornerItsNameSays) {
    const std::pair<TSU::WaterMarkPosition, std::pair<int, int>> rows[] = {
        {TSU::WaterMarkPosition::RightTop, {3, 3}},
        {TSU::WaterMarkPosition::LeftTop, {0, 3}},
        {TSU::WaterMarkPosition::RightBottom, {3, 0}},
        {TSU::WaterMarkPosition::LeftBottom, {0, 0}},
    };
    for (auto [pos, corner] : rows) {
        Texture2D bg(4, 4, {10, 10, 10, 255});
        Texture2D mark(1, 1, {210, 110, 10, 255});
        TSU::AddWatermark(bg, mark, pos);
        // Counting all changed pixels also catches a mark that is drawn in a second place.
        int changed = 0;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) changed += !(bg.at(x, y) == Pixel{10, 10, 10, 255});
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(bg.at(corner.first, corner.second), (Pixel{210, 110, 10, 255}));
    }
    Texture2D bg(2, 2, {100, 100, 100, 255});
    TSU::AddWatermark(bg, Texture2D(2, 2, {0, 0, 0, 0}));  // fully transparent: unchanged
    EXPECT_EQ(bg.at(1, 1), (Pixel{100, 100, 100, 255}));
    TSU::AddWatermark(bg, Texture2D(1, 1, {200, 0, 0, 128}), TSU::WaterMarkPosition::LeftBottom);
    // The mark is blended by its alpha: 100 + (200 - 100) * 128 / 255 is about 150.
    EXPECT_EQ(bg.at(0, 0).r, 150);
}

TEST(Resize, NearestOnTheProcessorByDefault) {
    Texture2D t = quad();
    // Resizes the texture in place. Going from 2 to 4, each source pixel fills a 2 x 2 block, so
    // (1, 1) still shows the source's (0, 0) and (2, 3) its (1, 1).
    TSU::ScaleTextureUseMutilThread(t, 4, 4);
    ASSERT_EQ(t.width, 4);
    EXPECT_EQ(t.at(0, 0), quad().at(0, 0));
    EXPECT_EQ(t.at(1, 1), quad().at(0, 0));
    EXPECT_EQ(t.at(3, 0), quad().at(1, 0));
    EXPECT_EQ(t.at(2, 3), quad().at(1, 1));
    Texture2D b = quad();
    // One row has to stand for two, so its left pixel mixes the red below with the blue above.
    TSU::ScaleTextureUseMutilThread(b, 4, 1, Texture2D::FilterMode::Bilinear);
    EXPECT_EQ(b.height, 1);
    EXPECT_GT(b.at(0, 0).b, 0);  // a blend of both rows
    EXPECT_GT(b.at(0, 0).r, 0);
}

class ScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        ASSERT_TRUE(Display::get().open({true, 40, 80, "shot"}));
        Display::get().background = Color(0, 0, 1);
        UiRenderer::install();
        auto* canvas = ui::UiFactory::canvas("Canvas");
        canvas->scaleMode = ui::Canvas::ScaleMode::ConstantPixelSize;
        Node* top = ui::UiFactory::stretched(canvas->node(), "Top");
        // Anchored from half the height to the top, the image covers the upper 40 of the 80 rows.
        ui::RectTransform::of(top)->setAnchors({0, 0.5f}, {1, 1});
        top->addComponent<ui::Image>()->color = Color(1, 0, 0);
        // Sends written pictures to the test's temporary folder; TearDown undoes it for later
        // tests.
        AppPaths::configure(testing::TempDir(), "");
    }
    void TearDown() override {
        AppPaths::reset();
        Log::setEchoToStderr(true);
    }
};

TEST_F(ScreenTest, CapturesTheCentredBoxOfAKnownPicture) {
    std::vector<Texture2D> shots;
    int done = 0;
    // Waits 0.1 s, then captures with no offset and a square box, and writes the picture under the
    // given name. The first callback receives the texture, the second one reports the end.
    CoroutineManager::Instance()->startRoutine(
        TSU::ScreenShotCoroutine([&](const Texture2D& t) { shots.push_back(t); }, [&] { ++done; }, "share", 0, 1, 0.1f, true));
    runFor(0.2);
    ASSERT_EQ(done, 1);
    const Texture2D& s = shots.at(0);
    ASSERT_EQ(s.width, 40);
    ASSERT_EQ(s.height, 40);
    // The 40 x 40 box covers the screen rows 20 to 59. Its row 5 is screen row 25, below the
    // border at 40, and its row 35 is screen row 55, above it.
    EXPECT_EQ(s.at(20, 5), (Pixel{0, 0, 255, 255}));   // the lower half of the box: background
    EXPECT_EQ(s.at(20, 35), (Pixel{255, 0, 0, 255}));  // the upper half: the red image
    EXPECT_TRUE(std::filesystem::exists(TSU::photoFilePath()));
    EXPECT_EQ(std::filesystem::path(TSU::photoFilePath()).filename(), "share.png");
    CoroutineManager::Instance()->startRoutine(
        TSU::ScreenShotCoroutine([&](const Texture2D& t) { shots.push_back(t); }, {}, "x", 20, 1, 0));
    frames(2);
    ASSERT_EQ(shots.size(), 2u);
    // The offset of 20 moves the box up to rows 40 to 79, so its row 5 is now screen row 45, in
    // the red half.
    EXPECT_EQ(shots[1].at(20, 5), (Pixel{255, 0, 0, 255}));
    EXPECT_TRUE(TSU::photoFilePath().empty());  // not written this time
}

TEST_F(ScreenTest, RenderTargetResizeMatchesTheProcessorAndRestoresTheTarget) {
    SDL_Renderer* r = Display::get().renderer();
    // The resize draws into a target of its own. If it did not put the former one back, later
    // drawing would land in the wrong texture.
    SDL_Texture* before = SDL_GetRenderTarget(r);
    Texture2D src = quad();
    Texture2D gpu = TSU::ScaleTextureUseRenderTexture(src, 4, 4, Texture2D::FilterMode::Point);
    EXPECT_EQ(SDL_GetRenderTarget(r), before);
    Texture2D cpu = quad();
    TSU::ScaleTextureUseMutilThread(cpu, 4, 4, Texture2D::FilterMode::Point);
    ASSERT_EQ(gpu.width, 4);
    // Compares every pixel, so a result that is upside down or shifted by one would fail too.
    EXPECT_EQ(gpu.pixels, cpu.pixels);
}

TEST_F(ScreenTest, ImageNamesWithAPathAreRefused) {
    Log::Capture log;
    // A name becomes part of a file path. Either kind of slash, or "..", could lead out of the
    // picture folder, so nothing is written and each refusal is logged.
    for (const char* bad : {"../x", "a/b", "a\\b", ".."}) EXPECT_FALSE(TSU::WriteImageToDisk(bad, quad()));
    EXPECT_EQ(log.count("refused image name"), 4u);
    EXPECT_TRUE(TSU::WriteImageToDisk("ok", quad()));
}

}  // namespace
