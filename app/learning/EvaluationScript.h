#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
class SnapPager;
class Toggle;
class ToggleGroup;
}  // namespace engine::ui
class HalfWindowScript;
class WordToggleScript;

// The level test half ("evaluation"): the learner names a level, ticks the
// words of it they know among twenty, and reads which level orchard suits
// them with its word range. A count at the edge of a level asks the words of
// the neighbouring level first, each level at most once an opening. It only
// suggests: nothing is stored and the orchard stays as it is.
class EvaluationScript : public engine::Component {
public:
    static constexpr const char* kAsset = "Half_Evaluation";
    static constexpr int kLevelPage = 0, kWordPage = 1, kResultPage = 2;

    engine::ui::SnapPager* pager = nullptr;
    std::vector<engine::ui::Toggle*> LevelToggles;
    engine::ui::ToggleGroup* LevelGroup = nullptr;
    std::vector<WordToggleScript*> WordToggles;
    engine::ui::Button* NextButton = nullptr;
    engine::ui::Button* PrevButton = nullptr;
    engine::Node* NextButton_Grey_GO = nullptr;
    engine::ui::Button* CloseButton = nullptr;  // the result page's
    engine::ui::CanvasGroup* CloseButtonCG = nullptr;
    engine::ui::Button* CloseButton2 = nullptr;  // the corner's, on every page
    engine::ui::Label* MoreWordText = nullptr;
    engine::ui::Label* ResultText = nullptr;
    engine::ui::Label* ResultText2 = nullptr;
    engine::ui::CanvasGroup* LoadingEffectCG = nullptr;
    engine::ui::Image* FadeImage = nullptr;
    HalfWindowScript* window = nullptr;

    // The levels tested in this opening, the one on screen first.
    std::vector<int> test_level;
    bool isClose = false;
    // The orchard the result page shows, -1 before it.
    int shownOrchard = -1;

    static engine::Node* build(engine::Node* parent);
    static void registerWindow();

    void InitWord(int level, bool isEffect);
    void CalculateLevel();
    static std::string GetLevelText(int level);
    void ShowEnd(int orchard_id);
    bool IsLevelChecked() const;
    void CloseMyself();
    void NextDo();
    void PrevDo();

    void start() override;
    void onEnable() override;
    void onDisable() override;
    std::string typeName() const override { return "EvaluationScript"; }

private:
    void levelChosen(bool on);
    void showNext(bool on);
};
