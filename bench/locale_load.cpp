// Loading the word translations: 15,000 words, each with a meaning, an
// answer text, a sentence and a verb-forms term in four languages.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

namespace {

// Builds one large JSON text of word terms in memory and times the localization store on it:
// loading the whole text, and fetching single terms from the loaded store. Both benchmarks
// generate the text before their loops, so only the store's work is measured. The store is global,
// so each benchmark clears it before loading and again when it ends.
std::string generatedWordTerms(int words) {
    const char* prefixes[] = {"englishcontent_translate/", "englishcontent_translate_select/",
                              "englishcontent_sentence/", "englishcontent_verbstatus/"};
    std::string json = R"({"source": 1, "languages": ["zh-TW", "zh", "ja", "ko"], "terms": {)";
    bool first = true;
    for (const char* prefix : prefixes) {
        for (int id = 1; id <= words; ++id) {
            const std::string n = std::to_string(id);
            // JSON allows no comma after the last entry, so the separator goes before each entry
            // except the very first, across all prefixes.
            json += first ? "\n" : ",\n";
            first = false;
            json += "\"" + std::string(prefix) + n + "\": {\"zh-TW\": \"蘋果的意思第" + n +
                    "號，一種常見的水果\", \"zh\": \"苹果的意思第" + n +
                    "号，一种常见的水果\", \"ja\": \"りんごの意味その" + n +
                    "、よくある果物\", \"ko\": \"사과의 뜻 " + n + "번, 흔한 과일\"}";
        }
    }
    json += "\n}}";
    return json;
}

void LoadSixtyThousandTerms(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    const std::string json = generatedWordTerms(15000);
    for (auto _ : state) {
        // Each round loads into an empty store; the clearing is part of the measured time.
        engine::Localization::clear();
        benchmark::DoNotOptimize(engine::Localization::loadText(json, "words.json"));
    }
    // Read before the final clear, which would empty the store; four prefixes of 15,000 ids make
    // 60,000 terms.
    state.counters["terms"] = static_cast<double>(engine::Localization::source(1).terms().size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(json.size()));
    engine::Localization::clear();
}
BENCHMARK(LoadSixtyThousandTerms)->Unit(benchmark::kMillisecond);

void LookUpATerm(benchmark::State& state) {
    engine::Log::setEchoToStderr(false);
    engine::Localization::clear();
    engine::Localization::loadText(generatedWordTerms(15000), "words.json");
    int id = 0;
    for (auto _ : state) {
        // Ids cycle through 1 to 15000, the range generated: 0 gives 1, and 15000 wraps back to 1.
        id = id % 15000 + 1;
        benchmark::DoNotOptimize(engine::Localization::get("englishcontent_translate/" + std::to_string(id)));
    }
    engine::Localization::clear();
}
BENCHMARK(LookUpATerm);

}  // namespace

BENCHMARK_MAIN();
