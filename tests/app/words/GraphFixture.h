#pragma once
// A store on the fixture's clock (Tuesday 2026-03-17, local time), the
// interface terms in zh-TW, a canvas one unit to the pixel and a sound
// facade that records the effects played.
#include <string>
#include <vector>

#include "app/sound/SoundService.h"
#include "app/store/StoreFixture.h"
#include "engine/core/Node.h"
#include "engine/locale/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"

namespace graph_test {

struct RecordingSound : SoundService {
    std::vector<std::string>* effects;
    explicit RecordingSound(std::vector<std::string>* e) : effects(e) {}
    void playEffect(const std::string& key, float, float) override { effects->push_back(key); }
};

class GraphTest : public store_test::StoreTest {
protected:
    std::vector<std::string> effects;
    engine::Node* root = nullptr;

    void SetUp() override {
        StoreTest::SetUp();
        const char* a = std::getenv("QUILLAMO_ASSETS_DIR");
        const std::string assets = a ? a : "assets";
        if (!engine::Localization::has("Statistic/ThisWeek")) engine::Localization::loadFile(assets + "/terms/statistics.json");
        engine::Localization::setCurrentLanguage("zh-TW");
        engine->provide<SoundService>(std::make_unique<RecordingSound>(&effects));
        auto* canvas = engine::ui::UiFactory::canvas("Canvas");
        canvas->scaleMode = engine::ui::Canvas::ScaleMode::ConstantPixelSize;
        root = canvas->node();
    }
    void frame() { engine->stepManual(1.0 / 60.0); }
};

}  // namespace graph_test
