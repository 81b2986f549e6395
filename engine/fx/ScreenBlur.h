#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::fx {

// How the frame behind a window is blurred.
struct BlurSettings {
    int downsample = 2;  // the copy is the frame's size shifted right by this many bits (2: a quarter a side)
    int iterations = 3;  // passes; below 1 nothing is blurred
    float spread = 1;    // pass i samples (i + 0.5) x spread texels away, diagonally
    bool operator==(const BlurSettings&) const = default;
};

// The blurred, downscaled copy of a frame that windows draw as their
// backdrop. The renderer hands it the pixels drawn beneath the first
// backdrop of a frame while a capture is on (UIBlurCapture in the app turns
// it on and sets its settings); the result is published here for the
// renderer to upload and draw.
//
// One pass is a four-tap diagonal blur: each pixel becomes the mean of four
// bilinear samples at (+-o, +-o) texels, edges clamped. The four taps
// factor into a horizontal and a vertical four-tap filter, which is how it
// is computed, in floats between passes and rounded once at the end.
// Buffers are kept between frames: a frame of an unchanged size allocates nothing.
class ScreenBlur : public Service {
public:
    static ScreenBlur& get() { return Engine::current().service<ScreenBlur>(); }

    BlurSettings settings;
    // Whether frames are captured and blurred at all.
    bool capturing() const { return capturing_; }
    void start(const BlurSettings& s);
    // Stops capturing and frees the buffers (the renderer drops its texture).
    void stop();

    // A side of the work image: `side` shifted right by `downsample` bits, at least 1.
    static int workSide(int side, int downsample);
    // The sampling distance of pass `pass`, in texels of the work image.
    static float passOffset(int pass, float spread) { return (float(pass) + 0.5f) * spread; }

    // Blurs an ARGB8888 picture (`pitch` bytes a row, top row first) with
    // `settings`; false, with nothing published, when iterations is below 1.
    // `renderer` names the graphics interface for the log line.
    bool blur(const uint32_t* pixels, int width, int height, int pitch, const std::string& renderer = "software");

    // The last result: opaque ARGB8888, width() x height(), top row first.
    const uint32_t* pixels() const { return out_.data(); }
    int width() const { return w_; }
    int height() const { return h_; }
    // The last result stretched to `width` x `height` with bilinear filtering
    // (pixel centres aligned, edges clamped): what a renderer without
    // filtered scaling draws. Kept in its own buffer, which stays between frames.
    const uint32_t* stretched(int width, int height);
    int stretchedWidth() const { return fullW_; }
    int stretchedHeight() const { return fullH_; }
    // Moves with every new result, so the renderer uploads once per result.
    uint64_t version() const { return version_; }
    bool hasResult() const { return hasResult_; }

private:
    void downscale(const uint32_t* pixels, int width, int height, int pitch);
    // One pass over `image` (RGB floats, w_ x h_), through `scratch` of the same size.
    void pass(float* image, float* scratch, float offset);
    bool capturing_ = false;
    bool hasResult_ = false;
    bool readyLogged_ = false;
    uint64_t version_ = 0;
    int w_ = 0, h_ = 0;
    int sourceW_ = 0, sourceH_ = 0;
    std::vector<float> a_, b_;
    std::vector<uint64_t> rbSum_, gSum_;
    std::vector<int> columnStart_, rowStart_;
    std::vector<uint32_t> out_;
    std::vector<uint32_t> full_, blendedRow_;
    std::vector<int> stretchX0_, stretchX1_, stretchWX_;
    int fullW_ = 0, fullH_ = 0;
};

}  // namespace engine::fx
