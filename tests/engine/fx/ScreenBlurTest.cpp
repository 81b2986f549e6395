// The blur behind windows: a four-tap diagonal blur of a downscaled copy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/fx/ScreenBlur.h"
#include "support/EngineFixture.h"

using engine::fx::BlurSettings;
using engine::fx::ScreenBlur;

namespace {

uint32_t grey(int v) { return 0xFF000000u | uint32_t(v) << 16 | uint32_t(v) << 8 | uint32_t(v); }
int red(uint32_t p) { return int((p >> 16) & 255); }

// The four taps as the pass defines them, with no factoring: bilinear
// samples at (x +- o, y +- o), texel indices clamped to the edge.
std::vector<double> referencePass(const std::vector<double>& in, int w, int h, double o) {
    auto at = [&](int x, int y) { return in[size_t(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))]; };
    auto bilinear = [&](double x, double y) {
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        return (1 - fx) * (1 - fy) * at(x0, y0) + fx * (1 - fy) * at(x0 + 1, y0) + (1 - fx) * fy * at(x0, y0 + 1) +
               fx * fy * at(x0 + 1, y0 + 1);
    };
    std::vector<double> out(in.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out[size_t(y * w + x)] =
                (bilinear(x - o, y - o) + bilinear(x + o, y - o) + bilinear(x - o, y + o) + bilinear(x + o, y + o)) / 4;
    return out;
}

class ScreenBlurTest : public testing_support::EngineTest {
protected:
    ScreenBlur blur;
    // A 7 x 5 picture: black with one white pixel at (3, 2) and a white left column.
    std::vector<uint32_t> picture() {
        std::vector<uint32_t> p(35, grey(0));
        p[2 * 7 + 3] = grey(255);
        for (int y = 0; y < 5; ++y) p[size_t(y * 7)] = grey(255);
        return p;
    }
    std::vector<int> run(const std::vector<uint32_t>& p, int w, int h, BlurSettings s) {
        blur.settings = s;
        EXPECT_TRUE(blur.blur(p.data(), w, h, w * 4));
        std::vector<int> out;
        for (int i = 0; i < blur.width() * blur.height(); ++i) out.push_back(red(blur.pixels()[i]));
        return out;
    }
};

}  // namespace

TEST_F(ScreenBlurTest, OnePassIsTheMeanOfFourDiagonalHalfTexelSamples) {
    // Offset 0.5: each sample is the mean of a 2 x 2 block, so one pass is
    // the [1 2 1] / 4 filter along each axis; the edge column repeats itself.
    const std::vector<int> out = run(picture(), 7, 5, {0, 1, 1});
    ASSERT_EQ(blur.width(), 7);
    ASSERT_EQ(blur.height(), 5);
    auto at = [&](int x, int y) { return out[size_t(y * 7 + x)]; };
    EXPECT_EQ(at(3, 2), 64);  // 255 x 4 / 16
    EXPECT_EQ(at(2, 2), 32);  // 255 x 2 / 16
    EXPECT_EQ(at(3, 1), 32);
    EXPECT_EQ(at(2, 1), 16);  // a diagonal neighbour: 255 / 16
    EXPECT_EQ(at(5, 2), 0);   // beyond the filter's reach
    // The left column: clamped, its outside neighbour is itself (3/4 of it stays); the next column takes a quarter.
    EXPECT_EQ(at(0, 0), 191);
    EXPECT_EQ(at(1, 4), 64);
}

TEST_F(ScreenBlurTest, SetIterationsWidenTheOffsetsAndMatchTheFourTapsPassByPass) {
    EXPECT_FLOAT_EQ(ScreenBlur::passOffset(0, 1), 0.5f);
    EXPECT_FLOAT_EQ(ScreenBlur::passOffset(1, 1), 1.5f);
    EXPECT_FLOAT_EQ(ScreenBlur::passOffset(2, 1), 2.5f);
    EXPECT_FLOAT_EQ(ScreenBlur::passOffset(2, 0.8f), 2.0f);
    const std::vector<uint32_t> p = picture();
    for (float spread : {1.0f, 0.8f, 1.7f}) {
        SCOPED_TRACE(spread);
        std::vector<double> expected;
        for (uint32_t v : p) expected.push_back(red(v));
        for (int i = 0; i < 3; ++i) expected = referencePass(expected, 7, 5, ScreenBlur::passOffset(i, spread));
        const std::vector<int> out = run(p, 7, 5, {0, 3, spread});
        for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 0.51) << i;
    }
    // Three passes spread the white pixel: its own value falls, pixels two away are lit.
    const std::vector<int> out = run(p, 7, 5, {0, 3, 1});
    EXPECT_LT(out[2 * 7 + 3], 64);
    EXPECT_GT(out[2 * 7 + 5], 0);
}

TEST_F(ScreenBlurTest, DownsampleSetsTheWorkSizeAndAveragesItsBlocks) {
    EXPECT_EQ(ScreenBlur::workSide(1080, 2), 270);
    EXPECT_EQ(ScreenBlur::workSide(2400, 2), 600);
    EXPECT_EQ(ScreenBlur::workSide(1080, 12), 1);
    EXPECT_EQ(ScreenBlur::workSide(2400, 12), 1);
    EXPECT_EQ(ScreenBlur::workSide(414, 2), 103);
    EXPECT_EQ(ScreenBlur::workSide(7, 0), 7);
    // An 8 x 4 picture of 4 x 4 blocks, one black and one white, at downsample 2: two
    // pixels; one pass at 0.5 mixes them by a quarter, the clamped edge keeping the rest.
    std::vector<uint32_t> p(32, grey(0));
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) p[size_t(y * 8 + x)] = grey(200);
    const std::vector<int> out = run(p, 8, 4, {2, 1, 1});
    ASSERT_EQ(blur.width(), 2);
    ASSERT_EQ(blur.height(), 1);
    EXPECT_EQ(out[0], 50);
    EXPECT_EQ(out[1], 150);
    // Downsample 12 leaves one pixel: the whole picture's mean.
    const std::vector<int> one = run(p, 8, 4, {12, 3, 1});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], 100);
}

TEST_F(ScreenBlurTest, TheResultStretchesBackBilinearlyWithClampedEdges) {
    // Two pixels, 0 and 200, stretched to four by two: pixel centres aligned,
    // so the outer ones keep their ends and the inner ones mix by a quarter.
    const std::vector<uint32_t> p{grey(0), grey(200)};
    blur.settings = {0, 1, 0};  // offset 0: the pass keeps the picture
    ASSERT_TRUE(blur.blur(p.data(), 2, 1, 8));
    const uint32_t* s = blur.stretched(4, 2);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(blur.stretchedWidth(), 4);
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(red(s[y * 4 + 0]), 0);
        EXPECT_EQ(red(s[y * 4 + 1]), 50);
        EXPECT_EQ(red(s[y * 4 + 2]), 150);
        EXPECT_EQ(red(s[y * 4 + 3]), 200);
        EXPECT_EQ(s[y * 4 + 1] >> 24, 0xFFu);
    }
}

TEST_F(ScreenBlurTest, NoIterationsBlurNothingAndAStopFreesTheResult) {
    const std::vector<uint32_t> p = picture();
    blur.settings = {0, 0, 1};
    EXPECT_FALSE(blur.blur(p.data(), 7, 5, 28));
    EXPECT_FALSE(blur.hasResult());
    blur.start({0, 2, 1});
    EXPECT_TRUE(blur.capturing());
    EXPECT_TRUE(blur.blur(p.data(), 7, 5, 28));
    EXPECT_TRUE(blur.hasResult());
    const uint64_t v = blur.version();
    blur.stop();
    EXPECT_FALSE(blur.capturing());
    EXPECT_FALSE(blur.hasResult());
    EXPECT_NE(blur.version(), v);
    EXPECT_EQ(blur.width(), 0);
}
