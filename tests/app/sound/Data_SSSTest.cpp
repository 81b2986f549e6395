/*
 * Checks the record of the sentence and word voice packs: where each file lies, which version is
 * installed, which addresses the catalogue gives and which voice the settings ask for. A pack is
 * named by its number, 0 to 15, and a language index, 0 to 4; anything outside must give an empty
 * or false answer and not an error. CheckAudio brings the parts together, as it needs both the
 * file on disk and the version in the stored record. The tests work on real files under the
 * fixture's root and on the Preferences entry behind GetData and Save.
 */
#include "app/sound/Data_SSS.h"

#include "SoundTest.h"
#include "engine/core/Log.h"

namespace {
using sound_test::SoundTest;
// Language indexes as plain ints, since Data_SSS uses them to index its version lists; an int also
// lets the tests pass 5, which is no language.
constexpr int US = static_cast<int>(languageID::US), UK = static_cast<int>(languageID::UK);
constexpr int CN = 0, JA = 1, KO = 2;

class Data_SSSTest : public SoundTest {};

TEST_F(Data_SSSTest, PathsSizesAndNames) {
    struct Case {
        int pack, language;
        std::string tail;  // empty: no path
        int size;
    };
    // Pack 15 is the word pack, and its US voice is the one that lies under assets instead of
    // data. 16, -1 and language 5 are just outside the ranges and must give no path and size 0.
    for (const Case& c : {Case{3, JA, "data/sentence_3_jp", 10}, Case{15, KO, "data/word_kr", 50},
                          Case{15, US, "assets/word_us_android", 50}, Case{0, CN, "data/sentence_0_cn", 8},
                          Case{15, UK, "data/word_uk", 50}, Case{16, CN, "", 0}, Case{0, 5, "", 0}, Case{-1, CN, "", 0}}) {
        SCOPED_TRACE(std::to_string(c.pack) + "/" + std::to_string(c.language));
        const std::string path = Data_SSS::GetFilePath(c.pack, c.language);
        if (c.tail.empty()) EXPECT_EQ(path, "");
        else EXPECT_EQ(path, (root / c.tail).string());
        EXPECT_EQ(Data_SSS::GetPackageSize(c.pack, c.language), c.size);
    }
    EXPECT_EQ(Data_SSS::GetPackageName(15, UK), "英式英語單字語音");
    EXPECT_EQ(Data_SSS::GetPackageName(3, JA), "果園4 中文例句語音");
    // The exam-preparation orchards go by the kind of test, never a test maker's brand.
    EXPECT_EQ(Data_SSS::GetPackageName(12, US), "學術英文 美式英語例句語音");
    EXPECT_EQ(Data_SSS::GetPackageName(16, US), "");
}

TEST_F(Data_SSSTest, UsableOnlyWithFileAndCurrentVersion) {
    // A fresh install has only the word pack that ships with the app.
    for (int l = 0; l < 5; ++l)
        for (int p = 0; p < 16; ++p) EXPECT_EQ(Data_SSS::CheckAudio(p, l), p == 15 && l == US) << p << "/" << l;

    // The file alone is not enough: the record must also hold the current version for this pack.
    writeFile(Data_SSS::GetFilePath(15, UK), sound_test::pack({"1"}));
    Data_SSS r = Data_SSS::GetData();
    r.versions[UK][15] = 27;  // an older pack: downloaded again
    ASSERT_TRUE(r.Save());
    EXPECT_FALSE(Data_SSS::CheckAudio(15, UK));
    // Brings the entry from 27 up to the current version, after which the file already on disk
    // counts.
    ASSERT_TRUE(r.UpdateVersion(15, UK));
    EXPECT_TRUE(Data_SSS::CheckAudio(15, UK));
    // The version stays in the record, so this shows that the file is looked up again on each
    // check.
    std::filesystem::remove(Data_SSS::GetFilePath(15, UK));
    EXPECT_FALSE(Data_SSS::CheckAudio(15, UK));

    EXPECT_FALSE(r.UpdateVersion(15, 5));
    EXPECT_FALSE(Data_SSS::CheckAudio(15, 5));
}

TEST_F(Data_SSSTest, StoredRecordSurvivesOddContent) {
    // Fields keep their order in the stored JSON.
    const std::string json = Data_SSS().ToJson();
    // Compares positions in the text: the versions come first, then the android addresses, then
    // the ios ones.
    EXPECT_LT(json.find("version_cn"), json.find("version_us"));
    EXPECT_LT(json.find("version_us"), json.find("android_url_cn"));
    EXPECT_LT(json.find("android_url_us"), json.find("ios_url_cn"));
    EXPECT_NE(json.find("\"android_url_cn\":[]"), std::string::npos);

    engine::Log::Capture cap;
    engine::Preferences::setString(Data_SSS::DATA_KEY, "{not json");
    EXPECT_EQ(Data_SSS::GetData().versions[UK][15], 0);
    EXPECT_TRUE(cap.contains("not readable"));

    // Short arrays and stray values count as not installed.
    engine::Preferences::setString(Data_SSS::DATA_KEY, R"({"version_uk":[28,"x",28]})");
    // The stray "x" reads as 0 without moving its neighbours, so index 2 still gives 28; index 15
    // lies beyond the three stored entries and gives 0.
    const Data_SSS r = Data_SSS::GetData();
    EXPECT_EQ(r.versions[UK][0], 28);
    EXPECT_EQ(r.versions[UK][1], 0);
    EXPECT_EQ(r.versions[UK][2], 28);
    EXPECT_EQ(r.versions[UK][15], 0);
}

TEST_F(Data_SSSTest, CatalogueGivesOnlyAddresses) {
    // Covers the ways an address can be missing: an empty string, null, an index past the end and
    // an empty list. Each must read as an empty address.
    auto cat = Data_SSS::Parse(R"({"version_uk":[1,1],"android_url_uk":["https://h/a","",null],"android_url_jp":[]})");
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->GetUrl(0, UK), "https://h/a");
    EXPECT_EQ(cat->GetUrl(1, UK), "");
    EXPECT_EQ(cat->GetUrl(2, UK), "");
    EXPECT_EQ(cat->GetUrl(15, UK), "");
    EXPECT_EQ(cat->GetUrl(0, JA), "");
    EXPECT_EQ(cat->GetUrl(0, 5), "");
    // This is valid JSON but not an object, so it is refused just like text that is no JSON at
    // all.
    EXPECT_FALSE(Data_SSS::Parse("[1,2]"));
    EXPECT_FALSE(Data_SSS::Parse("<html>"));
}

TEST_F(Data_SSSTest, VoiceLanguageFromSettings) {
    struct Case {
        std::string code;
        languageID native;
        bool logs;
    };
    // An unknown code such as en falls back to CN and says so in the log; the four known codes
    // stay silent.
    for (const Case& c : {Case{"zh-TW", languageID::CN, false}, Case{"zh", languageID::CN, false},
                          Case{"ja", languageID::JA, false}, Case{"ko", languageID::KO, false},
                          Case{"en", languageID::CN, true}}) {
        engine::Log::Capture cap;
        GameManager::languageCode = c.code;
        EXPECT_EQ(Data_SSS::GetLanguageID(true), c.native) << c.code;
        EXPECT_EQ(cap.contains("No such language code:" + c.code), c.logs) << c.code;
    }
    // With false the voice follows the pronunciation setting and not the language code: 0 gives
    // US, 2 gives UK.
    GameManager::pronounce = 0;
    EXPECT_EQ(Data_SSS::GetLanguageID(false), languageID::US);
    GameManager::pronounce = 2;
    EXPECT_EQ(Data_SSS::GetLanguageID(false), languageID::UK);
}

TEST_F(Data_SSSTest, OldLayoutIsRemovedOnce) {
    for (int i = 0; i < 15; ++i) writeFile(Data_SSS::GetOldFilePath(i), {1, 2, 3});
    writeFile(Data_SSS::GetFilePath(3, JA), {1});  // a current pack stays
    Data_SSS::DeleteOldAudioFiles(15);
    EXPECT_TRUE(std::filesystem::exists(Data_SSS::GetOldFilePath(0)));  // no old key: nothing to do

    // The presence of the old key is what starts the clean-up. It is removed along with the files,
    // so a later call does nothing, as the file written again at the end shows.
    engine::Preferences::setString(Data_SSS::OLD_DATA_KEY, "{}");
    engine::Log::Capture cap;
    Data_SSS::DeleteOldAudioFiles(15);
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(std::filesystem::exists(Data_SSS::GetOldFilePath(i))) << i;
    EXPECT_TRUE(cap.contains("已刪除舊音檔: " + Data_SSS::GetOldFilePath(14)));
    EXPECT_FALSE(engine::Preferences::hasKey(Data_SSS::OLD_DATA_KEY));
    EXPECT_TRUE(std::filesystem::exists(Data_SSS::GetFilePath(3, JA)));

    writeFile(Data_SSS::GetOldFilePath(2), {1});
    Data_SSS::DeleteOldAudioFiles(15);
    EXPECT_TRUE(std::filesystem::exists(Data_SSS::GetOldFilePath(2)));
}

}  // namespace
