// The word search page runs the meaning search on every keystroke over the
// meanings and answer texts of 15,000 words.
#include <benchmark/benchmark.h>

#include <string>

#include "app/core/Utilities.h"
#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

namespace {

// Fills the localization store with two generated terms for each of 15,000 ids, then times a
// meaning search over them with three queries. The queries differ in how much they match:
// everything, one id, or nothing. Loading happens before the timed loop, and the store is cleared
// after it so the next query starts afresh.
void loadWords() {
    engine::Log::setEchoToStderr(false);
    engine::Localization::clear();
    std::string json = R"({"source": 1, "languages": ["zh-TW", "zh", "ja", "ko"], "terms": {)";
    bool first = true;
    for (const char* prefix : {"englishcontent_translate/", "englishcontent_translate_select/"}) {
        for (int id = 1; id <= 15000; ++id) {
            const std::string n = std::to_string(id);
            json += first ? "\n" : ",\n";
            first = false;
            json += "\"" + std::string(prefix) + n + "\": {\"zh-TW\": \"蘋果第" + n + "號，常見的水果\", \"zh\": \"苹果第" +
                    n + "号，常见的水果\", \"ja\": \"りんご" + n + "、果物\", \"ko\": \"사과 " + n + "번\"}";
        }
    }
    json += "\n}}";
    engine::Localization::loadText(json, "words.json");
    // The queries are written in this language's text, so it has to be the current one before
    // searching.
    engine::Localization::setCurrentLanguage("zh-TW");
}

void Search(benchmark::State& state, const char* query) {
    loadWords();
    size_t found = 0;
    for (auto _ : state) {
        auto ids = Utilities::SearchTranslationsFromI2(query);
        // Kept from the last round for the counter, which shows whether a query matched as much as
        // its name says.
        found = ids.size();
        benchmark::DoNotOptimize(ids);
    }
    state.counters["results"] = static_cast<double>(found);
    engine::Localization::clear();
}
BENCHMARK_CAPTURE(Search, EveryWordMatches, "果")->Unit(benchmark::kMillisecond);
// Only id 12345 carries this text, once under each of the two prefixes.
BENCHMARK_CAPTURE(Search, OneWordMatches, "蘋果第12345號")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Search, NothingMatches, "咖啡")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
