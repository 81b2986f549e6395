#pragma once
#include <string>
#include <vector>

// Where sound content comes from. The static host serves the voice catalogue,
// the packs and the music pack; by default it is quillamo-cloud on loopback.
// Looked up in this order: setStaticHost() (tests, scripted runs), the
// environment variable QUILLAMO_STATIC_HOST, the member "static_host" of
// settings.json in app storage, then the default.
struct SoundSettings {
    static constexpr const char* kDefaultStaticHost = "http://127.0.0.1:8723";
    static constexpr const char* kVoiceCataloguePath = "/V28.json";
    static constexpr const char* kMusicCatalogueBase = "/v2.7/addressables/";
    static constexpr const char* kMusicPlatformFolder = "Android/";
    static constexpr const char* kMusicCatalogueFile = "music_catalog.json";
    static constexpr const char* kMusicPackLabel = "music";

    // Without a trailing slash.
    static std::string staticHost();
    // Empty goes back to the environment, settings.json and the default.
    static void setStaticHost(const std::string& host);
    static std::string voiceCatalogueUrl();
    static std::string musicCatalogueUrl();
    // Hosts that catalogue addresses may point at: the static host's.
    static std::vector<std::string> allowedHosts();
};
