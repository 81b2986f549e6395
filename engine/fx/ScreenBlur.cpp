#include "engine/fx/ScreenBlur.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine::fx {

void ScreenBlur::start(const BlurSettings& s) {
    settings = s;
    if (!capturing_) readyLogged_ = false;
    capturing_ = true;
}

void ScreenBlur::stop() {
    capturing_ = false;
    hasResult_ = false;
    ++version_;
    w_ = h_ = sourceW_ = sourceH_ = 0;
    // Given back, not kept: a stopped capture holds no memory.
    std::vector<float>().swap(a_);
    std::vector<float>().swap(b_);
    std::vector<float>().swap(row_);
    std::vector<int>().swap(columnStart_);
    std::vector<int>().swap(rowStart_);
    std::vector<uint32_t>().swap(out_);
}

int ScreenBlur::workSide(int side, int downsample) {
    const int shift = std::clamp(downsample, 0, 30);
    return std::max(1, std::max(side, 1) >> shift);
}

void ScreenBlur::downscale(const uint32_t* pixels, int width, int height, int pitch) {
    if (width != sourceW_ || height != sourceH_ || int(columnStart_.size()) != w_ + 1 || int(rowStart_.size()) != h_ + 1) {
        sourceW_ = width;
        sourceH_ = height;
        // Each work pixel is the mean of its block of the frame; the blocks
        // tile the whole frame, the odd pixels of a side spread among them.
        columnStart_.resize(size_t(w_) + 1);
        rowStart_.resize(size_t(h_) + 1);
        for (int x = 0; x <= w_; ++x) columnStart_[size_t(x)] = int(int64_t(x) * width / w_);
        for (int y = 0; y <= h_; ++y) rowStart_[size_t(y)] = int(int64_t(y) * height / h_);
    }
    row_.resize(size_t(w_) * 3);
    const auto* base = reinterpret_cast<const uint8_t*>(pixels);
    for (int oy = 0; oy < h_; ++oy) {
        std::fill(row_.begin(), row_.end(), 0.0f);
        const int y0 = rowStart_[size_t(oy)], y1 = std::max(y0 + 1, rowStart_[size_t(oy) + 1]);
        for (int sy = y0; sy < y1 && sy < height; ++sy) {
            const auto* src = reinterpret_cast<const uint32_t*>(base + size_t(sy) * size_t(pitch));
            float* acc = row_.data();
            for (int ox = 0; ox < w_; ++ox, acc += 3) {
                const int x0 = columnStart_[size_t(ox)], x1 = std::max(x0 + 1, columnStart_[size_t(ox) + 1]);
                uint32_t r = 0, g = 0, b = 0;
                for (int sx = x0; sx < x1 && sx < width; ++sx) {
                    const uint32_t p = src[sx];
                    r += (p >> 16) & 255;
                    g += (p >> 8) & 255;
                    b += p & 255;
                }
                acc[0] += float(r);
                acc[1] += float(g);
                acc[2] += float(b);
            }
        }
        float* out = a_.data() + size_t(oy) * size_t(w_) * 3;
        const int rows = std::min(y1, height) - y0;
        for (int ox = 0; ox < w_; ++ox) {
            const int x0 = columnStart_[size_t(ox)], x1 = std::min(std::max(x0 + 1, columnStart_[size_t(ox) + 1]), width);
            const float k = 1.0f / float(std::max(1, (x1 - x0) * rows));
            for (int c = 0; c < 3; ++c) out[ox * 3 + c] = row_[size_t(ox) * 3 + size_t(c)] * k;
        }
    }
}

void ScreenBlur::pass(float* image, float* scratch, float offset) {
    // The mean of the four diagonal bilinear samples is a horizontal filter
    // followed by a vertical one, each the mean of a sample o before and o
    // after: with o = i + f, weights (f, 1-f) on texels -i-1, -i and (1-f, f)
    // on +i, +i+1; indices clamped to the edge.
    const float o = std::max(0.0f, offset);
    const int i = int(std::floor(o));
    const float f = o - float(i);
    const float wNear = (1 - f) * 0.5f, wFar = f * 0.5f;
    const int w = w_, h = h_;
    auto cx = [w](int x) { return std::clamp(x, 0, w - 1); };
    auto cy = [h](int y) { return std::clamp(y, 0, h - 1); };
    // Horizontal, from the image into the scratch.
    for (int y = 0; y < h; ++y) {
        const float* src = image + size_t(y) * size_t(w) * 3;
        float* dst = scratch + size_t(y) * size_t(w) * 3;
        for (int x = 0; x < w; ++x) {
            const float* a = src + cx(x - i - 1) * 3;
            const float* b = src + cx(x - i) * 3;
            const float* c = src + cx(x + i) * 3;
            const float* d = src + cx(x + i + 1) * 3;
            for (int k = 0; k < 3; ++k) dst[x * 3 + k] = wFar * (a[k] + d[k]) + wNear * (b[k] + c[k]);
        }
    }
    // Vertical, from the scratch back into the image.
    for (int y = 0; y < h; ++y) {
        const float* a = scratch + size_t(cy(y - i - 1)) * size_t(w) * 3;
        const float* b = scratch + size_t(cy(y - i)) * size_t(w) * 3;
        const float* c = scratch + size_t(cy(y + i)) * size_t(w) * 3;
        const float* d = scratch + size_t(cy(y + i + 1)) * size_t(w) * 3;
        float* dst = image + size_t(y) * size_t(w) * 3;
        for (int x = 0; x < w * 3; ++x) dst[x] = wFar * (a[x] + d[x]) + wNear * (b[x] + c[x]);
    }
}

bool ScreenBlur::blur(const uint32_t* pixels, int width, int height, int pitch, const std::string& renderer) {
    if (settings.iterations < 1 || !pixels || width < 1 || height < 1) return false;
    const int w = workSide(width, settings.downsample), h = workSide(height, settings.downsample);
    if (w != w_ || h != h_) {
        w_ = w;
        h_ = h;
        sourceW_ = sourceH_ = 0;  // the block tables follow
    }
    const size_t n = size_t(w_) * size_t(h_);
    a_.resize(n * 3);
    b_.resize(n * 3);
    out_.resize(n);
    downscale(pixels, width, height, pitch);
    for (int p = 0; p < settings.iterations; ++p) pass(a_.data(), b_.data(), passOffset(p, settings.spread));
    for (size_t k = 0; k < n; ++k) {
        auto c = [&](int ch) { return uint32_t(std::clamp(a_[k * 3 + size_t(ch)] + 0.5f, 0.0f, 255.0f)); };
        out_[k] = 0xFF000000u | c(0) << 16 | c(1) << 8 | c(2);
    }
    hasResult_ = true;
    ++version_;
    if (!readyLogged_) {
        readyLogged_ = true;
        Log::tagged(LogLevel::Info, "UIBlur",
                    "UI blur capture ready: " + std::to_string(width) + "x" + std::to_string(height) + " -> " + std::to_string(w_) + "x" +
                        std::to_string(h_) + ", " + std::to_string(settings.iterations) + " passes, " + renderer + ", flipY=False");
    }
    return true;
}

}  // namespace engine::fx
