/*
 * Takes a picture of the screen, saves it as a PNG and hands the file to the system's share.
 * CaptureAndShare() only schedules the work on a component; CaptureRoutine() then does it step by
 * step, stopping at the first failure.
 */
#include "app/settings/ScreenshotShareScript.h"

#include <memory>

#include "app/native/NativeShare.h"
#include "app/native/ScreenCapture.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"

namespace {
constexpr const char* kTag = "Share";
}  // namespace

std::string ScreenshotShareScript::CacheFolder() { return engine::AppPaths::appStorage() + "/cache"; }

std::string ScreenshotShareScript::SharePath() { return CacheFolder() + "/" + kFileName; }

void ScreenshotShareScript::CaptureAndShare(engine::Component* host, std::function<void()> onShared, Failed onFailed) {
    engine::Node* own = nullptr;
    if (!host) {
        own = engine::Node::create("ScreenshotShare");
        host = own->addComponent<ScreenshotShareScript>();
    }
    // Empty when the caller gave a host, so the cleanup after the share destroys only a node made
    // here.
    engine::Handle<engine::Node> ownNode(own);
    // After this frame: the picture holds the screen as the learner sees it.
    host->after(0, [ownNode, onShared = std::move(onShared), onFailed = std::move(onFailed)] {
        CaptureRoutine(onShared, onFailed);
        if (ownNode) engine::Node::destroy(ownNode.get());
    });
}

void ScreenshotShareScript::CaptureRoutine(const std::function<void()>& onShared, const Failed& onFailed) {
    // Each failing step returns through this, so exactly one report is made and onShared is not
    // called.
    auto fail = [&](const std::string& failure) {
        if (onFailed)
            onFailed(failure);
        else
            engine::Log::tagged(engine::LogLevel::Error, kTag, "the screenshot was not shared: " + failure);
    };
    ScreenCapture* capture = ScreenCapture::get();
    if (!capture) return fail("no screen to capture");
    // Held only here: freed however the share ends.
    std::unique_ptr<ScreenCapture::Picture> picture = capture->capture();
    if (!picture) return fail("the screen could not be captured");
    if (!engine::Files::makeDirs(CacheFolder())) return fail("the cache folder could not be made");
    const std::string path = SharePath();
    if (!picture->savePng(path)) return fail("the picture could not be written to " + path);
    // The file now holds the picture, so its memory is released before the share begins.
    picture.reset();
    // shareFile() returns a reason only when it refuses; an empty result counts as success.
    if (const auto refused = NativeShare::shareFile(path, "", "", engine::ShareType::Image)) return fail(*refused);
    if (onShared) onShared();
}
