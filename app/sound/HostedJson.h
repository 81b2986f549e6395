#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Routine.h"

// The GET of JSON files on the app's static web host.
struct HostedJson {
    using Callback = std::function<void(std::optional<std::string> text)>;
    // The voice catalogue "/V28.json": a routine the caller starts on one of
    // its components. The callback gets the body, or nothing after the error
    // was logged. No retry; a stopped routine aborts its request.
    static engine::Routine GetFileJson(Callback callback);
    // The hosted in-app message settings "/InAppMessageSettings.json", same rules.
    static engine::Routine GetInAppMessageJson(Callback callback);
    // Any path on the static host, same rules.
    static engine::Routine GetHostedText(std::string path, Callback callback);
    // The log line of a fetched file: its path, entry count and size.
    static std::string DescribeHostedText(const std::string& path, const std::string& text);
};
