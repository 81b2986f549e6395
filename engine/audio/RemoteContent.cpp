/*
 * Fetches the catalogue, fills a cache directory with its tracks and turns an address into a clip.
 * configure has to come first, since the other methods read settings_; loadCatalogue then sets
 * catalogue_, from the network or the stored copy, and the size, cache and download calls work
 * from it. downloadAll collects the missing entries and fetchNext downloads them one by one, each
 * completion starting the next. Completion callbacks test a weak pointer to alive_ before they
 * touch the object. loadClip needs the catalogue only for tracks that are not packaged.
 */
#include "engine/audio/RemoteContent.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebUrl.h"

namespace engine {
namespace {

constexpr const char* kTag = "RemoteContent";
constexpr const char* kStoredCatalogue = "catalogue.json";
constexpr const char* kDownloadExtension = ".download";

std::string forLog(const std::string& url) {
    auto u = WebUrl::parse(url);
    return u ? u->forLog() : std::string("(bad address)");
}

}  // namespace

// Dropping the catalogue and the pending load makes the next loadCatalogue start afresh under the
// new settings.
void RemoteContent::configure(Settings settings) {
    settings_ = std::move(settings);
    catalogue_.reset();
    fromStoredCopy_ = false;
    catalogueLoad_.reset();
    // A run that ended midway left its download behind: it is no track.
    std::error_code ec;
    // With an error code, opening a directory that does not exist yet gives an empty range instead
    // of an exception, so a first run passes straight through.
    if (!settings_.cacheDir.empty())
        for (const auto& f : std::filesystem::directory_iterator(settings_.cacheDir, ec))
            if (f.path().extension() == kDownloadExtension) {
                Log::tagged(LogLevel::Info, kTag, "removed an unfinished download: " + f.path().filename().string());
                Files::remove(f.path().string());
            }
}

// For bgm01 and a hash starting 0123456789abcdef the file is bgm01-0123456789abcdef.ogg in the
// cache directory. A download adds its own extension after .ogg, which is what configure looks for
// when it clears leftovers.
std::string RemoteContent::cachePath(const RemoteEntry& e) const {
    // The hash is in the name, so a new version of a track is a new file.
    return settings_.cacheDir + "/" + e.name + "-" + e.sha256.substr(0, 16) + ".ogg";
}

// The stored text goes through parse again, so it has to satisfy the current allowedHosts and not
// those it was saved under. On failure catalogue_ stays as it was.
bool RemoteContent::useStoredCatalogue(const std::string& why) {
    auto text = Files::readAll(settings_.cacheDir + "/" + kStoredCatalogue);
    std::string error;
    std::optional<RemoteCatalogue> cat;
    if (text) cat = RemoteCatalogue::parse(*text, settings_.allowedHosts, error);
    if (!cat) {
        Log::tagged(LogLevel::Warning, kTag, "catalogue unavailable: " + why);
        return false;
    }
    Log::tagged(LogLevel::Warning, kTag, "catalogue unavailable (" + why + "); using the stored copy");
    catalogue_ = std::move(cat);
    fromStoredCopy_ = true;
    return true;
}

// A catalogue from the network answers at once with a finished operation, and a load under way is
// shared. A stored copy does not count as loaded here, so a later call tries the network again.
std::shared_ptr<ContentOperation> RemoteContent::loadCatalogue() {
    if (catalogue_ && !fromStoredCopy_) {
        auto done = std::make_shared<ContentOperation>();
        done->finish(true);
        return done;
    }
    if (catalogueLoad_ && !catalogueLoad_->isDone()) return catalogueLoad_;
    auto op = std::make_shared<ContentOperation>();
    catalogueLoad_ = op;
    const std::string url = settings_.catalogueUrl;
    // Refused before any request is made. The stored copy may still serve, and then the operation
    // succeeds.
    if (!RemoteCatalogue::addressAllowed(url, settings_.allowedHosts)) {
        const bool stored = useStoredCatalogue("address not allowed: " + forLog(url));
        op->finish(stored, stored ? "" : "catalogue address not allowed");
        return op;
    }
    auto request = WebRequest::get(url);
    request->setTimeout(30);
    std::weak_ptr<bool> alive = alive_;
    request->onComplete([this, alive, op](WebRequest& r) {
        // This test has to come first: once alive_ is gone, so is the object behind this.
        if (alive.expired()) return;
        std::string error = r.error();
        if (r.succeeded()) {
            // A refused catalogue is handled like a failed request: parse leaves its reason in
            // error and control falls through to the stored copy.
            if (auto cat = RemoteCatalogue::parse(r.body(), settings_.allowedHosts, error)) {
                catalogue_ = std::move(cat);
                fromStoredCopy_ = false;
                // A failed write costs only the offline copy; the catalogue in memory still serves
                // this run, so the load succeeds.
                if (!Files::writeAtomically(settings_.cacheDir + "/" + kStoredCatalogue, r.body()))
                    Log::tagged(LogLevel::Warning, kTag, "catalogue not stored (the next offline run has none)");
                op->finish(true);
                return;
            }
            error = "catalogue refused: " + error;
        }
        const bool stored = useStoredCatalogue(error);
        op->finish(stored, stored ? "" : error);
    });
    request->send();
    return op;
}

bool RemoteContent::isCached(const std::string& address) const {
    const RemoteEntry* e = catalogue_ ? catalogue_->find(address) : nullptr;
    // Only the length is compared, which keeps this cheap. The digest was checked before the file
    // got this name, and its first 16 digits are part of the name.
    return e && Files::length(cachePath(*e)) == e->size;
}

// With entries of 100 and 300 bytes and the first one cached, the answer is 300.
int64_t RemoteContent::downloadSize(const std::string& label) const {
    if (!catalogue_ || catalogue_->label() != label) return -1;
    int64_t n = 0;
    for (const auto& e : catalogue_->entries())
        if (!isCached(e.name)) n += e.size;
    return n;
}

std::shared_ptr<ContentOperation> RemoteContent::downloadAll(const std::string& label) {
    auto op = std::make_shared<ContentOperation>();
    if (!catalogue_ || catalogue_->label() != label) {
        op->finish(false, catalogue_ ? "no content labelled " + label : "no catalogue");
        return op;
    }
    // Entries are copied, so the queue does not depend on catalogue_ staying the same while
    // downloads run.
    std::vector<RemoteEntry> queue;
    int64_t total = 0;
    for (const auto& e : catalogue_->entries())
        if (!isCached(e.name)) {
            queue.push_back(e);
            total += e.size;
        }
    // With nothing missing the queue is empty and fetchNext finishes the operation as a success
    // right away.
    fetchNext(op, std::move(queue), 0, total);
    return op;
}

void RemoteContent::fetchNext(std::shared_ptr<ContentOperation> op, std::vector<RemoteEntry> queue, int64_t doneBytes,
                              int64_t totalBytes) {
    if (queue.empty()) {
        op->finish(true);
        return;
    }
    // Copied before the erase, which moves the next entry into the front place.
    const RemoteEntry entry = queue.front();
    queue.erase(queue.begin());
    auto request = WebRequest::get(entry.url);
    // To a file as it arrives, its digest computed on the way: memory stays flat.
    const std::string downloadPath = cachePath(entry) + kDownloadExtension;
    Files::makeDirs(settings_.cacheDir);
    request->saveTo(downloadPath);
    // The two shares bound this entry's part of the whole: with 100 of 400 bytes done and an entry
    // of 300 bytes they are 0.25 and 1.0.
    op->follow(request, totalBytes > 0 ? static_cast<double>(doneBytes) / totalBytes : 0,
               totalBytes > 0 ? static_cast<double>(doneBytes + entry.size) / totalBytes : 1);
    std::weak_ptr<bool> alive = alive_;
    // mutable lets the callback move its captured queue onward and add to its own doneBytes.
    request->onComplete([this, alive, op, entry, queue, doneBytes, totalBytes, downloadPath](WebRequest& r) mutable {
        if (alive.expired()) {
            // Nobody is left to check or rename the file. The path is a captured copy, so no
            // member is needed to remove it.
            Files::remove(downloadPath);
            return;
        }
        std::string error = r.error();
        if (r.succeeded()) {
            // A mismatch writes its reason into error, which the log and the operation report
            // below.
            if (RemoteCatalogue::verifyDigest(int64_t(r.bytesReceived()), r.savedSha256(), entry.size, entry.sha256, error)) {
                const std::string path = cachePath(entry);
                if (Files::replaceWith(downloadPath, path)) {
                    // Older versions of the same track go.
                    std::error_code ec;
                    for (const auto& f : std::filesystem::directory_iterator(settings_.cacheDir, ec)) {
                        const std::string n = f.path().filename().string();
                        if (n.rfind(entry.name + "-", 0) == 0 && f.path().string() != path) Files::remove(f.path().string());
                    }
                    doneBytes += entry.size;
                    op->setProgress(totalBytes > 0 ? static_cast<double>(doneBytes) / totalBytes : 1.0);
                    fetchNext(op, std::move(queue), doneBytes, totalBytes);
                    return;
                }
                error = "cannot store it (disk full?)";
            }
            Files::remove(downloadPath);  // not a good track: it never counts as cached
        }
        Log::tagged(LogLevel::Error, kTag, entry.name + " not downloaded: " + error);
        // The rest of the queue goes with this callback, so no further entry is requested.
        op->finish(false, entry.name + ": " + error);
    });
    request->send();
}

std::shared_ptr<AudioClip> RemoteContent::loadClip(const std::string& address) const {
    if (!settings_.packagedDir.empty()) {
        const std::string packaged = settings_.packagedDir + "/" + address + ".ogg";
        if (Files::exists(packaged)) return AudioClip::streamFile(packaged);
    }
    // Tracks play streamed: a few hundred kilobytes each instead of tens of megabytes.
    if (isCached(address)) {
        // find cannot return null here: isCached has just found the same address in the same
        // catalogue.
        auto bytes = Files::readBytes(cachePath(*catalogue_->find(address)));
        return bytes ? AudioClip::streamMemory(std::move(*bytes), address) : nullptr;
    }
    Log::tagged(LogLevel::Error, kTag, "no clip at " + address);
    return nullptr;
}

}  // namespace engine
