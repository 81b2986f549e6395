#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"
#include "tests/support/TestWav.h"
#include "app/core/GameManager.h"
#include "app/sound/DownloadSoundRequest.h"
#include "app/core/StoreService.h"
#include "app/sound/DownloadSoundWindow.h"
#include "app/ui/HubFacade.h"
#include "app/sound/SoundPackGate.h"
#include "app/sound/SoundSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/VoicePackWriter.h"
#include "engine/locale/Localization.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Preferences.h"

namespace sound_test {

// What the sound layer asked of its neighbours: the store's saved values and
// the hub's download dialog.
struct Asked {
    std::vector<std::pair<std::string, std::string>> saved;
    int opens = 0;
};

struct FakeStore : StoreService {
    std::shared_ptr<Asked> asked;
    explicit FakeStore(std::shared_ptr<Asked> a) : asked(std::move(a)) {}
    void saveUserValue(const std::string& key, const std::string& value) override { asked->saved.emplace_back(key, value); }
};

struct FakeHub : HubFacade {
    std::shared_ptr<Asked> asked;
    explicit FakeHub(std::shared_ptr<Asked> a) : asked(std::move(a)) {}
    void openDownloadSound() override { ++asked->opens; }
};

// A hub that keeps the real download dialog on a test screen: one dialog
// node, made under `parent` on first use and kept inactive between uses.
struct DialogOnCanvas : HubFacade {
    std::function<engine::Node*()> parent;
    engine::Handle<engine::Node> dialog;
    explicit DialogOnCanvas(std::function<engine::Node*()> p) : parent(std::move(p)) {}
    void openDownloadSound() override {
        engine::Node* node = dialog.get();
        if (!node) {
            node = DownloadSoundWindow::build(parent());
            dialog = node;
        }
        // A dialog already showing keeps its run; the opener's request waits for it.
        if (node->activeSelf()) return;
        node->setAsLastSibling();
        node->setActive(true);
    }
    engine::Node* dialogNode() const { return dialog.get(); }
};

using testing_support::wav;

inline std::vector<uint8_t> pack(const std::vector<std::string>& names, double seconds = 0.5) {
    engine::VoicePackWriter w;
    const auto clip = wav(seconds);
    for (const auto& n : names) w.add(n, clip);
    return w.build();
}

inline std::string asText(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

// An engine on a manual clock, private data and asset folders (the app's
// sounds linked in), a preference store on disk, the sound terms in zh-TW
// and the global sound state at its defaults.
class SoundTest : public testing_support::EngineTest {
protected:
    std::filesystem::path root, data, assets;
    std::shared_ptr<Asked> hooks = std::make_shared<Asked>();

    void SetUp() override {
        char tmpl[] = "/tmp/quillamo-sound-XXXXXX";
        root = mkdtemp(tmpl);
        data = root / "data";
        assets = root / "assets";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(assets);
        const std::filesystem::path repoAssets = std::getenv("QUILLAMO_ASSETS_DIR");
        std::filesystem::create_directory_symlink(repoAssets / "sounds", assets / "sounds");
        engine::AppPaths::configure(data.string(), assets.string());
        engine::Preferences::open((data / "preferences.json").string());
        engine::Localization::clear();
        engine::Localization::loadFile((repoAssets / "terms" / "sound.json").string());
        engine::Localization::loadFile((repoAssets / "terms" / "object_in_scene.json").string());
        engine::Localization::setCurrentLanguage("zh-TW");
        engine->provide<StoreService>(std::make_unique<FakeStore>(hooks));
        engine->provide<HubService>(std::make_unique<FakeHub>(hooks));
        SoundSettings::setStaticHost("");
        SoundPackGate::ForgetShared();
        DownloadSoundRequest::downloadPacks.clear();
        DownloadSoundRequest::downloadMusicPack = false;
        DownloadSoundRequest::OnDownloadResult = nullptr;
        GameManager::languageCode = "zh-TW";
        GameManager::pronounce = 0;
        GameManager::sentenceSpeed = 0;
        GameManager::openSoundEffect = GameManager::openMusic = GameManager::openAmbient = true;
        GameManager::volume_soundEffect = GameManager::volume_music = GameManager::volume_ambient = 0.5f;
        GameManager::volume_voice = 0.5f;
        GameManager::orchardSceneBGM = "000000000000000";
        GameManager::sceneBGM = -1;
    }

    void TearDown() override {
        engine.reset();
        SoundSettings::setStaticHost("");
        DownloadSoundRequest::OnDownloadResult = nullptr;
        engine::Preferences::deleteAll();
        engine::Preferences::close();
        engine::AppPaths::reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    engine::AudioSystem& audio() { return engine->service<engine::AudioSystem>(); }

    std::vector<engine::PlayRecord> playedOn(const std::string& source) {
        std::vector<engine::PlayRecord> out;
        for (auto& r : audio().played())
            if (r.source == source) out.push_back(r);
        return out;
    }

    void writeFile(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(p.parent_path());
        FILE* f = fopen(p.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        fwrite(bytes.data(), 1, bytes.size(), f);
        fclose(f);
    }

    // Frames until `done` holds, bounded by a few seconds of real time (for
    // requests to a loopback server).
    bool frameUntil(const std::function<bool()>& done, double realSeconds = 5) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame();
        }
        return true;
    }
};

}  // namespace sound_test
