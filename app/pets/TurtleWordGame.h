#pragma once
#include <functional>

#include "app/pets/TurtleActivity.h"

class Data_Pet;
struct ActivityAnswers;
namespace engine::ui {
class CanvasGroup;
}

// The steps the idiom, part-of-speech and spelling games share on the
// activity frame: the turtle popping in at the opening, the first moment of
// a right or wrong answer, and the white flash to the result a moment later,
// with the reward gate after a win and the close button after a loss.
class TurtleWordGame : public TurtleActivity {
protected:
    // The record of the turtle this window is for, or null (a window opened
    // for no turtle shows no question).
    Data_Pet* pet() const;
    // Whether a tap on the dark background closes the window; when not, it
    // pulses `pulse`.
    void BackgroundClose(bool canClose, engine::Node* pulse = nullptr);
    // Hidden at scale 0, shown 0.25 s later standing and growing in 0.2 s.
    void PopTurtleIn();
    // A win is marked, "TA_success" sounds and the turtle jumps; a loss
    // sounds "wrong2" and the turtle slumps with sad eyes.
    void RightLook();
    void WrongLook();
    // `wait` seconds after the answer the white flash shows the result
    // (`showResult` behind the cover); then the reward gate after a win, or
    // the close button after a loss ("fail" sounds 1.3 s after the answer).
    void WinAfter(float wait, std::function<void()> showResult);
    void LossAfter(float wait, std::function<void()> showResult);
    // Nothing to ask: the learner is told, and may close.
    void NoQuestion(engine::Node* text);
    // The question card fades in and rises into place; then the answers fade
    // in from the top and `arrived` runs. The backdrop may not close the
    // window until the middle answer shows.
    void RiseQuestion(engine::ui::CanvasGroup* card, ActivityAnswers& answers, std::function<void()> arrived = {});
    // The first answer taken: the others are ignored.
    bool TakeAnswer();

    bool answered_ = false;
};
