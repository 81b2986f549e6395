/*
 * Passes a title and a text to the native share call, where an empty answer means accepted and a
 * returned string is the logged reason for refusal.
 */
#include "app/settings/ShareScript.h"

#include "app/native/NativeShare.h"
#include "engine/core/Log.h"

bool ShareScript::ShowShare(const std::string& title, const std::string& text) {
    if (const auto refused = NativeShare::shareText(title, text)) {
        engine::Log::tagged(engine::LogLevel::Warning, "Share", "the share was refused: " + *refused);
        return false;
    }
    return true;
}

bool ShareScript::ShowShareWithIcon(const std::string& /*icon*/, const std::string& title, const std::string& text) {
    return ShowShare(title, text);
}
