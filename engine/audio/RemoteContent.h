#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ContentOperation.h"
#include "engine/audio/RemoteCatalogue.h"
#include "engine/core/Engine.h"

namespace engine {

class WebRequest;

// Clips by address ("bgm00", "Ambience", "bgm04"): the packaged ones from the
// app's assets, the others from a cache in app storage that downloads fill
// from our own catalogue. A download streams to a file beside the cache (its
// SHA-256 worked out on the way, so memory stays flat), is checked against the
// catalogue's size and digest, and only then renamed into the cache, so a cut
// or tampered download never counts as cached; one a killed run left behind
// goes at the next configure(). The last good
// catalogue is kept too, so downloaded tracks still play offline.
class RemoteContent : public Service {
public:
    struct Settings {
        std::string catalogueUrl;               // https (or http to loopback)
        std::vector<std::string> allowedHosts;  // the catalogue's and its entries' hosts
        std::string cacheDir;                   // in app storage
        std::string packagedDir;                // <assets>/sounds/music
    };
    void configure(Settings settings);
    const Settings& settings() const { return settings_; }

    // Fetches the catalogue unless this run already has it. Several callers
    // share one load. When the host cannot be reached the stored copy is used
    // (the operation succeeds, fromStoredCopy() tells); without one it fails.
    std::shared_ptr<ContentOperation> loadCatalogue();
    bool catalogueLoaded() const { return catalogue_.has_value(); }
    bool fromStoredCopy() const { return fromStoredCopy_; }
    const RemoteCatalogue* catalogue() const { return catalogue_ ? &*catalogue_ : nullptr; }

    // Bytes of the label's entries not in the cache yet: 0 when all are
    // there, -1 without a catalogue or for another label.
    int64_t downloadSize(const std::string& label) const;
    bool isCached(const std::string& address) const;
    // Downloads every entry of the label that is not cached, one after the
    // other; progress over the bytes. The first failure ends it (entries
    // already stored stay stored).
    std::shared_ptr<ContentOperation> downloadAll(const std::string& label);

    // The clip at an address: packaged first, then the cache; null (logged)
    // when neither has it or it does not decode.
    std::shared_ptr<AudioClip> loadClip(const std::string& address) const;
    std::string cachePath(const RemoteEntry& entry) const;

private:
    void fetchNext(std::shared_ptr<ContentOperation> op, std::vector<RemoteEntry> queue, int64_t doneBytes,
                   int64_t totalBytes);
    bool useStoredCatalogue(const std::string& why);

    Settings settings_;
    std::optional<RemoteCatalogue> catalogue_;
    bool fromStoredCopy_ = false;
    std::shared_ptr<ContentOperation> catalogueLoad_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // callbacks outliving us do nothing
};

}  // namespace engine
