// One keystroke of the word search over the 15,000 content words with their
// meanings in all four languages, three ways: the app's in-memory search
// (the English index for letters, the meaning search for CJK text), a SQLite
// LIKE scan, and a SQLite FTS5 trigram query over the same rows. Each run
// types a word letter by letter and a meaning character by character; the
// figure is the mean of one keystroke.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/DataBaseScript.h"
#include "app/core/EnglishWordSearchService.h"
#include "app/core/SqliteConnection.h"
#include "app/core/Utilities.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"
#include "engine/locale/Utf8.h"
#include "engine/storage/Files.h"

#ifndef QUILLAMO_ASSETS
#define QUILLAMO_ASSETS "assets"
#endif

namespace {

namespace fs = std::filesystem;
constexpr const char* kLangs[4] = {"zh-TW", "zh", "ja", "ko"};

struct Row {
    int id;
    std::string word, verbs;
    std::string meaning[4], choice[4];
};

// The content rows and their meanings, read once.
const std::vector<Row>& rows() {
    static const std::vector<Row> all = [] {
        engine::Log::setEchoToStderr(false);
        std::vector<Row> out;
        SqliteConnection c;
        std::string error;
        c.open(std::string(QUILLAMO_ASSETS) + "/quillamo_content.db", true, error);
        c.query("SELECT id, word, verb_status FROM EnglishContentNew ORDER BY id", {}, [&](SqlReader& r) {
            while (r.Read()) out.push_back({r.GetInt32(0), r.GetString(1), r.GetString(2), {}, {}});
        }, error);
        c.close();
        std::vector<size_t> at(15000, SIZE_MAX);
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i].id >= 0 && out[i].id < 15000) at[size_t(out[i].id)] = i;
        engine::Localization::clear();
        for (int o = 0; o < 15; ++o) {
            char name[32];
            std::snprintf(name, sizeof name, "/terms/words-%02d.json", o);
            const auto text = engine::Files::readAll(std::string(QUILLAMO_ASSETS) + name);
            if (!text) continue;
            engine::Localization::loadText(*text, name);
            const auto j = nlohmann::json::parse(*text, nullptr, false);
            if (!j.is_object()) continue;
            for (const auto& [key, texts] : j["terms"].items()) {
                const bool select = key.rfind("englishcontent_translate_select/", 0) == 0;
                if (!select && key.rfind("englishcontent_translate/", 0) != 0) continue;
                const int id = std::atoi(key.c_str() + key.find('/') + 1);
                if (id < 0 || id >= 15000 || at[size_t(id)] == SIZE_MAX) continue;
                Row& r = out[at[size_t(id)]];
                for (int l = 0; l < 4; ++l) (select ? r.choice : r.meaning)[l] = texts.value(kLangs[l], "");
            }
        }
        engine::Localization::setCurrentLanguage("zh-TW");
        return out;
    }();
    return all;
}

// What a learner types: an English word letter by letter, or a meaning
// character by character (zh-TW interface: Traditional and Simplified).
// `from`: the first keystroke counted (3: only what a trigram index answers).
std::vector<std::string> typed(bool english, size_t from = 1) {
    const Row& r = rows()[1234];
    std::vector<std::string> out;
    const std::u32string m = engine::utf8::toUtf32(english ? r.word : r.choice[0]);
    for (size_t n = from; n <= m.size(); ++n) out.push_back(engine::utf8::toUtf8(m.substr(0, n)));
    return out;
}

void App(benchmark::State& state, bool english, size_t from) {
    std::vector<EnglishWordSearchIndexEntry> index;
    for (const auto& r : rows()) index.emplace_back(r.id, r.word, r.verbs);
    EnglishWordSearchService::AssignSortKeys(index);
    const auto keys = typed(english, from);
    Utilities::SearchTranslationsFromI2("暖");  // the meaning index is made once, when the panel first searches
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const std::string& q = keys[i++ % keys.size()];
        if (english) {
            auto m = EnglishWordSearchService::FindMatches(q, index);
            found = m.size();
            benchmark::DoNotOptimize(m);
        } else {
            auto ids = Utilities::SearchTranslationsFromI2(q);
            found = ids.size();
            benchmark::DoNotOptimize(ids);
        }
    }
    state.counters["keystrokes"] = double(keys.size());
    (void)found;
}

// The same rows in a table of their own (a plain one, or FTS5 trigram).
struct Db {
    SqliteConnection c;
    fs::path path;
    explicit Db(bool fts) {
        path = fs::temp_directory_path() / (fts ? "bench-word-search-fts.db" : "bench-word-search-like.db");
        fs::remove(path);
        std::string error;
        c.open(path.string(), false, error);
        const std::string cols = "word, verbs, m0, m1, m2, m3, c0, c1, c2, c3";
        const std::string create = fts ? "CREATE VIRTUAL TABLE w USING fts5(id UNINDEXED, " + cols + ", tokenize='trigram');"
                                       : "CREATE TABLE w (id INTEGER PRIMARY KEY, " + cols + ");";
        c.exec(create.c_str(), error);
        std::vector<SqlArgs> args;
        for (const auto& r : rows())
            args.push_back({int64_t{r.id}, r.word, r.verbs, r.meaning[0], r.meaning[1], r.meaning[2], r.meaning[3],
                            r.choice[0], r.choice[1], r.choice[2], r.choice[3]});
        c.exec("BEGIN;", error);
        c.executeEach("INSERT INTO w VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", args, error);
        c.exec("COMMIT;", error);
    }
    ~Db() {
        c.close();
        fs::remove(path);
    }
};

// English: a word or verb form that begins with the text; meanings: a
// Traditional or Simplified meaning that holds it.
void Like(benchmark::State& state, bool english, size_t from) {
    Db db(false);
    const auto keys = typed(english, from);
    std::string error;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const std::string& q = keys[i++ % keys.size()];
        std::vector<int> ids;
        const char* sql = english ? "SELECT id FROM w WHERE word LIKE ?1 || '%' OR verbs LIKE '%' || ?1 || '%' "
                                    "ORDER BY lower(word), id"
                                  : "SELECT id FROM w WHERE m0 LIKE '%' || ?1 || '%' OR m1 LIKE '%' || ?1 || '%' "
                                    "OR c0 LIKE '%' || ?1 || '%' OR c1 LIKE '%' || ?1 || '%'";
        db.c.query(sql, {q}, [&](SqlReader& r) {
            while (r.Read()) ids.push_back(r.GetInt32(0));
        }, error);
        found = ids.size();
        benchmark::DoNotOptimize(ids);
    }
    state.counters["keystrokes"] = double(keys.size());
    (void)found;
}

// FTS5 trigram: MATCH on the columns for three characters or more (what the
// trigram index answers); shorter text falls back to LIKE on the same table.
void Fts(benchmark::State& state, bool english, size_t from) {
    Db db(true);
    const auto keys = typed(english, from);
    std::string error;
    size_t i = 0, found = 0;
    for (auto _ : state) {
        const std::string& q = keys[i++ % keys.size()];
        const bool indexed = engine::utf8::toUtf32(q).size() >= 3;
        const std::string quoted = "\"" + q + "\"";
        std::vector<int> ids;
        const char* sql;
        if (english)
            sql = indexed ? "SELECT id FROM w WHERE w MATCH '{word verbs} : ' || ?1 ORDER BY lower(word), id"
                          : "SELECT id FROM w WHERE word LIKE ?1 || '%' OR verbs LIKE '%' || ?1 || '%' "
                            "ORDER BY lower(word), id";
        else
            sql = indexed ? "SELECT id FROM w WHERE w MATCH '{m0 m1 c0 c1} : ' || ?1"
                          : "SELECT id FROM w WHERE m0 LIKE '%' || ?1 || '%' OR m1 LIKE '%' || ?1 || '%' "
                            "OR c0 LIKE '%' || ?1 || '%' OR c1 LIKE '%' || ?1 || '%'";
        db.c.query(sql, {indexed ? quoted : q}, [&](SqlReader& r) {
            while (r.Read()) ids.push_back(r.GetInt32(0));
        }, error);
        found = ids.size();
        benchmark::DoNotOptimize(ids);
    }
    state.counters["keystrokes"] = double(keys.size());
    (void)found;
}

BENCHMARK_CAPTURE(App, English, true, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Like, English, true, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fts, English, true, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(App, Meaning, false, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Like, Meaning, false, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fts, Meaning, false, 1)->Unit(benchmark::kMicrosecond);
// Only the keystrokes of three characters or more, which the trigram index answers.
BENCHMARK_CAPTURE(App, English3, true, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fts, English3, true, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(App, Meaning3, false, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Fts, Meaning3, false, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
