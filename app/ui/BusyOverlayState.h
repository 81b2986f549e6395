#pragma once

// The busy overlay's states. A show while it fades out cancels the fade and
// shows the spinner again, so the next cloud call is never left without its
// overlay; an error with the overlay hidden shows it with the error panel, so
// a failure is never silent.
class BusyOverlayState {
public:
    enum class State { Hidden, Loading, Error, Closing };
    // What the component must do to its objects.
    enum class Action { None, FadeIn, ShowAgain, SwapToError, ShowError, FadeOut, Deactivate };

    State state() const { return state_; }
    bool visible() const { return state_ != State::Hidden; }
    Action show();
    Action showError();
    Action close();
    // CloseSelf's fade has ended.
    Action fadeOutDone();

private:
    State state_ = State::Hidden;
};
