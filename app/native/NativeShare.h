#pragma once
#include <optional>
#include <string>

#include "engine/native/Share.h"

// Sharing through the platform's share sheet, with the checks made before any
// native call. Each returns the reason it refused, or nothing when the request
// went to the platform.
struct NativeShare {
    // The app's identifier, the authority of the platform's file provider.
    static inline std::string applicationId = "app.quillamo";

    static std::optional<std::string> shareFile(const std::string& mediaPath, const std::string& subject,
                                                const std::string& message, engine::ShareType type);
    // Text only: no file is checked.
    static std::optional<std::string> shareText(const std::string& subject, const std::string& message);
};
