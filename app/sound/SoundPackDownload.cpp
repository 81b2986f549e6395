/*
 * Carries out the request held in DownloadSoundRequest, either the music pack or a set of voice
 * packs, and keeps the state that the dialog draws. Open() must run before Download(), because it
 * fixes which of the two kinds is wanted. For voice packs the hosted catalogue is fetched and
 * parsed, PlanRun() sorts out the usable addresses, and the packs are then fetched, installed and
 * recorded in turn. A run that reaches its end passes through succeed() or fail(), which set the
 * page and report the result.
 */
#include "app/sound/SoundPackDownload.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "app/core/ObjectInSceenInfo.h"
#include "app/sound/DownloadSoundRequest.h"
#include "app/sound/HostedJson.h"
#include "app/sound/MusicDownloadService.h"
#include "app/sound/SoundSettings.h"
#include "engine/audio/RemoteCatalogue.h"
#include "engine/audio/VoicePack.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebUrl.h"

namespace {
constexpr const char* kTag = "DownloadSoundScript";
constexpr int kWordPack = static_cast<int>(soundPackID::Word);
constexpr double kPollSeconds = 0.1;
constexpr double kSettleSeconds = 0.7;

std::string describe(const SoundPackKey& k) {
    return "pack " + std::to_string(k.pack) + " (" + Data_SSS::Suffix(k.language) + ")";
}
}  // namespace

SoundPackDownload::Plan SoundPackDownload::PlanRun(const Data_SSS& catalogue, const std::set<SoundPackKey>& packs) {
    // The set is ordered by pack, then language: the order of the run.
    Plan plan;
    // Read once, so that all packs of the run are judged by the same list of hosts.
    const auto hosts = SoundSettings::allowedHosts();
    for (const auto& key : packs) {
        const std::string url = catalogue.GetUrl(key.pack, key.language);
        if (url.empty() || !Data_SSS::CheckAssetBundle(key.pack)) {
            engine::Log::tagged(engine::LogLevel::Warning, kTag, "no address for " + describe(key) + " in the catalogue");
            plan.skipped.push_back(key);
        } else if (!engine::RemoteCatalogue::addressAllowed(url, hosts)) {
            auto u = engine::WebUrl::parse(url);
            engine::Log::tagged(engine::LogLevel::Error, kTag,
                                "address of " + describe(key) + " refused (https or loopback on the static host only): " +
                                    (u ? u->forLog() : std::string("unparsable")));
            plan.skipped.push_back(key);
        } else {
            // urls and packs grow together: entry i of one belongs to entry i of the other, and
            // DownloadAsset() relies on that.
            plan.urls.push_back(url);
            plan.packs.push_back(key);
        }
    }
    return plan;
}

// 45 becomes "45<size=40>%</size>", so the label that shows it has to understand the size tag.
std::string SoundPackDownload::PercentText(int percent) { return std::to_string(percent) + "<size=40>%</size>"; }

std::string SoundPackDownload::Title(const std::set<SoundPackKey>& packs) {
    using engine::Localization;
    // Only a single pack is named in the title. Any other count, an empty set included, gets the
    // general text with the summed size, which is 0 for no packs.
    if (packs.size() == 1) {
        const auto& k = *packs.begin();
        const int size = Data_SSS::GetPackageSize(k.pack, k.language);
        if (k.pack == kWordPack)
            return Localization::format(k.language == static_cast<int>(languageID::UK) ? "Misc/Download_Word_Long"
                                                                                      : "Misc/Download_Word_Short",
                                        Data_SSS::LanguageName(k.language), size);
        // For a sentence pack the pack number doubles as the orchard id.
        return Localization::format("Misc/Download_Sentence_New", ObjectInSceenInfo::GetOrchardText(k.pack, false, false),
                                    Data_SSS::LanguageName(k.language), size);
    }
    int total = 0;
    for (const auto& k : packs) total += Data_SSS::GetPackageSize(k.pack, k.language);
    return Localization::format("Misc/Download_All", total);
}

std::string SoundPackDownload::GetMusicPackDownloadTitle(const std::string& megabytes) {
    return engine::Localization::format("Misc/Download_Song", megabytes);
}

std::string SoundPackDownload::MusicTitleForSize(int64_t bytes) {
    if (bytes < 0) return GetMusicPackDownloadTitle(kEllipsis);
    // 1048576 is 1024 * 1024: 5242880 bytes show as "5.0", while 10000 bytes are about 0.0095 MB
    // and give the ready text.
    const double mb = static_cast<double>(bytes) / 1048576.0;
    if (mb <= 0.01) return GetMusicPackReadyTitle();
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", mb);
    return GetMusicPackDownloadTitle(text);
}

std::string SoundPackDownload::GetMusicPackName() { return engine::Localization::get("Misc/Song"); }

std::string SoundPackDownload::GetMusicPackReadyTitle() { return engine::Localization::get("Misc/Song_Ready"); }

void SoundPackDownload::setProgress(float p) {
    progress_ = std::clamp(p, 0.0f, 1.0f);
    // Rounded down, so 0.999 still reads 99 and 100 appears only when the progress is full.
    percentText_ = PercentText(static_cast<int>(std::floor(progress_ * 100)));
}

void SoundPackDownload::Open() {
    music_ = DownloadSoundRequest::downloadMusicPack;
    const auto& packs = DownloadSoundRequest::downloadPacks;
    if (music_) {
        // The size is not known yet; UpdateMusicPackDownloadTitle() replaces the ellipsis once it
        // is.
        title_ = GetMusicPackDownloadTitle(kEllipsis);
        progressLabel_ = GetMusicPackName();
    } else {
        title_ = Title(packs);
        progressLabel_ = packs.size() == 1 ? Data_SSS::GetPackageName(packs.begin()->pack, packs.begin()->language) : "";
    }
    page_ = Page::Confirm;
    spinnerVisible_ = true;
    requested_.clear();
    setProgress(0);
}

void SoundPackDownload::fail() {
    page_ = Page::Failed;
    DownloadSoundRequest::ReportResult(false);
}

void SoundPackDownload::succeed() {
    page_ = Page::Done;
    DownloadSoundRequest::ReportResult(true);
    // Sound gates reload the stored record on this signal, so it must come after the versions are
    // written. DownloadSingleAsset() does that for each pack before the run gets here.
    DownloadSoundRequest::RaiseDownloadSuccess();
}

void SoundPackDownload::CloseByButton() {
    DownloadSoundRequest::ReportResult(false);
    Closed();
}

void SoundPackDownload::Closed() {
    DownloadSoundRequest::downloadMusicPack = false;
    setProgress(0);
}

engine::Routine SoundPackDownload::Download() {
    if (music_) {
        co_await DownloadMusicPack();
        co_return;
    }
    std::optional<std::string> text;
    // The callback writes into a local of this routine, which stays alive while it is suspended
    // here. An empty text means the catalogue did not arrive.
    co_await HostedJson::GetFileJson([&](std::optional<std::string> t) { text = std::move(t); });
    if (!text) {
        fail();
        co_return;
    }
    auto catalogue = Data_SSS::Parse(*text);
    if (!catalogue) {
        fail();
        co_return;
    }
    // The packs are read from the request now, not when the dialog was opened.
    co_await DownloadAsset(PlanRun(*catalogue, DownloadSoundRequest::downloadPacks));
}

engine::Routine SoundPackDownload::DownloadAsset(Plan plan) {
    for (size_t i = 0; i < plan.urls.size(); ++i) {
        setProgress(0);
        progressLabel_ = Data_SSS::GetPackageName(plan.packs[i].pack, plan.packs[i].language);
        // The page changes only when there is a pack to fetch; if every pack was skipped, the
        // dialog goes from Confirm straight to Failed.
        if (i == 0) page_ = Page::Progress;
        bool ok = false;
        co_await DownloadSingleAsset(plan.urls[i], plan.packs[i], &ok);
        // Packs finished earlier in the run stay installed and recorded.
        if (!ok) co_return;  // reported once, by the failed pack
    }
    // A pack left out for lack of an address is still missing: not a success.
    if (!plan.skipped.empty()) {
        fail();
        co_return;
    }
    succeed();
}

// The address and the key are taken by value, so the routine owns them across its suspensions.
// `succeeded` must outlive the routine; it turns true only at the very end, after every early
// exit.
engine::Routine SoundPackDownload::DownloadSingleAsset(std::string url, SoundPackKey pack, bool* succeeded) {
    *succeeded = false;
    const std::string path = Data_SSS::GetFilePath(pack.pack, pack.language);
    const std::string downloadPath = Data_SSS::GetDownloadPath(pack.pack, pack.language);
    auto request = engine::WebRequest::get(url, {{"User-Agent", kUserAgent}});
    // Straight to a file as it arrives: memory stays flat whatever the pack's size.
    if (!downloadPath.empty()) request->saveTo(downloadPath);
    // Named, not a temporary: g++ 12 destroys a capturing temporary in a
    // co_await expression twice.
    engine::OnStopped abortOnStop{[request] { request->abort(); }};
    // Set up before send(), so that stopping the routine during the polling below also aborts the
    // transfer.
    co_await std::move(abortOnStop);
    requested_.push_back(url);
    spinnerVisible_ = true;
    request->send();
    while (!request->isDone()) {
        co_await engine::WaitSeconds{kPollSeconds};
        const float p = static_cast<float>(request->progress());
        // The spinner stands in for the bar until the first progress is reported.
        if (p > 0) spinnerVisible_ = false;
        setProgress(p);
    }
    if (!request->succeeded()) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "下載失敗：" + request->error());
        fail();
        co_return;
    }
    std::string error;
    // Checked whole (every offset and checksum) before it replaces any file.
    if (path.empty() || !engine::VoicePack::installDownloadedFile(downloadPath, path, &error)) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, describe(pack) + " not installed: " + error);
        fail();
        co_return;
    }
    setProgress(1);
    // Recorded only after the file is in place; the other way round, an interruption could leave a
    // version on record without its file.
    Data_SSS record = Data_SSS::GetData();
    if (!record.UpdateVersion(pack.pack, pack.language)) {
        fail();
        co_return;
    }
    // Leaves the full bar on view for a moment before it drops to 0 for the next pack.
    co_await engine::WaitSeconds{kSettleSeconds};
    setProgress(0);
    *succeeded = true;
}

engine::Routine SoundPackDownload::DownloadMusicPack() {
    setProgress(0);
    progressLabel_ = GetMusicPackName();
    page_ = Page::Progress;
    // Stays empty if the service never reports a result, and that counts as a failure.
    std::optional<bool> outcome;
    co_await MusicDownloadService::DownloadAll(
        [this](float p) {
            spinnerVisible_ = p <= 0;
            setProgress(p);
        },
        [&](bool ok) { outcome = ok; });
    if (outcome.value_or(false)) succeed();
    else fail();
}

engine::Routine SoundPackDownload::UpdateMusicPackDownloadTitle() {
    int64_t size = -1;
    co_await MusicDownloadService::GetDownloadSize([&](int64_t s) { size = s; });
    // The dialog may have been reopened for voice packs during the wait, so music_ is tested
    // again. A size still at -1 keeps the current title.
    if (music_ && size >= 0) title_ = MusicTitleForSize(size);
}
