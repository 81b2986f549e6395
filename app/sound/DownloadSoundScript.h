#pragma once
#include "app/sound/DownloadSoundRequest.h"
#include "app/sound/SoundPackDownload.h"
#include "engine/core/Component.h"

// The download dialog of the UI hub: a node kept inactive until an opener
// has filled the request statics and activates it. It builds its
// confirmation page on activation, runs the download on its button and
// closes itself after a success; closing it by a button stops a download in
// flight and reports false. Its pages are drawn from dialog() by the hub.
class DownloadSoundScript : public engine::Component, public DownloadSoundRequest {
public:
    static constexpr double kDoneCloseSeconds = 0.9;  // the done mark's 0.4 s, then 0.5 s

    void onEnable() override;
    void onDisable() override;

    void OnDownloadButton();
    // CloseButton, CancelButton, CancelButton2 (with the click) and
    // FailCloseButton (without).
    void OnCloseButton(bool withClick = true);

    const SoundPackDownload& dialog() const { return dialog_; }

private:
    engine::Routine run();
    SoundPackDownload dialog_;
    engine::RoutineHandle running_;
};
