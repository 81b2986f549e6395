/*
 * Keeps the download-success handlers in one shared map, under ids that subscribers use to remove
 * them.
 */
#include "app/sound/DownloadSoundRequest.h"

std::map<int, std::function<void()>>& DownloadSoundRequest::handlers() {
    static std::map<int, std::function<void()>> h;
    return h;
}

int DownloadSoundRequest::SubscribeDownloadSuccess(std::function<void()> handler) {
    static int next = 1;
    const int id = next++;
    handlers()[id] = std::move(handler);
    return id;
}

void DownloadSoundRequest::UnsubscribeDownloadSuccess(int id) { handlers().erase(id); }

void DownloadSoundRequest::RaiseDownloadSuccess() {
    // A handler may unsubscribe (or subscribe) while it runs.
    auto copy = handlers();
    // Looking in the live map skips a handler removed by an earlier one; one added meanwhile waits
    // for the next raise.
    for (auto& [id, handler] : copy)
        if (handler && handlers().count(id)) handler();
}
