/*
 * Fetches text files from the static host and hands them to a callback. The two named fetches
 * differ only in the path they pass to GetHostedText.
 */
#include "app/sound/HostedJson.h"

#include "app/core/GameManager.h"
#include "app/sound/SoundSettings.h"
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/web/WebRequest.h"

namespace {
constexpr const char* kTag = "GameManager";
constexpr double kTimeoutSeconds = 30;
}  // namespace

std::string HostedJson::DescribeHostedText(const std::string& path, const std::string& text) {
    // One line, not the file: a catalogue runs to about a hundred lines.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    std::string what;
    if (doc.is_object() || doc.is_array()) {
        size_t entries = 0;
        // Counts one level down: a nested list or object adds its own size, any other value adds
        // 1. An object with a list of 16 and one number gives 17.
        for (const auto& v : doc) entries += v.is_array() || v.is_object() ? v.size() : 1;
        what = std::to_string(entries) + (entries == 1 ? " entry" : " entries");
    } else {
        what = "not a JSON object";
    }
    return path + ": " + what + ", " + std::to_string(text.size()) + " bytes";
}

engine::Routine HostedJson::GetFileJson(Callback callback) {
    co_await GetHostedText(SoundSettings::kVoiceCataloguePath, std::move(callback));
}

engine::Routine HostedJson::GetInAppMessageJson(Callback callback) {
    co_await GetHostedText(GameManager::server_inappmessage_json_url, std::move(callback));
}

// Path and callback are taken by value because the routine outlives the call that started it.
engine::Routine HostedJson::GetHostedText(std::string path, Callback callback) {
    auto request = engine::WebRequest::get(SoundSettings::staticHost() + path);
    request->setTimeout(kTimeoutSeconds);
    // Named, not a temporary: g++ 12 destroys a capturing temporary in a
    // co_await expression twice.
    engine::OnStopped abortOnStop{[request] { request->abort(); }};
    // Registered before sending, so a routine stopped during the wait also aborts its request.
    co_await std::move(abortOnStop);
    request->send();
    co_await request;
    std::optional<std::string> text;
    if (request->succeeded()) {
        text = request->body();
        engine::Log::tagged(engine::LogLevel::Info, kTag, DescribeHostedText(path, *text));
    } else {
        engine::Log::tagged(engine::LogLevel::Error, kTag, request->error());
    }
    // Runs after success and failure alike, with no text after a failure; a routine stopped
    // earlier never gets here.
    if (callback) callback(std::move(text));
}
