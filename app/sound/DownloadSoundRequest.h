#pragma once
#include <functional>
#include <map>
#include <set>

#include "app/sound/Data_SSS.h"

// What the download dialog is asked to fetch, set by its opener before it
// opens: voice packs, or the music pack instead.
struct DownloadSoundRequest {
    static inline std::set<SoundPackKey> downloadPacks;
    // Cleared when the dialog closes.
    static inline bool downloadMusicPack = false;
    // True after a complete success, false after a failure or a close by a
    // button. Never cleared by the dialog: an opener that sets it clears it.
    static inline std::function<void(bool)> OnDownloadResult;

    // Raised after a complete success (the sound-button gates re-check).
    static int SubscribeDownloadSuccess(std::function<void()> handler);
    static void UnsubscribeDownloadSuccess(int id);
    static void RaiseDownloadSuccess();
    static void ReportResult(bool ok) {
        if (auto cb = OnDownloadResult) cb(ok);
    }

private:
    static std::map<int, std::function<void()>>& handlers();
};
