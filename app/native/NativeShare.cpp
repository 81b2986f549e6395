/*
 * Refuses a share with a reason in words, or passes it to the platform as text or as a file
 * depending on whether a path was given.
 */
#include "app/native/NativeShare.h"

#include "engine/native/Platform.h"
#include "engine/storage/Files.h"

std::optional<std::string> NativeShare::shareFile(const std::string& mediaPath, const std::string& subject,
                                                  const std::string& message, engine::ShareType type) {
    // An empty path means text only and skips this check; the file check comes first, so its
    // message wins when both fail.
    if (!mediaPath.empty() && !engine::Files::exists(mediaPath)) return "File not found at " + mediaPath;
    // Applies to text shares as well, although they carry no file.
    if (applicationId.empty()) return std::string("Parameter 'authority' is null or empty!");
    if (mediaPath.empty())
        engine::Platform::share().shareText(subject, message);
    else
        engine::Platform::share().shareFile(mediaPath, type, subject, message);
    return std::nullopt;
}

std::optional<std::string> NativeShare::shareText(const std::string& subject, const std::string& message) {
    // The share type is only a filler here: the empty path takes the text branch, which does not
    // read it.
    return shareFile("", subject, message, engine::ShareType::Image);
}
