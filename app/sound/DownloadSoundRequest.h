#pragma once
#include <functional>
#include <map>
#include <set>

#include "app/sound/Data_SSS.h"
#include "app/core/RunState.h"

// What the download dialog is asked to fetch, set by its opener before it
// opens: voice packs, or the music pack instead.
struct DownloadSoundRequest {
    static std::set<SoundPackKey>& downloadPacks() { return runState<Request>().downloadPacks; }
    // Cleared when the dialog closes.
    static bool& downloadMusicPack() { return runState<Request>().downloadMusicPack; }
    // True after a complete success, false after a failure or a close by a
    // button. Never cleared by the dialog: an opener that sets it clears it.
    static std::function<void(bool)>& OnDownloadResult() { return runState<Request>().OnDownloadResult; }

    // Raised after a complete success (the sound-button gates re-check).
    static int SubscribeDownloadSuccess(std::function<void()> handler);
    static void UnsubscribeDownloadSuccess(int id);
    static void RaiseDownloadSuccess();
    static void ReportResult(bool ok) {
        if (auto cb = OnDownloadResult()) cb(ok);
    }

private:
    struct Request : engine::Service {
        std::set<SoundPackKey> downloadPacks;
        bool downloadMusicPack = false;
        std::function<void(bool)> OnDownloadResult;
    };
    static std::map<int, std::function<void()>>& handlers();
};
