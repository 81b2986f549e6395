/*
 * Keeps the record of installed voice packs as JSON in the preferences and works out where a
 * pack's file lies. fromJson reads both the stored record and the hosted catalogue, so the two
 * share one set of member names, which ToJson writes back. A mark set by UpdateVersion is saved
 * with the whole record, and CheckAudio later weighs it against the file on disk. The removal
 * functions clear away unfinished downloads and files named in the older way.
 */
#include "app/sound/Data_SSS.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/core/GameManager.h"
#include "app/core/ObjectInSceenInfo.h"
#include "engine/audio/VoicePack.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/storage/AppPaths.h"
#include "engine/storage/Files.h"
#include "engine/storage/Preferences.h"

namespace {
constexpr const char* kTag = "Data_SSS";
// Indexed by languageID, so the order must follow that enum: JA = 1 gives "jp". The suffixes are
// part of the JSON member names and of the file names; changing one would orphan stored versions
// and downloaded files.
constexpr const char* kSuffixes[] = {"cn", "jp", "kr", "uk", "us"};

// languageID::none (5) equals kLanguages and so fails here, which keeps it from indexing the
// tables.
bool validLanguage(int language) { return language >= 0 && language < Data_SSS::kLanguages; }
bool validPack(int pack) { return pack >= 0 && pack < Data_SSS::kPacks; }

std::string inStorage(const std::string& name) {
    return (std::filesystem::path(engine::AppPaths::appStorage()) / name).string();
}

// Missing or unreadable entries count as never installed.
Data_SSS::Versions readVersions(const nlohmann::json& doc, const std::string& member) {
    Data_SSS::Versions v{};
    auto it = doc.find(member);
    if (it == doc.end() || !it->is_array()) return v;
    // Stops at the shorter of the two lengths. A list of 3 fills packs 0 to 2 and leaves the other
    // 13 at version 0, while entries past the sixteenth are ignored.
    for (size_t i = 0; i < v.size() && i < it->size(); ++i)
        if ((*it)[i].is_number_integer()) v[i] = (*it)[i].get<int>();
    return v;
}

Data_SSS::Urls readUrls(const nlohmann::json& doc, const std::string& member) {
    Data_SSS::Urls urls;
    auto it = doc.find(member);
    if (it == doc.end() || !it->is_array()) return urls;
    // An entry that is not a string still takes its place as an empty one; skipping it would shift
    // the later addresses onto the wrong packs.
    for (const auto& e : *it) urls.push_back(e.is_string() ? e.get<std::string>() : std::string());
    return urls;
}

std::optional<Data_SSS> fromJson(const std::string& text) {
    // With exceptions switched off, bad text gives a discarded value instead of throwing, and the
    // next test catches it.
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    Data_SSS r;
    for (int l = 0; l < Data_SSS::kLanguages; ++l) {
        const std::string s = kSuffixes[l];
        r.versions[l] = readVersions(doc, "version_" + s);
        r.android_urls[l] = readUrls(doc, "android_url_" + s);
        r.ios_urls[l] = readUrls(doc, "ios_url_" + s);
    }
    return r;
}
}  // namespace

const char* Data_SSS::Suffix(int language) { return validLanguage(language) ? kSuffixes[language] : ""; }

Data_SSS Data_SSS::GetData() {
    const std::string text = engine::Preferences::getString(DATA_KEY);
    if (text.empty()) return {};
    // A record that does not parse ends like an absent one, with all versions 0, but leaves a line
    // in the log.
    if (auto r = fromJson(text)) return *r;
    engine::Log::tagged(engine::LogLevel::Error, kTag,
                        std::string("stored voice-pack record is not readable; packs count as not installed"));
    return {};
}

std::optional<Data_SSS> Data_SSS::Parse(const std::string& json) {
    auto r = fromJson(json);
    if (!r) engine::Log::tagged(engine::LogLevel::Error, kTag, "voice catalogue is not a JSON object");
    return r;
}

// The ordered JSON type keeps the members as inserted: the versions of the five languages, then
// the two groups of addresses. fromJson finds them by name, so the order does not matter for
// reading back.
std::string Data_SSS::ToJson() const {
    nlohmann::ordered_json doc;
    for (int l = 0; l < kLanguages; ++l) doc[std::string("version_") + kSuffixes[l]] = versions[l];
    for (int l = 0; l < kLanguages; ++l)
        doc[std::string("android_url_") + kSuffixes[l]] = nlohmann::ordered_json(android_urls[l]);
    for (int l = 0; l < kLanguages; ++l) doc[std::string("ios_url_") + kSuffixes[l]] = nlohmann::ordered_json(ios_urls[l]);
    return doc.dump();
}

bool Data_SSS::Save() const {
    engine::Preferences::setString(DATA_KEY, ToJson());
    if (engine::Preferences::save()) return true;
    engine::Log::tagged(engine::LogLevel::Error, kTag, "voice-pack record not saved to disk");
    return false;
}

bool Data_SSS::CheckAudio(const Data_SSS& record, int pack, int language) {
    // The US words lie in the packaged assets (see GetFilePath), not among the downloads, so
    // neither the record nor the disk is consulted for them.
    if (pack == static_cast<int>(soundPackID::Word) && language == static_cast<int>(languageID::US)) return true;
    if (!validLanguage(language) || !validPack(pack)) return false;
    // A damaged file plays nothing: counted as not installed, it is offered again.
    const std::string path = GetFilePath(pack, language);
    // The version must match exactly: against 28, both 27 and 29 count as not installed. The
    // comparison comes first, so the disk is touched only for a pack the record already accepts.
    return record.versions[language][pack] == kOnlineVersion && engine::Files::exists(path) &&
           engine::VoicePack::looksWhole(path);
}

// Saves the whole object, so call it on a record from GetData; a fresh object would overwrite the
// versions of the other packs with 0. The mark is set before the save and stays in this object
// even when false is returned.
bool Data_SSS::UpdateVersion(int pack, int language) {
    if (!validLanguage(language) || !validPack(pack)) return false;
    versions[language][pack] = kOnlineVersion;
    return Save();
}

// Words in Japanese (15, 1) give "word_jp" and pack 3 in Chinese (3, 0) gives "sentence_3_cn",
// both in the app's storage. An unknown pack or language gives an empty path.
std::string Data_SSS::GetFilePath(int pack, int language) {
    if (!validLanguage(language) || !validPack(pack)) return {};
    const std::string suffix = kSuffixes[language];
    if (pack == static_cast<int>(soundPackID::Word)) {
        if (language == static_cast<int>(languageID::US))
            return (std::filesystem::path(engine::AppPaths::packagedAssets()) / ("word_" + suffix + "_android")).string();
        return inStorage("word_" + suffix);
    }
    return inStorage("sentence_" + std::to_string(pack) + "_" + suffix);
}

std::string Data_SSS::GetDownloadPath(int pack, int language) {
    const std::string path = GetFilePath(pack, language);
    // An empty path is passed on as it is; with the suffix added it would look like a real file
    // name.
    return path.empty() ? path : path + kDownloadSuffix;
}

void Data_SSS::RemoveStaleDownloads() {
    static uint64_t doneInEngine = 0;
    engine::Engine* e = engine::Engine::currentOrNull();
    // Remembers the serial of the engine it last ran for, so later calls in the same engine return
    // here. Without an engine nothing is marked, and a later call can still do the work. It must
    // come before the first download, whose partial file carries the same suffix.
    if (!e || doneInEngine == e->serial()) return;
    doneInEngine = e->serial();
    std::error_code ec;
    // Given an error code, a folder that cannot be opened yields an empty loop rather than an
    // exception.
    for (const auto& f : std::filesystem::directory_iterator(engine::AppPaths::appStorage(), ec)) {
        const std::string name = f.path().filename().string();
        const std::string suffix = kDownloadSuffix;
        // The length test comes first because the subtraction would wrap around for a shorter
        // name. "word_jp.download" has 16 characters and the suffix 9, so the comparison starts at
        // 7.
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
        std::error_code rm;
        std::filesystem::remove(f.path(), rm);
        engine::Log::tagged(engine::LogLevel::Info, kTag, "removed an unfinished download: " + name);
    }
}

std::string Data_SSS::GetUrl(int pack, int language) const {
    if (!validLanguage(language) || pack < 0) return {};
    const auto& urls = android_urls[language];
    // Bounded by the length of the list read, not by kPacks, since a catalogue may list fewer
    // packs. A pack beyond its end gets an empty string.
    return static_cast<size_t>(pack) < urls.size() ? urls[pack] : std::string();
}

std::string Data_SSS::LanguageName(int language) {
    if (language == static_cast<int>(languageID::US)) return engine::Localization::get("Setting/Tog_US");
    if (language == static_cast<int>(languageID::UK)) return engine::Localization::get("Setting/Tog_UK");
    // CN, JA and KO share this one text, as does any number outside the enum.
    return engine::Localization::get("Common/LocalizedLanguage");
}

std::string Data_SSS::GetPackageName(int pack, int language) {
    if (pack == static_cast<int>(soundPackID::Word))
        return engine::Localization::format("Misc/Download_Word", LanguageName(language));
    // Sentence packs 0 to 14 are named after their orchard, followed by the language; numbers
    // outside 0 to 15 give an empty name.
    if (pack >= 0 && pack < static_cast<int>(soundPackID::Word))
        return engine::Localization::format("Misc/Download_Sentence",
                                            ObjectInSceenInfo::GetOrchardText(pack, false, false) + " " + LanguageName(language));
    return {};
}

int Data_SSS::GetPackageSize(int pack, int language) {
    if (!validLanguage(language) || !validPack(pack)) return 0;
    // The size depends on the pack alone; the language is only checked for being known.
    return kSizes[pack];
}

std::optional<languageID> Data_SSS::NativeLanguageFor(const std::string& code) {
    // Codes are compared whole, so "zh-CN" finds nothing here, and GetLanguageID then logs it and
    // falls back to CN.
    if (code == "zh" || code == "zh-TW") return languageID::CN;
    if (code == "ja") return languageID::JA;
    if (code == "ko") return languageID::KO;
    return std::nullopt;
}

languageID Data_SSS::GetLanguageID(bool isLocalize) {
    // Pronunciation 0 is US; every other value is UK.
    if (!isLocalize) return GameManager::pronounce == 0 ? languageID::US : languageID::UK;
    if (auto l = NativeLanguageFor(GameManager::languageCode)) return *l;
    engine::Log::tagged(engine::LogLevel::Error, kTag, "No such language code:" + GameManager::languageCode);
    return languageID::CN;
}

std::string Data_SSS::GetOldFilePath(int orchardId) { return inStorage("sentence_" + std::to_string(orchardId)); }

bool Data_SSS::DeleteOldAudioFile(int orchardId) {
    const std::string path = GetOldFilePath(orchardId);
    std::error_code ec;
    // False here means there was nothing to delete and is not logged, unlike a failed removal
    // below.
    if (!std::filesystem::exists(path, ec)) return false;
    if (!std::filesystem::remove(path, ec) || ec) {
        engine::Log::tagged(engine::LogLevel::Error, kTag, "刪除舊音檔失敗: " + (ec ? ec.message() : std::string("not removed")));
        return false;
    }
    engine::Log::tagged(engine::LogLevel::Info, kTag, "已刪除舊音檔: " + path);
    return true;
}

void Data_SSS::DeleteOldAudioFiles(int maxOrchardId) {
    // Absent or empty: nothing of the older layout is left (an integer value still counts).
    if (!engine::Preferences::hasKey(OLD_DATA_KEY) || engine::Preferences::getString(OLD_DATA_KEY, "?").empty()) return;
    for (int i = 0; i < maxOrchardId; ++i) DeleteOldAudioFile(i);
    // The key goes last: a run that ends midway keeps it, and the next call goes through the files
    // again, passing over those already gone.
    engine::Preferences::deleteKey(OLD_DATA_KEY);
    engine::Preferences::save();
}
