#include "app/native/NativeDialogs.h"

#include "app/native/NativeDialogState.h"
#include "engine/core/Engine.h"
#include "engine/native/Platform.h"

namespace {

// Closes the dialog's count at once, then hands the caller's action to the
// main thread. The engine is captured now: answers from a platform thread
// cannot ask for the current one.
std::function<void()> answer(const std::function<void()>& close, std::function<void()> action) {
    engine::Engine* e = engine::Engine::currentOrNull();
    return [close, action = std::move(action), e] {
        close();
        if (!action) return;
        if (e)
            e->mainThread().post(action);
        else
            action();
    };
}

}  // namespace

void NativeDialogs::showAlert(const std::string& title, const std::string& message, const std::string& button,
                              std::function<void()> onPress) {
    auto close = NativeDialogState::begin();
    try {
        engine::Platform::alerts().showAlert(title, message, button, answer(close, std::move(onPress)));
    } catch (...) {
        close();
        throw;
    }
}

void NativeDialogs::showConfirm(const std::string& title, const std::string& message,
                                const std::string& positiveButton, const std::string& negativeButton,
                                std::function<void()> onPositive, std::function<void()> onNegative) {
    auto close = NativeDialogState::begin();
    try {
        engine::Platform::alerts().showConfirm(title, message, positiveButton, negativeButton,
                                               answer(close, std::move(onPositive)),
                                               answer(close, std::move(onNegative)));
    } catch (...) {
        close();
        throw;
    }
}
