#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Canvas;
class CanvasGroup;
class Image;
class Label;
}  // namespace engine::ui
class DownloadSoundScript;

// The download dialog's pictures: a card in the hub's half layer with the
// confirmation page, the progress page (spinner, bar, percentage), the done
// mark and the failure view. It draws each frame from the dialog's state and
// routes the buttons to DownloadSoundScript. Built inactive; the opener
// activates it.
class DownloadSoundWindow : public engine::Component {
public:
    static constexpr const char* kName = "DownloadSound";

    DownloadSoundScript* script = nullptr;
    engine::ui::CanvasGroup* CG = nullptr;
    engine::ui::Label* TitleTextTMP = nullptr;
    engine::Node* SureToDownloadGO = nullptr;
    engine::ui::Button *DownloadButton = nullptr, *CancelButton = nullptr, *CloseButton = nullptr,
                      *FailCloseButton = nullptr;
    engine::Node* DownloadingGO = nullptr;
    engine::ui::Label* DownloadingText = nullptr;
    engine::ui::Image* ProgressImage = nullptr;
    engine::ui::Label* PercentageText = nullptr;
    engine::Node* QuickRotateGO = nullptr;
    engine::Node* DoneTrans = nullptr;
    engine::Node* FailGO = nullptr;

    // The dialog node (inactive) under `parent`.
    static engine::Node* build(engine::Node* parent);

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    std::string typeName() const override { return "DownloadSoundWindow"; }

private:
    void refreshTexts();
    double shownSeconds_ = 0, doneSeconds_ = 0;
    bool isTA_ = false;  // the hub's main canvas was deaf (an activity window) when this opened
    engine::Handle<engine::ui::Canvas> canvas_;
};
