#pragma once
// A user store and a content database of two orchards' words, the word
// library's facade, and a canvas the size of the hub's to build its screens
// on, with meanings in all four languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../store/StoreFixture.h"
#include "app/core/GameManager.h"
#include "app/ui/HubService.h"
#include "app/words/WordsFacade.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

namespace words_test {

struct Opened {
    std::vector<std::string> halves, rights;
    engine::Node* top = nullptr;  // the half window on top
};
struct WordsHub : HubService {
    std::shared_ptr<Opened> o;
    explicit WordsHub(std::shared_ptr<Opened> h) : o(std::move(h)) {}
    void openHalf(const std::string& key) override { o->halves.push_back(key); }
    void openRight(const std::string& key) override { o->rights.push_back(key); }
    engine::Node* topHalf() const override { return o->top; }
};

class WordsTest : public store_test::StoreTest {
protected:
    std::shared_ptr<Opened> opened = std::make_shared<Opened>();
    engine::ui::Canvas* canvas = nullptr;

    void SetUp() override {
        StoreTest::SetUp();
        engine->provide<HubService>(std::make_unique<WordsHub>(opened));
        engine->provide<WordsService>(std::make_unique<WordsFacade>());
        canvas = engine::ui::UiFactory::canvas("Test");
        canvas->referenceResolution = {1125, 2436};
        canvas->matchWidthOrHeight = 1;
        GameManager::languageCode = "zh-TW";
    }
    void TearDown() override {
        engine::Localization::clear();
        StoreTest::TearDown();
    }
    void run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine->stepManual(1.0 / 60);
    }
    static void click(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        n->getComponent<engine::ui::Button>()->click();
    }
    // The word of `id`: "ab" and three letters from the id.
    static std::string wordOf(int id) {
        return std::string("ab") + char('a' + id % 26) + char('a' + (id / 26) % 26) + char('a' + (id / 676) % 26);
    }
    // `n` words per orchard 0 and 1 (`wordOf`, verb forms "…ed/…en" for every fifth),
    // each meaning "蘋果<id>" (zh-TW), "苹果<id>", "りんご<id>", "사과<id>".
    void writeWords(int n) {
        writeContent(
            "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM c WHERE x < 1999) "
            "INSERT INTO EnglishContentNew SELECT x, w, 'ˈuk', 'ˈus', 'kk', 'n.', 'An <' || w || '> here.', "
            "CASE WHEN x % 5 = 0 THEN w || 'ed/' || w || 'en' ELSE '' END FROM (SELECT x, 'ab' || char(97 + x % 26) || "
            "char(97 + (x / 26) % 26) || char(97 + (x / 676) % 26) AS w FROM c) WHERE x % 1000 < " + std::to_string(n) + ";");
        std::string json = R"({"source": 1, "languages": ["zh-TW", "zh", "ja", "ko"], "terms": {)";
        bool first = true;
        for (int o = 0; o < 2; ++o)
            for (int i = 0; i < n; ++i) {
                const std::string id = std::to_string(o * 1000 + i);
                for (const char* prefix : {"englishcontent_translate/", "englishcontent_translate_select/"}) {
                    json += first ? "\n" : ",\n";
                    first = false;
                    json += "\"" + std::string(prefix) + id + "\": {\"zh-TW\": \"蘋果" + id + "\", \"zh\": \"苹果" + id +
                            "\", \"ja\": \"りんご" + id + "\", \"ko\": \"사과" + id + "\"}";
                }
            }
        json += "\n}}";
        ASSERT_TRUE(engine::Localization::loadText(json, "words.json"));
        engine::Localization::setCurrentLanguage("zh-TW");
    }
};

}  // namespace words_test
