#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

// Shares a picture of the screen: captured after the current frame, written
// as "quillamo_share.png" into the app's own cache folder (through a file
// beside it and a rename, so the share never reads half a picture, and the
// next share replaces it), then handed to the share sheet. The capture is
// freed in every case, and a failure is reported once: to `onFailed`, or to
// the log without one.
class ScreenshotShareScript : public engine::Component {
public:
    static constexpr const char* kFileName = "quillamo_share.png";
    using Failed = std::function<void(const std::string& failure)>;

    // Runs on `host` (the share dies with it); without a host, on a node of
    // its own that goes once the share is done. Returns at once.
    static void CaptureAndShare(engine::Component* host, std::function<void()> onShared, Failed onFailed);
    // The folder and file the picture is written to.
    static std::string CacheFolder();
    static std::string SharePath();

    std::string typeName() const override { return "ScreenshotShareScript"; }

private:
    static void CaptureRoutine(const std::function<void()>& onShared, const Failed& onFailed);
};
