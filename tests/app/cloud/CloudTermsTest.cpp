#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

namespace {

std::set<std::string> placeholders(const std::string& text) {
    static const std::regex re(R"(\{\d+\})");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// Every cloud text in the four interface languages, each with the same
// placeholders, so no learner sees a key or loses the code or the address.
TEST(CloudTerms, EveryTermHasFourLanguagesAndTheSamePlaceholders) {
    const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
    ASSERT_NE(assets, nullptr);
    std::ifstream in(std::string(assets) + "/terms/cloud.json");
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(j.is_object());
    ASSERT_GT(j["terms"].size(), 0u);
    for (const auto& [key, term] : j["terms"].items()) {
        const std::string reference = term.value("zh-TW", "");
        for (const char* lang : {"zh-TW", "zh", "ja", "ko"}) {
            const std::string text = term.value(lang, "");
            EXPECT_FALSE(text.empty()) << key << " " << lang;
            EXPECT_EQ(placeholders(text), placeholders(reference)) << key << " " << lang;
        }
    }
    // The texts the dialogs quote.
    EXPECT_EQ(j["terms"]["Cloud/Backup_Remain"]["zh-TW"], "今日剩餘：{0}次");
    EXPECT_EQ(j["terms"]["Cloud/Backup_Remain"]["zh"], "今日剩余：{0}次");
}

}  // namespace
