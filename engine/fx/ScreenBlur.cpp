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
    std::vector<uint64_t>().swap(rbSum_);
    std::vector<uint64_t>().swap(gSum_);
    std::vector<int>().swap(columnStart_);
    std::vector<int>().swap(rowStart_);
    std::vector<uint32_t>().swap(out_);
    std::vector<uint32_t>().swap(full_);
    std::vector<uint32_t>().swap(blendedRow_);
    std::vector<int>().swap(stretchX0_);
    std::vector<int>().swap(stretchX1_);
    std::vector<int>().swap(stretchWX_);
    fullW_ = fullH_ = 0;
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
    // Sums per work column over the block's rows: red and blue in one 64-bit
    // word, 32 bits apart (no block of a screen can overflow them), green in another.
    rbSum_.resize(size_t(w_));
    gSum_.resize(size_t(w_));
    const auto* base = reinterpret_cast<const uint8_t*>(pixels);
    for (int oy = 0; oy < h_; ++oy) {
        std::fill(rbSum_.begin(), rbSum_.end(), uint64_t(0));
        std::fill(gSum_.begin(), gSum_.end(), uint64_t(0));
        const int y0 = std::min(rowStart_[size_t(oy)], height - 1), y1 = std::min(std::max(y0 + 1, rowStart_[size_t(oy) + 1]), height);
        for (int sy = y0; sy < y1; ++sy) {
            const auto* src = reinterpret_cast<const uint32_t*>(base + size_t(sy) * size_t(pitch));
            for (int ox = 0; ox < w_; ++ox) {
                const int x0 = columnStart_[size_t(ox)], x1 = std::max(x0 + 1, columnStart_[size_t(ox) + 1]);
                uint64_t rb = 0, g = 0;
                for (int sx = x0; sx < x1; ++sx) {
                    const uint32_t p = src[sx];
                    rb += uint64_t(p & 0x00FF0000u) << 16 | (p & 0xFFu);
                    g += p & 0x0000FF00u;
                }
                rbSum_[size_t(ox)] += rb;
                gSum_[size_t(ox)] += g;
            }
        }
        float* out = a_.data() + size_t(oy) * size_t(w_) * 3;
        const int rows = y1 - y0;
        for (int ox = 0; ox < w_; ++ox) {
            const int x0 = columnStart_[size_t(ox)], x1 = std::max(x0 + 1, columnStart_[size_t(ox) + 1]);
            const float k = 1.0f / float((x1 - x0) * rows);
            out[ox * 3 + 0] = float(rbSum_[size_t(ox)] >> 32) * k;
            out[ox * 3 + 1] = float(gSum_[size_t(ox)] >> 8) * k;
            out[ox * 3 + 2] = float(rbSum_[size_t(ox)] & 0xFFFFFFFFu) * k;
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

namespace {

// a + (b - a) x w / 256 for each colour of two opaque pixels, two channels at a time.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t w) {
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const uint32_t g = (((a & 0x00FF00u) * v + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return 0xFF000000u | rb | g;
}

// Where output pixel `i` of `to` samples a side of `from` pixels: the two
// source pixels and the second one's weight out of 256.
void sampleAt(int i, int from, int to, int& i0, int& i1, int& w) {
    const float s = std::clamp((float(i) + 0.5f) * float(from) / float(to) - 0.5f, 0.0f, float(from - 1));
    i0 = int(s);
    i1 = std::min(i0 + 1, from - 1);
    w = int((s - float(i0)) * 256 + 0.5f);
}

}  // namespace

const uint32_t* ScreenBlur::stretched(int width, int height) {
    if (!hasResult_ || width < 1 || height < 1) return nullptr;
    if (width != fullW_ || height != fullH_ || int(stretchX0_.size()) != width) {
        fullW_ = width;
        fullH_ = height;
        full_.resize(size_t(width) * size_t(height));
        stretchX0_.resize(size_t(width));
        stretchX1_.resize(size_t(width));
        stretchWX_.resize(size_t(width));
    }
    // The tables follow the work size too, which may have changed since.
    for (int x = 0; x < width; ++x) sampleAt(x, w_, width, stretchX0_[size_t(x)], stretchX1_[size_t(x)], stretchWX_[size_t(x)]);
    // Along the rows first (the work image's rows, few), then down the
    // columns, where each output row mixes two of them by one weight.
    blendedRow_.resize(size_t(width) * size_t(h_));
    for (int y = 0; y < h_; ++y) {
        const uint32_t* src = out_.data() + size_t(y) * size_t(w_);
        uint32_t* dst = blendedRow_.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x)
            dst[x] = mix(src[stretchX0_[size_t(x)]], src[stretchX1_[size_t(x)]], uint32_t(stretchWX_[size_t(x)]));
    }
    for (int y = 0; y < height; ++y) {
        int y0 = 0, y1 = 0, wy = 0;
        sampleAt(y, h_, height, y0, y1, wy);
        // Byte by byte in 16-bit sums, which the compiler turns into vector code.
        const auto* a = reinterpret_cast<const uint8_t*>(blendedRow_.data() + size_t(y0) * size_t(width));
        const auto* b = reinterpret_cast<const uint8_t*>(blendedRow_.data() + size_t(y1) * size_t(width));
        auto* dst = reinterpret_cast<uint8_t*>(full_.data() + size_t(y) * size_t(width));
        const uint16_t wb = uint16_t(wy), wa = uint16_t(256 - wy);
        for (size_t k = 0; k < size_t(width) * 4; ++k) dst[k] = uint8_t((uint16_t(a[k] * wa) + uint16_t(b[k] * wb)) >> 8);
    }
    return full_.data();
}

}  // namespace engine::fx
