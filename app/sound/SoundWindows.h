#pragma once
#include <functional>

#include "app/sound/SoundHooks.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}

// Opens the download dialog for the request in DownloadSoundRequest: one
// dialog node, made on first use under the layer `parent` names, kept
// inactive between uses. Without a `parent` it is the hub's window
// "downloadsound", opened through the window table.
class DownloadSoundHooks : public SoundHooks {
public:
    explicit DownloadSoundHooks(std::function<engine::Node*()> parent = {});
    void openDownloadSound() override;
    engine::Node* dialogNode() const { return dialog_.get(); }

private:
    std::function<engine::Node*()> parent_;
    engine::Handle<engine::Node> dialog_;
};

// The sound screens of the app: registers the download dialog with the hub
// and installs DownloadSoundHooks, so the sound buttons' gates and the
// settings open the real dialog.
struct SoundWindows {
    static void registerAll();
};
