#include "app/sound/SoundWindows.h"

#include "app/sound/DownloadSoundWindow.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

DownloadSoundHooks::DownloadSoundHooks(std::function<engine::Node*()> parent) : parent_(std::move(parent)) {}

void DownloadSoundHooks::openDownloadSound() {
    if (!parent_) {
        // The hub's own dialog: on its half stack, so the back key and `open` reach it.
        UIController* hub = UIController::me;
        if (!hub) {
            engine::Log::tagged(engine::LogLevel::Warning, "Sound", "no hub to show the download dialog");
            return;
        }
        hub->Open_DownloadSound();
        dialog_ = hub->keptDialog(UIController::kDownloadSoundKey);
        return;
    }
    engine::Node* node = dialog_.get();
    if (!node) {
        engine::Node* parent = parent_();
        if (!parent) {
            engine::Log::tagged(engine::LogLevel::Warning, "Sound", "no hub to show the download dialog");
            return;
        }
        node = DownloadSoundWindow::build(parent);
        dialog_ = node;
    }
    // A dialog already showing keeps its run; the opener's request waits for it.
    if (node->activeSelf()) return;
    node->setAsLastSibling();
    node->setActive(true);
}

void SoundWindows::registerAll() {
    UIController::registerKeptDialog(UIController::kDownloadSoundKey,
                                     [](engine::Node* parent) { return DownloadSoundWindow::build(parent); });
    SoundHooks::install(std::make_shared<DownloadSoundHooks>());
}
