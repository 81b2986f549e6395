/*
 * Maps show, error, close and fade-ended calls to a state change and one Action; a repeated call
 * yields None, so no animation starts twice.
 */
#include "app/ui/BusyOverlayState.h"

using Action = BusyOverlayState::Action;

Action BusyOverlayState::show() {
    switch (state_) {
        case State::Hidden: state_ = State::Loading; return Action::FadeIn;
        case State::Closing: state_ = State::Loading; return Action::ShowAgain;
        default: return Action::None;
    }
}

Action BusyOverlayState::showError() {
    const State was = state_;
    state_ = State::Error;
    // The old state decides: a closing overlay, like a hidden one, must be shown anew.
    switch (was) {
        case State::Loading: return Action::SwapToError;
        case State::Error: return Action::None;
        default: return Action::ShowError;
    }
}

Action BusyOverlayState::close() {
    if (state_ == State::Hidden || state_ == State::Closing) return Action::None;
    state_ = State::Closing;
    return Action::FadeOut;
}

Action BusyOverlayState::fadeOutDone() {
    // A show or an error during the fade has left Closing, so a late fade end must not deactivate
    // the overlay.
    if (state_ != State::Closing) return Action::None;
    state_ = State::Hidden;
    return Action::Deactivate;
}
