/*
 * Captures the screen into textures, crops, watermarks and scales them, and writes them as PNG
 * files. Texture2D rows run from the bottom up while SDL's run from the top down, so pixels
 * crossing that border go through toSurface or fromRgba, which flip the rows. A screenshot waits
 * for the end of a frame, reads the renderer, cuts out a box, then optionally saves it before
 * telling its callbacks. Scaling on the renderer falls back to the threaded CPU resize when a step
 * fails. The path of the last image is kept per engine run.
 */
#include "app/studio/Scripts/Utilitys/TextureAndScreenUtility.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"
#include "engine/storage/AppPaths.h"

namespace {

using Pixel = Texture2D::Pixel;
constexpr const char* kTag = "TextureAndScreenUtility";

// The last PNG written belongs to the engine run.
struct PhotoPath : engine::Service {
    std::string path;
};
std::string& photoPath() { return engine::Engine::current().service<PhotoPath>().path; }

// The caller frees the surface; null means SDL could not create it.
SDL_Surface* toSurface(const Texture2D& t) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, t.width, t.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    for (int y = 0; y < t.height; ++y) {
        // SDL may pad its rows, so the row address uses pitch and not width * 4. With a height of
        // 3, texture row 0 lands in surface row 2.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(t.height - 1 - y) * s->pitch;
        std::memcpy(row, &t.at(0, y), static_cast<size_t>(t.width) * 4);
    }
    return s;
}

Texture2D fromRgba(const uint8_t* data, int pitch, int w, int h) {
    Texture2D t(w, h);
    for (int y = 0; y < h; ++y) std::memcpy(&t.at(0, y), data + static_cast<size_t>(h - 1 - y) * pitch, static_cast<size_t>(w) * 4);
    return t;
}

Pixel sampleBilinear(const Texture2D& src, float fx, float fy) {
    // Clamping repeats the border pixels outwards. On the last column x1 equals x0 and tx is 0, so
    // nothing past the edge is read.
    fx = std::clamp(fx, 0.0f, static_cast<float>(src.width - 1));
    fy = std::clamp(fy, 0.0f, static_cast<float>(src.height - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, src.width - 1), y1 = std::min(y0 + 1, src.height - 1);
    const float tx = fx - x0, ty = fy - y0;
    auto mix = [&](uint8_t Pixel::*c) {
        // Blends along x in both rows, then between the rows along y: 100 and 200 with tx 0.25
        // give 125.
        const float top = src.at(x0, y0).*c + (src.at(x1, y0).*c - src.at(x0, y0).*c) * tx;
        const float bottom = src.at(x0, y1).*c + (src.at(x1, y1).*c - src.at(x0, y1).*c) * tx;
        return static_cast<uint8_t>(std::lround(top + (bottom - top) * ty));
    };
    return {mix(&Pixel::r), mix(&Pixel::g), mix(&Pixel::b), mix(&Pixel::a)};
}

// Pixel centres map onto pixel centres, as a renderer samples.
Texture2D resizeOnCpu(const Texture2D& src, int width, int height, Texture2D::FilterMode mode) {
    Texture2D out(width, height);
    // Keeps an empty size out of the divisions below.
    if (src.width <= 0 || src.height <= 0 || width <= 0 || height <= 0) return out;
    const float sx = static_cast<float>(src.width) / width, sy = static_cast<float>(src.height) / height;
    auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < width; ++x) {
                // Halving a width of 4 gives sx 2, so x = 0 samples at 0.5, evenly between source
                // pixels 0 and 1. Point mode takes the pixel that contains the centre, here pixel
                // 1.
                const float fx = (x + 0.5f) * sx - 0.5f, fy = (y + 0.5f) * sy - 0.5f;
                out.at(x, y) = mode == Texture2D::FilterMode::Bilinear
                                   ? sampleBilinear(src, fx, fy)
                                   : src.at(std::min(static_cast<int>((x + 0.5f) * sx), src.width - 1),
                                            std::min(static_cast<int>((y + 0.5f) * sy), src.height - 1));
            }
    };
    // One worker per 64 full rows, from one to four: 200 rows make three bands, 0-66, 66-133 and
    // 133-200. Neighbouring bands share the same bound expression, so no row is missed or done
    // twice, and since each band writes only its own rows no lock is needed. The calling thread
    // does the first band, and the join must come before `out` is returned.
    const int workers = std::clamp(height / 64, 1, 4);
    std::vector<std::thread> threads;
    for (int i = 1; i < workers; ++i) threads.emplace_back(rows, height * i / workers, height * (i + 1) / workers);
    rows(0, height / workers);
    for (auto& t : threads) t.join();
    return out;
}

}  // namespace

const std::string& TextureAndScreenUtility::photoFilePath() { return photoPath(); }

// The division is whole-number, so a screen less than twice as tall as wide takes its box width
// from the height: 1920 x 1080 gives w = 610 and x = 655. Taller screens use their full width. The
// offset is held to half the height, and a positive one moves the box up. The box may reach past
// the screen; the caller has to clip it.
TextureAndScreenUtility::Box TextureAndScreenUtility::captureBox(int W, int H, int yOffect, float ratio) {
    const int w = (W > 0 && H / W < 2) ? static_cast<int>(H / 1.77) : W;
    const int h = static_cast<int>(ratio * static_cast<float>(w));
    const int half = static_cast<int>(H * 0.5);
    const int d = std::clamp(yOffect, -half, half);
    return {static_cast<int>(W * 0.5 - w * 0.5), static_cast<int>(H * 0.5 - h * 0.5 + d), w, h};
}

Texture2D TextureAndScreenUtility::readScreen() {
    auto* display = engine::Engine::current().findService<engine::Display>();
    if (!display || !display->renderer()) return {};
    const int w = display->width(), h = display->height();
    std::vector<uint8_t> buf(static_cast<size_t>(w) * h * 4);
    // Reads the renderer's current target, so what has been drawn by then is what is captured.
    if (SDL_RenderReadPixels(display->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, buf.data(), w * 4) != 0) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, std::string("cannot read the screen: ") + SDL_GetError());
        return {};
    }
    return fromRgba(buf.data(), w * 4, w, h);
}

// The name and callbacks are taken by value because the coroutine outlives the call that starts
// it. The observer gets a reference to a local image and must copy it to keep it.
engine::Routine TextureAndScreenUtility::ScreenShotCoroutine(std::function<void(const Texture2D&)> observer,
                                                             std::function<void()> completed, std::string screenShotName,
                                                             int yOffect, float ratio, float delay, bool writeToDisk) {
    // Cleared before waiting, so an earlier picture's path is not taken for this one's.
    photoPath().clear();
    co_await engine::WaitSeconds{delay};
    co_await engine::WaitEndOfFrame{};
    const Texture2D screen = readScreen();
    const Box box = captureBox(screen.width, screen.height, yOffect, ratio);
    // Starts as opaque black, which remains wherever the box lies outside the screen.
    Texture2D shot(std::max(box.w, 0), std::max(box.h, 0), Pixel{0, 0, 0, 255});
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const int sx = box.x + x, sy = box.y + y;
            if (sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height) shot.at(x, y) = screen.at(sx, sy);
        }
    // Saving comes before the callbacks, so they can already use photoFilePath(). Its result is
    // not passed on: they run after a failed write too.
    if (writeToDisk) WriteImageToDisk(screenShotName, shot);
    if (observer) observer(shot);
    if (completed) completed();
}

Texture2D& TextureAndScreenUtility::AddWatermark(Texture2D& bg, const Texture2D& mark, WaterMarkPosition position) {
    const bool right = position == WaterMarkPosition::RightTop || position == WaterMarkPosition::RightBottom;
    const bool top = position == WaterMarkPosition::RightTop || position == WaterMarkPosition::LeftTop;
    const int x0 = right ? bg.width - mark.width : 0;
    // Row 0 is the bottom, so a top position starts at the high rows. A mark larger than the
    // background gets a negative start and is clipped in the loop.
    const int y0 = top ? bg.height - mark.height : 0;
    for (int y = 0; y < mark.height; ++y)
        for (int x = 0; x < mark.width; ++x) {
            const int bx = x0 + x, by = y0 + y;
            if (bx < 0 || by < 0 || bx >= bg.width || by >= bg.height) continue;
            Pixel& b = bg.at(bx, by);
            const Pixel& m = mark.at(x, y);
            const float a = m.a / 255.0f;
            // Moves each channel towards the mark by the mark's alpha: from 100 to 200 with alpha
            // 51 (a = 0.2) gives 120.
            auto blend = [a](uint8_t from, uint8_t to) { return static_cast<uint8_t>(std::lround(from + (to - from) * a)); };
            b = {blend(b.r, m.r), blend(b.g, m.g), blend(b.b, m.b), blend(b.a, m.a)};
        }
    return bg;
}

Texture2D& TextureAndScreenUtility::ScaleTextureUseMutilThread(Texture2D& src, int width, int height,
                                                               Texture2D::FilterMode mode) {
    // Replaces the caller's texture in place; modes other than Bilinear are sampled as Point.
    src = resizeOnCpu(src, width, height, mode == Texture2D::FilterMode::Bilinear ? mode : Texture2D::FilterMode::Point);
    return src;
}

Texture2D TextureAndScreenUtility::ScaleTextureUseRenderTexture(Texture2D& src, int width, int height,
                                                               Texture2D::FilterMode mode) {
    src.filterMode = mode;
    // Here modes other than Point fall back to Bilinear, the reverse of the threaded version. The
    // caller's pixels stay as they are; only its filterMode changes.
    const auto cpuMode = mode == Texture2D::FilterMode::Point ? mode : Texture2D::FilterMode::Bilinear;
    auto* display = engine::Engine::current().findService<engine::Display>();
    SDL_Renderer* r = display ? display->renderer() : nullptr;
    if (!r || !SDL_RenderTargetSupported(r) || width <= 0 || height <= 0) return resizeOnCpu(src, width, height, cpuMode);

    SDL_Surface* surface = toSurface(src);
    SDL_Texture* source = surface ? SDL_CreateTextureFromSurface(r, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    Texture2D out;
    bool drawn = false;
    if (source && target && SDL_SetRenderTarget(r, target) == 0) {
        SDL_SetTextureScaleMode(source, mode == Texture2D::FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Without blending the source alpha is copied as it is, not mixed with the cleared target.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, source, nullptr, nullptr);
        std::vector<uint8_t> buf(static_cast<size_t>(width) * height * 4);
        // Must happen while `target` is still bound, as the read takes the current target.
        drawn = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, buf.data(), width * 4) == 0;
        if (drawn) out = fromRgba(buf.data(), width * 4, width, height);
    }
    // Restored before `target` is destroyed, and on the failure path too, so later drawing goes
    // where it went before.
    SDL_SetRenderTarget(r, previous);
    if (target) SDL_DestroyTexture(target);
    if (source) SDL_DestroyTexture(source);
    if (!drawn) return resizeOnCpu(src, width, height, cpuMode);
    out.filterMode = mode;
    return out;
}

bool TextureAndScreenUtility::WriteImageToDisk(const std::string& fileName, const Texture2D& image) {
    // Separators and ".." are refused so that the name stays a plain file name directly in the
    // temporary folder. A refused name leaves the stored path unchanged.
    if (fileName.empty() || fileName.find('/') != std::string::npos || fileName.find('\\') != std::string::npos ||
        fileName.find("..") != std::string::npos) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "refused image name: " + fileName);
        return false;
    }
    const std::string path = engine::AppPaths::temporary() + "/" + fileName + ".png";
    // Stored before the write is tried, so a path here does not prove that the file exists; the
    // return value tells that.
    photoPath() = path;
    SDL_Surface* s = toSurface(image);
    if (!s) return false;
    std::error_code ec;
    // Removes an earlier image of the same name first, so a failed save is not mistaken for it.
    // With the error code, a missing file does not throw.
    std::filesystem::remove(path, ec);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) engine::Log::tagged(engine::LogLevel::Error, kTag, "cannot write " + path + ": " + IMG_GetError());
    return ok;
}
