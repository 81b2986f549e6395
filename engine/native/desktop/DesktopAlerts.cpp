/*
 * Writes each alert to the log and queues the chosen button's callback on the engine's main
 * thread, so the caller returns before its answer arrives.
 */
#include "engine/native/desktop/DesktopAlerts.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// An empty callback is skipped, and without a current engine the answer is dropped, as there is no
// queue to post to.
void answerNextFrame(std::function<void()> action) {
    if (!action) return;
    if (Engine* e = Engine::currentOrNull()) e->mainThread().post(std::move(action));
}

}  // namespace

void DesktopAlerts::showAlert(const std::string& title, const std::string& message, const std::string& button,
                              std::function<void()> onPress) {
    Log::tagged(LogLevel::Info, "Alert", title + ": " + message + " [" + button + "]");
    answerNextFrame(std::move(onPress));
}

// The positive callback is left unnamed because it never runs here.
void DesktopAlerts::showConfirm(const std::string& title, const std::string& message,
                                const std::string& positiveButton, const std::string& negativeButton,
                                std::function<void()>, std::function<void()> onNegative) {
    Log::tagged(LogLevel::Info, "Alert",
                title + ": " + message + " [" + positiveButton + "] [" + negativeButton + "] -> " + negativeButton);
    answerNextFrame(std::move(onNegative));
}

}  // namespace engine
