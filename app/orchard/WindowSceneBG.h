#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Toggle;
}  // namespace engine::ui

// The scenery window ("scenebg"): the orchard on screen's background, one of
// the four sceneries, and its music, the built-in track or one of the music
// pack's, each stored in that orchard's digit of "orchardSceneBG" and
// "orchardSceneBGM" and shown or heard at once. A pack track is chosen only
// once the pack is on the device (the download dialog fetches and checks it).
//
// Every asynchronous answer (the pack's size, the dialog's result) carries
// the selection session it was asked in; closing or disabling the window
// starts a new one, so a late answer is dropped and stores nothing.
class WindowSceneBG : public engine::Component {
public:
    static constexpr const char* kAsset = "Window_SceneBG";
    static constexpr int kBackgrounds = 4;
    static constexpr int kTracks = 10;
    // The small picture of background `n` (0..kBackgrounds-1), shared with the
    // first-sowing reward, which shows the orchard's scenery behind its box.
    static const char* thumbnail(int n);

    std::vector<engine::ui::Toggle*> TGs;   // backgrounds, by index
    std::vector<engine::ui::Toggle*> TGs2;  // music, by id
    engine::ui::Button* CloseButton = nullptr;
    engine::ui::CanvasGroup* loadingCG = nullptr;
    engine::Node* CoverGO = nullptr;
    bool hasChangedBGM = false;
    bool isMusicRequestPending = false;
    bool isMusicSelectionOpen = false;
    int musicSelectionSession = 0;

    static engine::Node* build(engine::Node* parent);

    void RestoreSelectedToggle();
    void ApplyMusicSelection(int musicId);
    void EnsureMusicPackDownloaded(std::function<void()> ready, std::function<void()> cancelled);
    engine::Routine CheckMusicPackCache(int session, std::function<void()> ready, std::function<void()> cancelled);
    bool IsMusicSelectionSessionActive(int session) const;
    void EndMusicSelectionSession();
    void OnBGMSelectionReset(int orchardId);

    // A toggle switched on (or off: ignored).
    void OnBackgroundToggle(int index, bool on);
    void OnMusicToggle(int musicId, bool on);
    // The close button's part before the window slides away.
    void OnClose();

    void start() override;
    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "WindowSceneBG"; }

private:
    static void refresh(const std::vector<engine::ui::Toggle*>& toggles);
    // Music toggle d on and the others off, without change events.
    void markTrack(int d);
    int pendingMusicId_ = -1;
    int resetSubscription_ = 0;
};
