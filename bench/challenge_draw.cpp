// Drawing a challenge run on the main thread when the start button is
// pressed: the questions, distractors and records of a run over the whole
// learned tab of a full-size learner (15,000 words), for the meaning quiz
// (distractors by plot, meanings looked up) and the sentence-blank quiz (the
// SentenceBlank table by word id, loaded once per panel).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "BenchUserDatabase.h"
#include "app/core/DataBaseScript.h"
#include "app/learning/WindowChallengeScript.h"
#include "app/words/WordsService.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

#ifndef QUILLAMO_ASSETS
#define QUILLAMO_ASSETS "assets"
#endif

namespace {

// The word book's hand-over: every word, learnt.
struct Book : WordsService {
    WordRefs list;
    std::map<int32_t, WordRef> byId;
    WordRefs* challengeWords() override { return &list; }
    WordRef wordBookRecord(int32_t id) const override {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }
};

struct World {
    BenchUserDatabase db{"bench-challenge-draw"};
    engine::Engine e{std::make_shared<engine::ManualClock>()};
    WindowChallengeScript* panel = nullptr;
    World() {
        engine::Log::setEchoToStderr(false);
        DataBaseScript::ContentdbPath = std::string(QUILLAMO_ASSETS) + "/quillamo_content.db";
        engine::Localization::loadDirectory(std::string(QUILLAMO_ASSETS) + "/terms");
        engine::Localization::setCurrentLanguage("zh-TW");
        auto book = std::make_unique<Book>();
        DataBaseScript::WordMap all;
        std::vector<int> ids;
        for (int id = 0; id < 15000; ++id) ids.push_back(id);
        DataBaseScript::SelectEnglishContentsByIds(ids, all);
        for (auto& [id, w] : all) {
            auto r = std::make_shared<Data_EnglishContent>(w);
            r->learn_time = 1;
            book->byId[id] = r;
            book->list.push_back(r);
        }
        e.provide<WordsService>(std::move(book));
        engine::Node* root = WindowChallengeScript::build(engine::ui::UiFactory::canvas("Bench")->node());
        root->setActive(true);
        e.stepManual(1.0 / 60);
        panel = WindowChallengeScript::me;
    }
};

void BM_DrawChallengeRun(benchmark::State& state) {
    World w;
    w.panel->challengeType = int(state.range(0));
    w.panel->ChangeNumber(15000);
    w.panel->SelectQuestion();  // the panel's first run loads the SentenceBlank table
    for (auto _ : state) {
        w.panel->SelectQuestion();
        benchmark::DoNotOptimize(w.panel->questionKeyList.size());
    }
    state.counters["questions"] = double(w.panel->questionKeyList.size());
}
BENCHMARK(BM_DrawChallengeRun)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

// The first sentence-blank run of a panel: the whole table read by id.
void BM_FirstSentenceBlankRun(benchmark::State& state) {
    World w;
    w.panel->challengeType = 2;
    w.panel->ChangeNumber(15000);
    for (auto _ : state) {
        state.PauseTiming();
        engine::Node::destroyImmediate(w.panel->node());
        engine::Node* root = WindowChallengeScript::build(engine::ui::UiFactory::canvas("Bench")->node());
        root->setActive(true);
        w.e.stepManual(1.0 / 60);
        w.panel = WindowChallengeScript::me;
        w.panel->challengeType = 2;
        w.panel->ChangeNumber(15000);
        state.ResumeTiming();
        w.panel->SelectQuestion();
    }
}
BENCHMARK(BM_FirstSentenceBlankRun)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
