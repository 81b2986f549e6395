#pragma once
#include "engine/core/Component.h"

namespace engine::ui {
class Label;
}
class WordAmountGraph;

// The learner's progress page. For now it holds the vocabulary section: the
// estimated number of words known (or how many plots are still to sow before
// there is an estimate) and the vocabulary curve, fitted to the data.
class WindowProfileScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Window_Profile";

    WordAmountGraph* wordAmountGraph = nullptr;
    engine::ui::Label* TotalWordText = nullptr;
    engine::ui::Label* TotalWordNoData = nullptr;
    engine::ui::Label* PlotCountText = nullptr;

    static engine::Node* build(engine::Node* parent);

    void ProcessTotalWord(int plotNum, int totalWord);
    void start() override;
    std::string typeName() const override { return "WindowProfileScript"; }
};
