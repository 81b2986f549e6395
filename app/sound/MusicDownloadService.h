#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"

namespace engine {
class RemoteContent;
}

// The music pack: tracks bgm01 … bgm09 under one label of our own remote
// catalogue on the static host, cached in app storage once downloaded. The
// built-in track bgm00 and the ambience ship with the app.
class MusicDownloadService {
public:
    static std::string GetCatalogUrl();
    // Routines for the caller to start and await; callbacks are optional.
    static engine::Routine EnsureCatalogLoaded(std::function<void(bool available)> onComplete);
    // Bytes still to fetch, -1 when the catalogue is not available.
    static engine::Routine GetDownloadSize(std::function<void(int64_t bytes)> onComplete);
    static engine::Routine DownloadAll(std::function<void(float)> onProgress, std::function<void(bool)> onComplete);

    static bool catalogLoaded();
    // Built-in addresses (bgm00, Ambience) play from the app's assets.
    static bool isBuiltIn(const std::string& address);
    // A pack track that is in the cache, whole.
    static bool isTrackDownloaded(const std::string& address);
    // The clip at an address, or null (logged).
    static std::shared_ptr<engine::AudioClip> LoadClip(const std::string& address);

    // The current engine's remote content, configured from SoundSettings on
    // first use.
    static engine::RemoteContent& content();
};
