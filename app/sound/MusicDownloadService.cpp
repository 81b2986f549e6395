/*
 * Serves music clips from two places: built-in addresses come from the packaged assets, other
 * addresses from the cache of the engine's remote content. The class keeps no state of its own;
 * the service behind content() holds the settings, the catalogue and the cache. The size and
 * download routines first await the catalogue and go on only when it is there, while LoadClip()
 * and isTrackDownloaded() are plain calls that do not wait for it.
 */
#include "app/sound/MusicDownloadService.h"

#include <filesystem>

#include "app/sound/SoundSettings.h"
#include "engine/audio/RemoteContent.h"
#include "engine/core/Log.h"
#include "engine/storage/AppPaths.h"

namespace {
constexpr const char* kTag = "MusicDownloadService";

// "bgm00" becomes sounds/music/bgm00.ogg under the packaged assets.
std::string builtInPath(const std::string& address) {
    return (std::filesystem::path(engine::AppPaths::packagedAssets()) / "sounds" / "music" / (address + ".ogg")).string();
}
}  // namespace

engine::RemoteContent& MusicDownloadService::content() {
    auto& rc = engine::Engine::current().service<engine::RemoteContent>();
    // An empty catalogue address marks a service that was not configured yet; one that has an
    // address keeps its settings.
    if (rc.settings().catalogueUrl.empty()) {
        // No packaged folder: the pack's tracks must come from the cache, so
        // that a choice of track means the same on every install.
        rc.configure({GetCatalogUrl(), SoundSettings::allowedHosts(),
                      (std::filesystem::path(engine::AppPaths::appStorage()) / "music").string(), ""});
    }
    return rc;
}

std::string MusicDownloadService::GetCatalogUrl() { return SoundSettings::musicCatalogueUrl(); }

bool MusicDownloadService::catalogLoaded() { return content().catalogueLoaded(); }

engine::Routine MusicDownloadService::EnsureCatalogLoaded(std::function<void(bool)> onComplete) {
    auto& rc = content();
    if (!rc.catalogueLoaded()) {
        // The remote content shares one load among every caller.
        auto op = rc.loadCatalogue();
        co_await op;
        if (!op->succeeded())
            engine::Log::tagged(engine::LogLevel::Warning, kTag,
                                "music catalogue unavailable" + (op->error().empty() ? std::string() : ": " + op->error()));
    }
    // Read again from the service, so the callback gets the same answer whether the catalogue was
    // there before or has just been loaded.
    const bool loaded = content().catalogueLoaded();
    if (onComplete) onComplete(loaded);
}

engine::Routine MusicDownloadService::GetDownloadSize(std::function<void(int64_t)> onComplete) {
    bool available = false;
    // Capturing by reference works because this routine stays suspended, with its locals alive,
    // until the awaited one has run the callback.
    co_await EnsureCatalogLoaded([&](bool ok) { available = ok; });
    const int64_t size = available ? content().downloadSize(SoundSettings::kMusicPackLabel) : -1;
    if (onComplete) onComplete(size);
}

engine::Routine MusicDownloadService::DownloadAll(std::function<void(float)> onProgress,
                                                  std::function<void(bool)> onComplete) {
    bool available = false;
    co_await EnsureCatalogLoaded([&](bool ok) { available = ok; });
    if (!available) {
        if (onComplete) onComplete(false);
        co_return;
    }
    auto op = content().downloadAll(SoundSettings::kMusicPackLabel);
    // Progress is polled once a frame; an operation that is already done skips the loop.
    while (!op->isDone()) {
        if (onProgress) onProgress(static_cast<float>(op->progress()));
        co_await engine::NextFrame{};
    }
    // The loop reports only while the download runs, so the full value is sent here. After a
    // failure the progress stays at the last value reported.
    if (op->succeeded() && onProgress) onProgress(1.0f);
    if (!op->succeeded()) engine::Log::tagged(engine::LogLevel::Warning, kTag, "music pack download failed: " + op->error());
    if (onComplete) onComplete(op->succeeded());
}

bool MusicDownloadService::isBuiltIn(const std::string& address) { return address == "bgm00" || address == "Ambience"; }

bool MusicDownloadService::isTrackDownloaded(const std::string& address) {
    // The built-in check comes first, so these tracks count as present whatever the cache holds.
    return isBuiltIn(address) || content().isCached(address);
}

std::shared_ptr<engine::AudioClip> MusicDownloadService::LoadClip(const std::string& address) {
    if (isBuiltIn(address)) {
        auto clip = engine::AudioClip::streamFile(builtInPath(address));
        if (!clip) engine::Log::tagged(engine::LogLevel::Error, kTag, "built-in clip missing: " + address);
        return clip;
    }
    return content().loadClip(address);
}
