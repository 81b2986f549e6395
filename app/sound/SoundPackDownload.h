#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/sound/Data_SSS.h"
#include "engine/core/Routine.h"

// The download dialog's rules, apart from its pictures: the title for a
// request, the catalogue step, the run over the packs one after another with
// progress, each download checked whole and written through a temporary file
// before its version is recorded, and the outcome reported once. The dialog
// starts Download() on its own component and draws from the state here.
class SoundPackDownload {
public:
    enum class Page { Confirm, Progress, Done, Failed };

    static constexpr const char* kUserAgent =
        "Mozilla/5.0 (Windows NT 6.1; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/84.0.4147.125 Safari/537.36";
    static constexpr const char* kEllipsis = "…";

    // The packs of a run in download order, each with its address; pairs
    // without a usable address are left out and listed in `skipped`.
    struct Plan {
        std::vector<std::string> urls;
        std::vector<SoundPackKey> packs;
        std::vector<SoundPackKey> skipped;
    };
    static Plan PlanRun(const Data_SSS& catalogue, const std::set<SoundPackKey>& packs);

    // Texts of the confirmation page.
    static std::string Title(const std::set<SoundPackKey>& packs);
    static std::string GetMusicPackDownloadTitle(const std::string& megabytes);
    // The music title for a size in bytes: "…" while unknown (-1), the ready
    // text at 0.01 MB or less.
    static std::string MusicTitleForSize(int64_t bytes);
    static std::string GetMusicPackName();
    static std::string GetMusicPackReadyTitle();
    static std::string PercentText(int percent);

    // Opens the confirmation page for the current DownloadSoundRequest.
    void Open();
    // The download button: the music pack, or the catalogue then the packs.
    engine::Routine Download();
    engine::Routine DownloadAsset(Plan plan);
    engine::Routine DownloadSingleAsset(std::string url, SoundPackKey pack, bool* succeeded);
    engine::Routine DownloadMusicPack();
    engine::Routine UpdateMusicPackDownloadTitle();
    // Close or cancel by a button, from any page (and the failure view's
    // close): reports false, then Closed().
    void CloseByButton();
    // The dialog went away: the music request does not outlive it.
    void Closed();

    Page page() const { return page_; }
    const std::string& title() const { return title_; }
    const std::string& progressLabel() const { return progressLabel_; }
    float progress() const { return progress_; }
    const std::string& percentText() const { return percentText_; }
    bool spinnerVisible() const { return spinnerVisible_; }
    bool musicMode() const { return music_; }
    // Addresses requested so far in this run, in order.
    const std::vector<std::string>& requested() const { return requested_; }

private:
    void setProgress(float p);
    void fail();
    void succeed();

    Page page_ = Page::Confirm;
    bool music_ = false;
    std::string title_, progressLabel_;
    float progress_ = 0;
    std::string percentText_ = PercentText(0);
    bool spinnerVisible_ = true;
    std::vector<std::string> requested_;
};
