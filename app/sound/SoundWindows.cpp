#include "app/sound/SoundWindows.h"

#include "app/sound/DownloadSoundWindow.h"
#include "app/ui/UIController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

DownloadSoundHooks::DownloadSoundHooks(std::function<engine::Node*()> parent) : parent_(std::move(parent)) {
    if (!parent_)
        parent_ = [] { return UIController::me ? UIController::me->HALF_TRANS : nullptr; };
}

void DownloadSoundHooks::openDownloadSound() {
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

void SoundWindows::registerAll() { SoundHooks::install(std::make_shared<DownloadSoundHooks>()); }
