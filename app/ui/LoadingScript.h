#pragma once
#include "app/ui/BusyOverlayState.h"
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
}  // namespace engine::ui

// The busy overlay every cloud call shows while it waits; a failure turns it
// into an error panel that the learner closes with its button. It covers the
// interface and swallows taps while it shows.
class LoadingScript : public engine::Component {
public:
    engine::ui::CanvasGroup* CG = nullptr;
    engine::Node* LoadingGO = nullptr;
    engine::ui::CanvasGroup* LoadingCG = nullptr;
    engine::Node* FailGO = nullptr;
    engine::ui::CanvasGroup* FailCG = nullptr;
    engine::ui::Button* OKButton = nullptr;

    // Builds the overlay (inactive) under `parent`.
    static LoadingScript* build(engine::Node* parent);
    void ShowLoading();
    void ShowError();
    void CloseSelf();
    BusyOverlayState::State state() const { return state_.state(); }

    void start() override;
    std::string typeName() const override { return "LoadingScript"; }

private:
    void showErrorPanel();
    BusyOverlayState state_;
    bool wired_ = false;
};
