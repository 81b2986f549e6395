#pragma once
#include <functional>

#include "engine/tween/Tween.h"

// The orchard's two repeating ticks: the 30 s harvest tick and the 5 s upload
// tick. A refresh replaces both; an upload tick paused by the account pages
// stays paused across it until they resume it.
class OrchardTicks {
public:
    static constexpr float kHarvestSeconds = 30;
    static constexpr float kUploadSeconds = 5;

    OrchardTicks() = default;
    OrchardTicks(const OrchardTicks&) = delete;
    OrchardTicks& operator=(const OrchardTicks&) = delete;
    ~OrchardTicks() { kill(); }

    void start(std::function<void()> harvest, std::function<void()> upload);
    void kill();
    void pauseUpload(bool isPause);
    bool uploadPaused() const { return uploadPaused_; }
    bool running() const { return harvest_.isActive(); }

private:
    engine::Tween harvest_;
    engine::Tween upload_;
    bool uploadPaused_ = false;
};
