// The English search: the index built from 15,000 words, and one search per
// keystroke against a SQLite LIKE scan over the same words.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/EnglishWordSearchService.h"
#include "app/core/SqliteConnection.h"

namespace {

// Pronounceable made-up words with a few verb forms, deterministic.
std::vector<std::pair<std::string, std::string>> makeWords() {
    // Twenty entries, matching the % 20 below; adding or removing one means changing both.
    static const char* syllables[] = {"ba", "ker", "lo", "mi", "tra", "sen", "qui", "dor", "pha", "vel",
                                      "ong", "ri", "stu", "an", "ex", "gle", "co", "un", "pre", "ti"};
    std::vector<std::pair<std::string, std::string>> words;
    // The fixed seed gives the same words on every run, so timings stay comparable.
    uint32_t x = 12345;
    for (int id = 0; id < 15000; ++id) {
        std::string w;
        // Two to four syllables, from the state the previous word left: the first word has 12345 %
        // 3 = 0, hence two.
        const int n = 2 + static_cast<int>(x % 3);
        for (int k = 0; k < n; ++k) {
            // Unsigned arithmetic wraps at 32 bits by definition. The pick uses the upper bits
            // because the low bits of such a generator repeat in short cycles.
            x = x * 1103515245u + 12345u;
            w += syllables[(x >> 16) % 20];
        }
        if (id % 9 == 0) w += " up";
        // Every fourth word has verb forms, the others an empty string. They are built after " up"
        // is added, so id 36 gets its forms on the whole phrase.
        const std::string verbs = id % 4 == 0 ? w + "ed/" + w + "en 或 " + w + "ing" : "";
        words.emplace_back(w, verbs);
    }
    return words;
}

const std::vector<std::pair<std::string, std::string>>& words() {
    // Made on the first call and shared afterwards, so the index, the table and the typed text all
    // use the same words.
    static const auto w = makeWords();
    return w;
}

std::vector<EnglishWordSearchIndexEntry> makeIndex() {
    std::vector<EnglishWordSearchIndexEntry> index;
    index.reserve(words().size());
    for (size_t i = 0; i < words().size(); ++i)
        index.emplace_back(static_cast<int32_t>(i), words()[i].first, words()[i].second);
    // Runs over the complete index, after the last entry is in and before any search.
    EnglishWordSearchService::AssignSortKeys(index);
    return index;
}

// The prefixes a learner types on the way to one word.
std::vector<std::string> keystrokes() {
    const std::string target = words()[4242].first;
    std::vector<std::string> typed;
    // Cutting by bytes is fine here, as the words are plain ASCII: "kerlo" gives "k", "ke", "ker"
    // and so on.
    for (size_t n = 1; n <= target.size(); ++n) typed.push_back(target.substr(0, n));
    return typed;
}

void BM_BuildSearchIndex(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(makeIndex());
}
BENCHMARK(BM_BuildSearchIndex)->Unit(benchmark::kMillisecond);

void BM_SearchPerKeystroke(benchmark::State& state) {
    const auto index = makeIndex();
    const auto typed = keystrokes();
    size_t i = 0;
    for (auto _ : state) {
        // Cycles through the prefixes, so the mean covers short ones with many matches and long
        // ones with few.
        auto m = EnglishWordSearchService::FindMatches(typed[i++ % typed.size()], index);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_SearchPerKeystroke)->Unit(benchmark::kMicrosecond);

void BM_SqliteLikePerKeystroke(benchmark::State& state) {
    const auto path = std::filesystem::temp_directory_path() / "bench-store-like.db";
    // A file left by an interrupted run would already hold the table, and CREATE TABLE would fail.
    std::filesystem::remove(path);
    SqliteConnection c;
    std::string error;
    c.open(path.string(), false, error);
    c.exec("CREATE TABLE EnglishContentNew (id INTEGER PRIMARY KEY, word TEXT, verb_status TEXT);", error);
    std::vector<SqlArgs> rows;
    for (size_t i = 0; i < words().size(); ++i)
        rows.push_back({static_cast<int64_t>(i), words()[i].first, words()[i].second});
    // One transaction for all the rows, since SQLite would otherwise commit each insert
    // separately.
    c.exec("BEGIN;", error);
    c.executeEach("INSERT INTO EnglishContentNew VALUES (?, ?, ?)", rows, error);
    c.exec("COMMIT;", error);
    const auto typed = keystrokes();
    size_t i = 0;
    for (auto _ : state) {
        const std::string q = typed[i++ % typed.size()];
        std::vector<int> ids;
        // For "ba" the patterns are "ba%" and "%ba%": a word must begin with the text, while a
        // verb form may hold it anywhere.
        c.query("SELECT id FROM EnglishContentNew WHERE word LIKE ? OR verb_status LIKE ? ORDER BY lower(word), id",
                {q + "%", "%" + q + "%"}, [&](SqlReader& r) {
                    while (r.Read()) ids.push_back(r.GetInt32(0));
                },
                error);
        benchmark::DoNotOptimize(ids);
    }
    c.close();
    std::filesystem::remove(path);
}
BENCHMARK(BM_SqliteLikePerKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
