#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "server/CloudServer.h"
#include "tests/server/CloudTestClient.h"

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

// The terms of use and privacy pages the first-run road links to, as the
// local cloud serves them from the pages the run script puts in its static
// folder: each in the four interface languages.
TEST(CloudTerms, TheLegalPagesAreServedInEveryLanguage) {
    const char* assets = std::getenv("QUILLAMO_ASSETS_DIR");
    ASSERT_NE(assets, nullptr);
    char tmpl[] = "/tmp/quillamo-legal-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    cloud::ServerOptions o;
    o.port = 0;
    o.dataDir = std::string(tmpl) + "/data";
    o.staticDir = (std::filesystem::path(assets).parent_path() / "server" / "static").string();
    cloud::CloudServer server(o);
    ASSERT_TRUE(server.start());
    cloudtest::CloudTestClient c(server.port(), server.payloadKey());
    for (const char* page : {"/terms.html", "/privacy.html"}) {
        auto r = c.http().Get(page);
        ASSERT_TRUE(r) << page;
        EXPECT_EQ(r->status, 200) << page;
        EXPECT_EQ(r->get_header_value("Content-Type"), "text/html; charset=utf-8");
        for (const char* section : {R"(id="zh-TW" lang="zh-Hant")", R"(id="zh" lang="zh-Hans")", R"(id="ja" lang="ja")",
                                    R"(id="ko" lang="ko")"})
            EXPECT_NE(r->body.find(section), std::string::npos) << page << " " << section;
    }
    server.stop();
    std::filesystem::remove_all(tmpl);
}

}  // namespace
