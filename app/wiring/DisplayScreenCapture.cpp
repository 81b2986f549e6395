/*
 * Takes a picture of the running engine's display and wraps it in an object that can save itself
 * as a PNG. The result is null without an engine, a display service or a picture, so callers must
 * test it before saving.
 */
#include "app/wiring/DisplayScreenCapture.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Display.h"

namespace {
class DisplayPicture : public ScreenCapture::Picture {
public:
    explicit DisplayPicture(engine::Display::Picture p) : picture_(std::move(p)) {}
    bool savePng(const std::string& path) override { return engine::Display::savePng(picture_.get(), path); }

private:
    // Moved in and owned here, so it can still be saved after capture() has returned.
    engine::Display::Picture picture_;
};
}  // namespace

std::unique_ptr<ScreenCapture::Picture> DisplayScreenCapture::capture() {
    engine::Engine* engine = engine::Engine::currentOrNull();
    engine::Display* display = engine ? engine->findService<engine::Display>() : nullptr;
    if (!display) {
        engine::Log::tagged(engine::LogLevel::Error, "Share", "no display to capture");
        return nullptr;
    }
    engine::Display::Picture p = display->capture();
    if (!p) return nullptr;
    return std::make_unique<DisplayPicture>(std::move(p));
}
