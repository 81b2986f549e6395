#pragma once
#include <array>

#include "app/pets/TurtleActivity.h"

namespace engine::ui {
class CanvasGroup;
}

// Rock-paper-scissors with the red turtle: the learner shows scissors, rock
// or paper, the turtle rock or paper (never scissors). A tie or a loss offers
// another try at once; a win leads to the day's treasure.
class Turtle_Activity_RPS : public TurtleActivity {
public:
    static constexpr const char* kKey = "rps";
    static constexpr const char* kAsset = "Turtle_Activity_RPS";
    static engine::Node* build(engine::Node* parent);

    enum Gesture { Scissors = 1, Rock = 2, Paper = 3 };
    enum class Outcome { Win, Loss, Tie };
    static Outcome Judge(int learner, bool turtleRock);

    std::array<engine::ui::Button*, 3> Buttons{};
    std::array<engine::ui::CanvasGroup*, 3> ButtonCGs{};
    engine::ui::Image* turtleRock = nullptr;
    engine::ui::Image* turtlePaper = nullptr;
    engine::ui::Button* AgainButton = nullptr;
    engine::Node* ExplainGO = nullptr;
    engine::ui::CanvasGroup* ExplainCG = nullptr;
    engine::Node* CorrectGO = nullptr;
    engine::ui::CanvasGroup* CorrectCG = nullptr;
    engine::Node* WrongGO = nullptr;
    engine::ui::CanvasGroup* WrongCG = nullptr;
    engine::Node* TieGO = nullptr;
    engine::ui::CanvasGroup* TieCG = nullptr;
    // The last round's result, for the screen's tests.
    Outcome last = Outcome::Tie;
    int rounds = 0;

    // A gesture tap (1 scissors, 2 rock, 3 paper).
    void Pick(int gesture);
    void Again();

    std::string typeName() const override { return "Turtle_Activity_RPS"; }

protected:
    void OnOpen() override;
    void HideResultViews() override;
    void OnGetReward() override;
    void OnCloseTap() override;

private:
    void Restart();
    void showResult(engine::Node* view, engine::ui::CanvasGroup* cg);
};
