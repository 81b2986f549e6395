#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

// Voice language of a pack.
enum class languageID { CN = 0, JA = 1, KO = 2, UK = 3, US = 4, none = 5 };

// Pack within a language: the sentences of orchard 0 … 14, or the words.
enum class soundPackID {
    Sentence_1 = 0, Sentence_2, Sentence_3, Sentence_4, Sentence_5, Sentence_6, Sentence_7, Sentence_8,
    Sentence_9, Sentence_10, Sentence_11, Sentence_12, Sentence_13, Sentence_14, Sentence_15,
    Word = 15
};

// (pack, language), as download requests carry it.
struct SoundPackKey {
    int pack = 0;      // soundPackID
    int language = 0;  // languageID
    auto operator<=>(const SoundPackKey&) const = default;
};

// Which version of each voice pack is installed, and (in the copy parsed from
// the hosted catalogue) where each pack is downloaded from. A pack is usable
// only when its file exists and its version is the one this build expects.
class Data_SSS {
public:
    static constexpr int kPacks = 16;
    static constexpr int kLanguages = 5;
    static constexpr int kOnlineVersion = 28;
    static constexpr const char* DATA_KEY = "SSS_DATA_NEW";
    static constexpr const char* OLD_DATA_KEY = "SSS_DATA";
    static constexpr std::array<int, kPacks> kSizes = {8, 10, 10, 10, 11, 11, 12, 12, 12, 12, 12, 12, 12, 11, 12, 50};

    using Versions = std::array<int, kPacks>;
    using Urls = std::vector<std::string>;

    // Index = languageID.
    std::array<Versions, kLanguages> versions{};
    std::array<Urls, kLanguages> android_urls;
    std::array<Urls, kLanguages> ios_urls;

    // The stored record; a new one when absent, empty or unreadable (logged).
    static Data_SSS GetData();
    // Writes the record and flushes the store; false when it did not reach disk.
    bool Save() const;

    // The hosted catalogue, or nothing (logged) when it is not a JSON object.
    static std::optional<Data_SSS> Parse(const std::string& json);
    std::string ToJson() const;

    static bool CheckAudio(const Data_SSS& record, int pack, int language);
    static bool CheckAudio(int pack, int language) { return CheckAudio(GetData(), pack, language); }
    // Records the built-in version of (pack, language) and saves; false when
    // the language is unknown or the save failed.
    bool UpdateVersion(int pack, int language);

    static std::string GetFilePath(int pack, int language);
    // Where a download of the pack goes until it is checked and moved over GetFilePath.
    static std::string GetDownloadPath(int pack, int language);
    static constexpr const char* kDownloadSuffix = ".download";
    // Downloads a run that ended midway left behind; once per run, at the start.
    static void RemoveStaleDownloads();
    std::string GetUrl(int pack, int language) const;
    static std::string GetPackageName(int pack, int language);
    static int GetPackageSize(int pack, int language);
    static bool CheckAssetBundle(int pack) { return pack >= 0 && pack < kPacks; }
    // Native-language voice from the interface language, or the English
    // accent from the pronunciation setting.
    static languageID GetLanguageID(bool isLocalize);
    // Native voice of an interface language code; nothing for another code.
    static std::optional<languageID> NativeLanguageFor(const std::string& code);
    static std::string LanguageName(int language);
    static const char* Suffix(int language);

    static void DeleteOldAudioFiles(int maxOrchardId);
    static bool DeleteOldAudioFile(int orchardId);
    static std::string GetOldFilePath(int orchardId);
};
