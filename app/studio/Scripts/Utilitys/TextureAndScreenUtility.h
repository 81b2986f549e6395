#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

// A picture in memory: 8-bit RGBA, rows from the bottom up (x right, y up).
struct Texture2D {
    enum class FilterMode { Point, Bilinear, Trilinear };
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 255;
        bool operator==(const Pixel&) const = default;
    };
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;
    FilterMode filterMode = FilterMode::Bilinear;

    Texture2D() = default;
    Texture2D(int w, int h, Pixel fill = Pixel{0, 0, 0, 255}) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
    Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Pixel& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Screen captures, watermarks and resizes on the engine's display.
class TextureAndScreenUtility {
public:
    enum class WaterMarkPosition { RightTop = 0, LeftTop = 1, RightBottom = 2, LeftBottom = 3 };

    // Path of the PNG written last; empty again when a capture starts.
    static const std::string& photoFilePath();

    // A routine for a host: after `delay` seconds and the end of that frame's
    // drawing, captures a centred box of the screen (w = the height / 1.77
    // on a screen less than twice as tall as wide, else the width; h = ratio
    // x w; moved up by yOffect, within half the height), hands it to
    // `observer`, then calls `completed`. With writeToDisk the PNG goes to
    // the temporary folder under screenShotName.
    static engine::Routine ScreenShotCoroutine(std::function<void(const Texture2D&)> observer,
                                               std::function<void()> completed, std::string screenShotName, int yOffect,
                                               float ratio, float delay, bool writeToDisk = false);
    // The box a capture takes of a W x H screen: x, y (lower-left), w, h.
    struct Box {
        int x, y, w, h;
    };
    static Box captureBox(int screenW, int screenH, int yOffect, float ratio);

    // Blends the watermark into the corner its name says, by its alpha.
    static Texture2D& AddWatermark(Texture2D& background, const Texture2D& watermark,
                                   WaterMarkPosition position = WaterMarkPosition::RightTop);
    // Resizes in place on worker threads: bilinear for Bilinear, nearest
    // pixel for every other mode.
    static Texture2D& ScaleTextureUseMutilThread(Texture2D& src, int width, int height,
                                                 Texture2D::FilterMode mode = Texture2D::FilterMode::Trilinear);
    // A new resized picture, drawn through a render target when the display's
    // renderer has them (the target is freed and the previous one put back),
    // else resized on the processor the same way.
    static Texture2D ScaleTextureUseRenderTexture(Texture2D& src, int width, int height,
                                                  Texture2D::FilterMode mode = Texture2D::FilterMode::Trilinear);
    // Writes a PNG named fileName + ".png" into the temporary folder. A name
    // with a path separator or ".." is refused (false, logged).
    static bool WriteImageToDisk(const std::string& fileName, const Texture2D& imageOverview);
    // The screen's pixels, or an empty picture without an open display.
    static Texture2D readScreen();
};
